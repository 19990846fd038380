// The teachers' program under Xvfb: it opens on a class folder, the teacher picks a pupil with
// the keyboard, and that pupil's page shows.

#include "screen.h"
#include "session.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
const QString kTitle = QString::fromUtf8("Constellation \xe2\x80\x94 suivi de la classe");

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw StepFailed(QStringLiteral("cannot write ") + path);
}

// The shade of a quantity always read right on the pupil's page.
QRgb alwaysRight() {
    return QColor::fromHslF(1.0f / 3, 0.55f, 0.85f).rgb();
}
} // namespace

class TestSuiviWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void choosingAPupilShowsThePage();

private:
    std::unique_ptr<Session> session;
};

void TestSuiviWindow::initTestCase() {
    session = std::make_unique<Session>();
    const QString eleves = session->folder() + QStringLiteral("/Eleves");
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        writeFile(eleves + QStringLiteral("/KAZOU/Anna"),
                  "Niveau atteint :\n2\nTes r\xc3\xa9sultats :\nNiveau 1 : 25 points.");
        writeFile(eleves + QStringLiteral("/KAZOU/Bruno"),
                  "Niveau atteint\n1\nTes r\xc3\xa9sultats :\n");
        QByteArray journal = "date;s\xc3\xa9rie;niveau;nombre;r\xc3\xa9ponse;juste;temps_ms\n";
        for (int n = 1; n <= 9; ++n) {
            journal += "2026-03-02 09:00:0" + QByteArray::number(n) + ";2026-03-02 09:00:00;1;" +
                       QByteArray::number(n) + ';' + QByteArray::number(n) + ";1;900\n";
        }
        writeFile(session->folder() + QStringLiteral("/Eleves/Journal/Anna.csv"), journal);
        session->start(QStringLiteral(SUIVI_EXE), {QStringLiteral("Eleves")},
                       QStringLiteral("^Constellation .* suivi de la classe$"));
    }());
}

void TestSuiviWindow::cleanupTestCase() {
    session.reset();
}

void TestSuiviWindow::choosingAPupilShowsThePage() {
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        const QString window = session->mainWindow();
        expect(session->title(window) == kTitle,
               QStringLiteral("title: ") + session->title(window));
        const QRect whole = session->windowGeometry();
        expect(countColour(session->screenshot(), whole, alwaysRight()) == 0,
               QStringLiteral("a pupil's grid before any pupil was chosen"));

        // The filter field has the focus: narrow the class to Anna, go to the table, choose her.
        session->focus(window);
        session->type(QStringLiteral("Anna"));
        session->key(QStringLiteral("Tab"));
        session->key(QStringLiteral("Return"));
        waitFor([&] { return session->title(window) == kTitle + QStringLiteral(" — Anna"); }, 5000,
                QStringLiteral("the title naming Anna"));
        // Her nine quantities, all read right, shaded on her page's grid.
        waitFor([&] { return countColour(session->screenshot(), whole, alwaysRight()) > 9 * 100; },
                5000, QStringLiteral("Anna's grid"));
    }());
}

QTEST_GUILESS_MAIN(TestSuiviWindow)
#include "tst_e2e_suivi.moc"
