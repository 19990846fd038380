// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher sets a pupil's level: never while she plays, only to a level of the table, and
// every change noted beside the results files.

#include "datafiles.h"
#include "levelnotes.h"
#include "levelsetting.h"

#include <QtTest>

namespace {
// The accent takes a non-ASCII name through the file names, the notes and the sentences of every
// test that uses this pupil.
const QString kPupil = QStringLiteral("Zoé");
// The time is handed to changeLevel instead of read from the clock, so the age of a presence and
// the stamp of a note are exact. The 5 seconds have to come back in the notes.
const QDateTime kNow(QDate(2027, 1, 5), QTime(9, 42, 5));
// Level 5 with two score lines. After a change to 3 the file has to equal recorded(3, ...) with
// the same two lines, so the scores must survive the change.
const QByteArray kFile = recorded(5, {"Niveau 4 : 22 points.", "Niveau 5 : 9 points."});
} // namespace

// The tests of changeLevel each build a folder of their own, then check both the returned
// LevelChange and what is on disk. They mix relative paths with folder.path(), so the working
// folder has to be the current directory.
class TestLevelSetting : public QObject {
    Q_OBJECT

private slots:
    void levelsTyped_data();
    void levelsTyped();
    void words();
    void changed();
    void unreadableLevelReplaced();
    void alreadyAtThatLevel();
    void refused_data();
    void refused();
};

void TestLevelSetting::levelsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level"); // 0: refused
    QTest::newRow("3") << u"3"_qs << 3;
    QTest::newRow("1") << u"1"_qs << 1;
    QTest::newRow("12") << u"12"_qs << 12;
    // This row and the next three hold text that QString::toInt would turn into a level of the
    // table (4, 4, 4 and 5). They are refused for how they are written, not for their value.
    QTest::newRow("blanks") << u" 4 "_qs << 0;
    QTest::newRow("a blank in front") << u" 4"_qs << 0;
    QTest::newRow("a zero in front") << u"04"_qs << 0;
    QTest::newRow("a sign") << u"+5"_qs << 0;
    // A zero is refused in front, as in "04", but not at the end.
    QTest::newRow("10") << u"10"_qs << 10;
    QTest::newRow("0") << u"0"_qs << 0;
    QTest::newRow("13") << u"13"_qs << 0;
    QTest::newRow("-2") << u"-2"_qs << 0;
    QTest::newRow("trois") << u"trois"_qs << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("3.5") << u"3.5"_qs << 0;
}

void TestLevelSetting::levelsTyped() {
    QFETCH(QString, text);
    QFETCH(int, level);
    // A refused text gives an empty optional, turned here into 0, which is no level of the table.
    // One int column thus serves accepted and refused texts.
    QCOMPARE(teacherLevel(text).value_or(0), level);
}

void TestLevelSetting::words() {
    QCOMPARE(levelQuestion(kPupil, 3), u"Mettre Zoé au niveau 3 (les quantités de 1 à 29) ? Sa "
                                       "prochaine série sera de ce niveau."_qs);
    QCOMPARE(levelQuestion(u"Léo"_qs, 9), u"Mettre Léo au niveau 9 (les quantités de 59 à 79) ? "
                                          "Sa prochaine série sera de ce niveau."_qs);
    // A name may itself hold a placeholder. Were the name put in first and the level by a later
    // arg(), the "%2" of the name could be replaced too.
    QCOMPARE(levelQuestion(u"Zoé %2"_qs, 3), u"Mettre Zoé %2 au niveau 3 (les quantités de 1 à "
                                             "29) ? Sa prochaine série sera de ce niveau."_qs);
    // The sentence gives the level set and the day; the level left (5) and the time stay out of
    // it.
    QCOMPARE(levelNoteText({JournalStamp::fromDateTime(QDate(2027, 1, 5), 9, 42, 0), kPupil, 5, 3}),
             u"niveau fixé à 3 par l'enseignant le 05/01/2027"_qs);
    QCOMPARE(wrongLevelText(u"trois"_qs),
             u"le niveau doit être un nombre de 1 à 12, pas « trois »"_qs);
}

void TestLevelSetting::changed() {
    WorkingFolder folder;
    folder.makeDataFolder();
    writeBytes(folder.dataFile(kPupil), kFile);
    // Another computer's presence, gone stale: it blocks no longer.
    QVERIFY(QDir().mkpath(u"Eleves/Presence"_qs));
    writeBytes(presenceFileIn(folder.path(), kPupil), presenceBy("SALLE-3", "2027-01-05T09:30:00"));
    // The age comes from the file's modification time, not from the 09:30 written inside. At 121 s
    // it no longer blocks, while the same content aged 119 s does in refused_data.
    setModified(presenceFileIn(folder.path(), kPupil), kNow.addSecs(-121));
    const QString dataFolder = u"./Eleves/KAZOU/"_qs;

    const LevelChange change = changeLevel(dataFolder, kPupil, 3, kNow);
    QVERIFY2(change.problem.isEmpty(), qPrintable(change.problem));
    QVERIFY(change.written);
    QCOMPARE(change.from, 5);
    // Only the level has changed: the score lines are the same bytes as before.
    QCOMPARE(fileBytes(folder.dataFile(kPupil)),
             recorded(3, {"Niveau 4 : 22 points.", "Niveau 5 : 9 points."}));
    const LevelNote first{JournalStamp::fromDateTime(QDate(2027, 1, 5), 9, 42, 5), kPupil, 5, 3};
    QCOMPARE(readLevelNotes(levelNotesPath(dataFolder)), QList<LevelNote>{first});

    // The next change starts from the level the file holds, and is noted after the first.
    const LevelChange again = changeLevel(dataFolder, kPupil, 4, kNow.addDays(1));
    QCOMPARE(again.from, 3);
    QCOMPARE(readLevelNotes(levelNotesPath(dataFolder)).size(), 2);
    QCOMPARE(readLevelNotes(levelNotesPath(dataFolder)).last().to, 4);
}

