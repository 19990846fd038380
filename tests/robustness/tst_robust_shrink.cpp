// SPDX-License-Identifier: GPL-3.0-or-later
// A journal that shrinks while the teachers' program reads it, as the pupils' program's rollback
// of a failed append cuts one: the file is cut to nothing right after the reader learns its size
// (fstat) or maps it (mmap). The reader gives what it found; a mapped read would die of SIGBUS.

#include "datafiles.h"
#include "journal.h"
#include "journalscan.h"

#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ino_t armedInode = 0; // the file to cut, once
std::string armedPath;

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int realFstat(int file, struct stat* status) {
    static const auto real = next<int (*)(int, struct stat*)>("fstat");
    return real(file, status);
}

void cutIfArmed(ino_t inode) {
    if (armedInode == 0 || inode != armedInode)
        return;
    armedInode = 0;
    QCOMPARE(::truncate(armedPath.c_str(), 0), 0);
}

void arm(const QString& path) {
    struct stat status {};
    armedPath = QFile::encodeName(path).toStdString();
    QCOMPARE(::stat(armedPath.c_str(), &status), 0);
    armedInode = status.st_ino;
}

} // namespace

extern "C" int fstat(int file, struct stat* status) {
    const int result = realFstat(file, status);
    if (result == 0)
        cutIfArmed(status->st_ino); // the caller keeps the size from before the cut
    return result;
}

namespace {
// Maps as the system does, then cuts the file if it is the armed one.
void* mapThenCut(const char* name, void* address, size_t length, int protection, int flags,
                 int file, off_t offset) {
    const auto real = next<void* (*)(void*, size_t, int, int, int, off_t)>(name);
    void* mapped = real(address, length, protection, flags, file, offset);
    struct stat status {};
    if (armedInode != 0 && file >= 0 && mapped != MAP_FAILED && realFstat(file, &status) == 0)
        cutIfArmed(status.st_ino);
    return mapped;
}
} // namespace

// Qt maps files through either name.
extern "C" void* mmap(void* address, size_t length, int protection, int flags, int file,
                      off_t offset) {
    return mapThenCut("mmap", address, length, protection, flags, file, offset);
}

extern "C" void* mmap64(void* address, size_t length, int protection, int flags, int file,
                        off_t offset) {
    return mapThenCut("mmap64", address, length, protection, flags, file, offset);
}

class TestRobustShrink : public QObject {
    Q_OBJECT

private slots:
    void journalCutWhileRead();
};

void TestRobustShrink::journalCutWhileRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zoe.csv"));
    QByteArray bytes = kJournalHead;
    for (int i = 0; i < 20000; ++i)
        bytes += "2026-03-02 09:00:05;2026-03-02 09:00:00;3;47;47;1;900\n";
    writeBytes(path, bytes);

    arm(path);
    QCOMPARE(glanceAtJournalFile(path), JournalGlance{});
    QCOMPARE(armedInode, ino_t{0}); // it was cut

    writeBytes(path, bytes);
    arm(path);
    const Journal journal = readJournal(path);
    QCOMPARE(armedInode, ino_t{0});
    QVERIFY(journal.entries.isEmpty());
    QCOMPARE(journal.skipped, 0);
}

QTEST_GUILESS_MAIN(TestRobustShrink)
#include "tst_robust_shrink.moc"
