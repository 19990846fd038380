// SPDX-License-Identifier: GPL-3.0-or-later
// Untrusted input on the real window: file contents and pupils' names with markup, direction
// marks, control characters, bytes that are not UTF-8, the longest names and a history of
// 100,000 lines. Each is shown as plain text, painted without a crash, and recorded back byte
// for byte. (tst_registry checks such names in the chooser and the title bar.)

#include "historylist.h"
#include "playername.h"
#include "testsupport.h"
#include "tform1.h"

#include <QComboBox>
#include <QWindow>
#include <QtTest>
#include <dirent.h>
#include <fcntl.h>

namespace {

// "JOUER", "Commencer", a few answers and the end of the series, through the window's signals.
void playSeries(TForm1& form, int rightAnswers) {
    form.BitBtn1->click();
    form.commence->click();
    for (int i = 0; i < rightAnswers; ++i)
        answerAndWait(form, true);
    endSeries(form);
}

// A name of exactly `bytes` UTF-8 bytes, made of the given piece and ASCII letters.
QString nameOfBytes(const QString& piece, int bytes) {
    QString name;
    while (name.toUtf8().size() + piece.toUtf8().size() <= bytes)
        name += piece;
    while (name.toUtf8().size() < bytes)
        name += u'x';
    return name;
}

// The bytes of a file named by bytes, as no QString can name it.
QByteArray rawBytes(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

const QByteArray kNames[] = {QByteArray("Zo\xe9"), QByteArray("\xff\xfe"), QByteArray("a\xc3")};

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void historyShownAndKept_data();
    void historyShownAndKept();
    void levelShownAsPlainText_data();
    void levelShownAsPlainText();
    void longestNames_data();
    void longestNames();
    void fileNamesNotUtf8();
    void hundredThousandLines();
};

void TestBadInput::historyShownAndKept_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("tags") << QByteArray("<b>Niveau</b> <img src=\"x\"> <a href=\"y\">z</a> &amp;");
    QTest::newRow("right-to-left marks") << QByteArray("\xe2\x80\xae"
                                                       "Niveau 3\xe2\x80\x8f : \xe2\x81\xa7"
                                                       "9\xe2\x81\xa9 points.");
    QTest::newRow("control characters")
        << QByteArray("a\x01\x02\x1b[31mrouge\x1b[0m\tb\x7f\x08\x0c");
    QTest::newRow("a NUL") << QByteArray("avant\0apr\xc3\xa8s", 12);
    QTest::newRow("Latin-1") << QByteArray("Tes r\xe9sultats : \xe9t\xe9");
    QTest::newRow("invalid UTF-8")
        << QByteArray("\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x28\x8c\xbc");
    QTest::newRow("overlong and surrogate")
        << QByteArray("\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xed\xbf\xbf");
    QTest::newRow("cut in a character") << QByteArray("Zo\xc3");
    QTest::newRow("combining marks")
        << QString(QStringLiteral("e") + QString(200, QChar(0x0301))).toUtf8();
    QTest::newRow("one line of 100,000 bytes") << QByteArray(100000, 'W');
}

// Shown line for line, painted, and written back exactly as read with the new result after it.
void TestBadInput::historyShownAndKept() {
    QFETCH(QByteArray, line);
    Classroom room;
    MessageBoxCloser boxes;
    const QByteArray before = recorded(2, {"Niveau 2 : 4 points.", line, "Niveau 2 : 5 points."});
    room.addPupil("Marc", before);
    TForm1& form = room.openShown();

    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    QCOMPARE(form.ListBox1->count(), 6);
    QCOMPARE(form.ListBox1->text(4), QString::fromUtf8(line));
    form.ListBox1->scrollTo(form.ListBox1->model()->index(4, 0));
    form.grab();

    playSeries(form, 3);
    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(room.bytesOf("Marc"), before + "\nNiveau 2 : 3 points.");
    QCOMPARE(form.ListBox1->text(4), QString::fromUtf8(line));
    form.grab();
}

void TestBadInput::levelShownAsPlainText_data() {
    QTest::addColumn<QByteArray>("level");
    QTest::addColumn<QString>("shown"); // line 2 as the message quotes it

    const auto row = [](const char* tag, const QByteArray& level) {
        QTest::newRow(tag) << level << QString::fromUtf8(level);
    };
    row("tags", "<h1>3</h1><script>x</script>");
    row("right-to-left override", "\xe2\x80\xae"
                                  "21");
    row("control characters", "3\x1b[2J\x07\x01");
    row("invalid UTF-8", "\xff"
                         "3\xc3");
    row("a NUL", QByteArray("3\0"
                            "4",
                            3));
    row("fullwidth digits", "\xef\xbc\x93");
    row("4,000 digits", QByteArray(4000, '9'));
    // Not a blank: the mark stays in the text, where QString::fromUtf8 would drop it.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                   "3")
                                     << QStringLiteral("\uFEFF3");
}

