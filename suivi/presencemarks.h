// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class ClassModel;
class QTimer;

// Marks in the class table the pupils who play now, from the presence files the pupils'
// program keeps; read only, and read again now and then so that a mark goes with its file.
class PresenceMarks : public QObject {
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 15 * 1000;

    PresenceMarks(ClassModel* model, QObject* parent);

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QTimer* refreshTimer;

    void watch(const QString& dataFolder);
    // The refresh timer's tick.
    void refresh();

private:
    ClassModel* model;
    QString dataFolder;
};
