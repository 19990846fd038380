#pragma once

// Small helpers shared by the widget tests.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Runs the test in a fresh empty working folder, as the program runs in its own.
class WorkingFolder {
public:
    WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(folder.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString path() const { return folder.path(); }
    QString dataFile(const QString& name) const { return folder.path() + "/Eleves/KAZOU/" + name; }

private:
    QTemporaryDir folder;
    QString previous;
};

// Closes every message box that opens while it lives, as the pupil would with OK,
// and keeps their texts in the order they came.
class MessageBoxCloser : public QObject {
public:
    MessageBoxCloser() {
        QApplication::setQuitOnLastWindowClosed(false);
        connect(&timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        timer.start(5);
    }
    QStringList texts;

private:
    QTimer timer;
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