// A level that is no number: the error dialog shows it as plain text, and the file stays.
void TestBadInput::levelShownAsPlainText() {
    QFETCH(QByteArray, level);
    QFETCH(QString, shown);
    Classroom room;
    const QByteArray file = "Niveau atteint :\n" + level + '\n' + kHeading + "\n<b>x</b>";
    room.addPupil("Zoé", file);
    TForm1& form = room.openShown();
    MessageBoxCloser dialogs;

    form.ComboBox1->setEditText(QStringLiteral("Zoé"));

    QCOMPARE(dialogs.seen.size(), 1);
    const MessageBoxCloser::Seen& seen = dialogs.seen.first();
    QCOMPARE(seen.text, u'"' + shown + QStringLiteral("\" is an invalid integer"));
    QCOMPARE(seen.boxFormat, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QCOMPARE(form.ListBox1->count(), 0);
    // A series played anyway records nothing over the file.
    form.state.score = 5;
    form.state.enjeu = false;
    form.MenuItem6->trigger();
    QCOMPARE(dialogs.seen.size(), 2);
    QCOMPARE(room.bytesOf("Zoé"), file);
}

void TestBadInput::longestNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("240 ASCII letters") << nameOfBytes(QStringLiteral("a"), 240);
    QTest::newRow("240 bytes of accented letters") << nameOfBytes(QStringLiteral("é"), 240);
    QTest::newRow("240 bytes of emoji") << nameOfBytes(QStringLiteral("\U0001F600"), 240);
    // Tags and control characters are refused at registration, since Windows cannot hold them in
    // a file name: entities, which rich text would turn into tags, and a bidi override instead.
    QTest::newRow("240 bytes of entities and bidi overrides")
        << nameOfBytes(QStringLiteral("&lt;b&gt;\u202E&amp;"), 240);
}

// Registered, chosen, played and recorded under a name as long as registration allows.
void TestBadInput::longestNames() {
    QFETCH(QString, name);
    QCOMPARE(name.toUtf8().size(), kMaxNameBytes);
    Classroom room;
    MessageBoxCloser boxes;
    TForm1& form = room.openShown();

    form.Edit2->setText(name);
    form.Button5->click();
    QCOMPARE(form.ComboBox1->count(), 1);
    QCOMPARE(form.ComboBox1->itemText(0), name);
    form.ComboBox1->setCurrentIndex(0);
    QCOMPARE(form.state.joueur, name);
    QVERIFY(form.windowHandle()->title().contains(name));
    form.grab();

    playSeries(form, 2);
    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(room.bytesOf(name), recorded(1, {"Niveau 1 : 2 points."}));
    QCOMPARE(entriesOf(room.data()), QStringList{name});
}

// Files copied in from a system that did not name them in UTF-8: no QString names them, so
// whether or not the chooser lists them (with replacement characters), choosing them loads
// nothing, and they are never opened or written; the other pupils go on.
void TestBadInput::fileNamesNotUtf8() {
    Classroom room;
    const QByteArray content = recorded(4, {"Niveau 4 : 7 points."});
    const QByteArray data = QFile::encodeName(room.data()) + '/';
    // Removed by hand at the end: QTemporaryDir cannot name them either.
    struct RemoveRaw {
        QByteArray data;
        ~RemoveRaw() {
            for (const QByteArray& name : kNames)
                ::unlink((data + name).constData());
        }
    } removeRaw{data};
    for (const QByteArray& name : kNames) {
        const int fd = ::open((data + name).constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
    }
    room.addPupil("Marc", recorded(2, {}));
    MessageBoxCloser boxes;
    TForm1& form = room.openShown();
    QVERIFY(form.ComboBox1->findText(QStringLiteral("Marc")) >= 0);

    // Chosen from the list, or typed as the pupil sees them: nothing loads.
    QStringList shown;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        shown.append(form.ComboBox1->itemText(i));
    for (const QByteArray& name : kNames)
        shown.append(QFile::decodeName(name));
    shown.removeAll(QStringLiteral("Marc"));
    for (const QString& name : shown) {
        form.ComboBox1->setEditText(name);
        QCOMPARE(form.ListBox1->count(), 0);
        form.BitBtn1->click();
        QVERIFY(form.Entree->isVisibleTo(&form));
    }
    form.grab();
    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    playSeries(form, 4);
    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(room.bytesOf("Marc"), recorded(2, {"Niveau 2 : 4 points."}));
    for (const QByteArray& name : kNames)
        QCOMPARE(rawBytes(data + name), content);
    // Nothing new beside them either (such as a copy under the name the chooser showed).
    DIR* listing = ::opendir(data.constData());
    QVERIFY(listing);
    int entries = 0;
    while (::readdir(listing))
        ++entries;
    ::closedir(listing);
    QCOMPARE(entries, 2 + 4);
}

// A history of 100,000 lines loads whole and is recorded back byte for byte.
void TestBadInput::hundredThousandLines() {
    Classroom room;
    MessageBoxCloser boxes;
    QList<QByteArray> history;
    for (int i = 0; i < 100000; ++i)
        history.append("Niveau " + QByteArray::number(1 + i % 12) + " : " +
                       QByteArray::number(i % 60) + " points.");
    const QByteArray before = recorded(5, history);
    room.addPupil("Marc", before);
    TForm1& form = room.openShown();

    form.ComboBox1->setEditText(QStringLiteral("Marc"));
    QCOMPARE(form.ListBox1->count(), 100003);
    QCOMPARE(form.state.niveau, 5);
    QCOMPARE(form.ListBox1->text(100002), QString::fromUtf8(history.last()));

    playSeries(form, 6);
    QCOMPARE(boxes.texts, QStringList{kEnd});
    QCOMPARE(room.bytesOf("Marc"), before + "\nNiveau 5 : 6 points.");
    QCOMPARE(form.ListBox1->count(), 100004);
    QCOMPARE(form.ListBox1->text(100003), QStringLiteral("Niveau 5 : 6 points."));
}

QTEST_MAIN(TestBadInput)
#include "tst_robust_badinput.moc"
