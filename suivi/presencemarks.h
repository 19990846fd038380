// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class BackgroundRead;
class ClassModel;
class QTimer;

// Marks in the class table the pupils who play now, from the presence files the pupils'
// program keeps; read only, and read again now and then, off the GUI thread, so that a mark
// goes with its file.
class PresenceMarks : public QObject {
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 15 * 1000;

    PresenceMarks(ClassModel* model, QObject* parent);

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QTimer* refreshTimer;

    // Marks the folder's pupils at once.
    void watch(const QString& dataFolder);
    // The refresh timer's tick: reads the presence files again off the GUI thread, as a share
    // may be slow to answer or not answer at all; nothing while a reading runs.
    void refresh();
    bool reading() const;

private:
    ClassModel* model;
    BackgroundRead* reader;
    QString dataFolder;
};