// A level line that reads as no number is replaced, and noted from 0.
void TestLevelSetting::unreadableLevelReplaced() {
    WorkingFolder folder;
    folder.makeDataFolder();
    // The level is the second line. "cinq" is there but is no number, unlike the file of a single
    // line in refused_data, which is refused.
    writeBytes(folder.dataFile(kPupil), "Niveau atteint\ncinq\n");
    const QString dataFolder = u"./Eleves/KAZOU/"_qs;
    const LevelChange change = changeLevel(dataFolder, kPupil, 3, kNow);
    QCOMPARE(change.problem, QString());
    QVERIFY(change.written);
    QCOMPARE(fileBytes(folder.dataFile(kPupil)), QByteArray("Niveau atteint\n3\n"));
    const LevelNote note{JournalStamp::fromDateTime(QDate(2027, 1, 5), 9, 42, 5), kPupil, 0, 3};
    QCOMPARE(readLevelNotes(levelNotesPath(dataFolder)), QList<LevelNote>{note});
}

void TestLevelSetting::alreadyAtThatLevel() {
    WorkingFolder folder;
    folder.makeDataFolder();
    writeBytes(folder.dataFile(kPupil), kFile);
    const LevelChange change = changeLevel(u"./Eleves/KAZOU/"_qs, kPupil, 5, kNow);
    // Asking for the level she already has is neither a change nor a problem: the sentence comes
    // in its own field, and problem stays empty.
    QCOMPARE(change.unchanged, u"Zoé est déjà au niveau 5."_qs);
    QCOMPARE(change.problem, QString());
    QVERIFY(!change.written);
    QCOMPARE(fileBytes(folder.dataFile(kPupil)), kFile);
    // The folder must not even be created when there is nothing to note.
    QVERIFY(!QFileInfo::exists(u"Eleves/Suivi"_qs));
}

void TestLevelSetting::refused_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file for the pupil
    QTest::addColumn<QByteArray>("presence");
    // Read only when the row has a presence; the rows without one put 0.
    QTest::addColumn<int>("presenceAgeSecs");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("problem");
    const QByteArray salle3 = presenceBy("SALLE-3", "2027-01-05T09:30:00");
    QTest::newRow("playing")
        << kFile << salle3 << 20 << 3
        << u"Zoé joue en ce moment sur SALLE-3 : réessayez quand l'élève aura fini."_qs;
    QTest::newRow("playing, just under stale")
        << kFile << salle3 << 119 << 3
        << u"Zoé joue en ce moment sur SALLE-3 : réessayez quand l'élève aura fini."_qs;
    // A presence that cannot be read still blocks while it is recent; only the computer's name is
    // lost, and the sentence says "un autre ordinateur".
    QTest::newRow("presence unreadable")
        << kFile << QByteArray("garbage") << 20 << 3
        << u"Zoé joue en ce moment sur un autre ordinateur : réessayez quand l'élève aura fini."_qs;
    // Here and at level 13 the pupil's file exists and nobody plays, so the level alone causes the
    // refusal, on either side of 1 to 12.
    QTest::newRow("level 0") << kFile << QByteArray() << 0 << 0
                             << u"le niveau doit être un nombre de 1 à 12, pas « 0 »"_qs;
    QTest::newRow("level 13") << kFile << QByteArray() << 0 << 13
                              << u"le niveau doit être un nombre de 1 à 12, pas « 13 »"_qs;
    QTest::newRow("unknown pupil")
        << QByteArray() << QByteArray() << 0 << 3 << u"pas d'élève « Zoé »"_qs;
    // With no second line there is nothing to replace, so the quotes in the sentence enclose an
    // empty text.
    QTest::newRow("no line 2")
        << QByteArray("Niveau atteint") << QByteArray() << 0 << 3
        << u"le niveau de Zoé n'a pas pu être changé : «  » n'est pas un nombre"_qs;
}

void TestLevelSetting::refused() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, presence);
    QFETCH(int, presenceAgeSecs);
    QFETCH(int, level);
    QFETCH(QString, problem);
    WorkingFolder folder;
    folder.makeDataFolder();
    if (!file.isEmpty())
        writeBytes(folder.dataFile(kPupil), file);
    if (!presence.isEmpty()) {
        QVERIFY(QDir().mkpath(u"Eleves/Presence"_qs));
        writeBytes(presenceFileIn(folder.path(), kPupil), presence);
        setModified(presenceFileIn(folder.path(), kPupil), kNow.addSecs(-presenceAgeSecs));
    }
    const LevelChange change = changeLevel(u"./Eleves/KAZOU/"_qs, kPupil, level, kNow);
    QCOMPARE(change.problem, problem);
    QVERIFY(!change.written);
    // Nothing written: the file as it was, and no note.
    QCOMPARE(fileBytes(folder.dataFile(kPupil)), file.isEmpty() ? QByteArray("<missing>") : file);
    QVERIFY(!QFileInfo::exists(u"Eleves/Suivi"_qs));
    // The listing also catches anything left beside the pupil's file, such as a temporary copy.
    QCOMPARE(entriesOf(folder.dataFolder()), file.isEmpty() ? QStringList() : QStringList{kPupil});
}

QTEST_APPLESS_MAIN(TestLevelSetting)
#include "tst_levelsetting.moc"
