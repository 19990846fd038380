// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classrows.h"

#include <QObject>

class BackgroundRead;
class QFileSystemWatcher;
class QTimer;

// Reads a class's rows: a small class at once, a larger one off the GUI thread with its
// progress told. Reads again, from its cache, once changed files have settled, and every
// half-minute for the writes a network folder does not tell of.
class ClassReader : public QObject {
    Q_OBJECT

public:
    explicit ClassReader(QObject* parent = nullptr);
    ~ClassReader() override;

    // Reads the class of this data folder afresh; nothing while a reading runs.
    void open(const QString& dataFolder);
    // Reads again, off the GUI thread, the rows whose files changed; asked while a reading
    // runs, it follows it.
    void reread();
    bool loading() const;

signals:
    void progressStarted(int total);
    void progressed(int done);
    void read(const QList<PupilRow>& rows);

private:
    void start();
    void poll();
    void deliver(const QList<PupilRow>& rows);
    void watch(const QList<PupilRow>& rows);

    QString dataFolder;
    QFileSystemWatcher* watcher;
    QTimer* progressTimer;
    QTimer* settle;  // a change is read once the files have settled
    QTimer* catchUp; // a network folder may not tell of other computers' writes
    RowCache cache;  // touched only while no reading runs
    bool rereadPending = false;
    int total = 0; // the rows of the reading behind the progress bar
    BackgroundRead* loader;
};
