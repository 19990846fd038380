// The floor that the program's start-up is measured against: a plain Qt window of the
// program's size, with widgets of the same kinds and in the same number, two embedded
// pictures and a menu with an icon, and none of the program's own work (no fonts of its own,
// no data folder, no timers). Its entry panel has the program's colour at the same place,
// so that bench_startup sees its first frame the same way.

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

QFrame* panel(QWidget* parent, const QRect& place, QRgb colour) {
    auto* frame = new QFrame(parent);
    frame->setGeometry(place);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    return frame;
}

template <typename Widget> Widget* at(Widget* widget, const QRect& place) {
    widget->setGeometry(place);
    return widget;
}

QLabel* picture(QWidget* parent, const QRect& place, const QString& name) {
    auto* label = at(new QLabel(parent), place);
    label->setPixmap(QPixmap(name));
    return label;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));

    auto* client = new QWidget(&window);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xA2, 0xEE));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);

    // Under the entry panel, as the program's exercise screen is.
    auto* surface = panel(client, {0, 0, 900, 650}, 0xFBB1FC);
    at(new QLabel(QStringLiteral("Une ligne de texte en haut de la fenêtre."), client),
       {35, 8, 591, 14});
    auto* left = panel(client, {16, 28, 720, 480}, 0xEFEFEF);
    at(new QLabel(QStringLiteral("NON"), left), {312, 16, 112, 50})->hide();
    at(new QLabel(QStringLiteral("0"), left), {341, 424, 38, 50})->hide();
    auto* pictures = panel(left, {33, 75, 655, 330}, 0xA79FEE);
    picture(pictures, {5, 5, 320, 320}, QStringLiteral(":/bare/first"));
    auto* right = panel(client, {745, 28, 134, 480}, 0xEFEFEF);
    at(new QWidget(right), {9, 9, 116, 462});
    at(new QPushButton(QStringLiteral("Valider"), client), {308, 583, 141, 51})->setEnabled(false);
    at(new QLineEdit(QStringLiteral("0"), client), {315, 513, 124, 64})->setEnabled(false);
    at(new QPushButton(QStringLiteral("Commencer"), client), {578, 524, 215, 102})->hide();
    auto* end = panel(client, {276, 38, 198, 541}, 0x30AA00);
    at(new QPushButton(QStringLiteral("Continuer"), end), {19, 45, 162, 96});
    at(new QPushButton(QStringLiteral("Autre joueur"), end), {19, 240, 162, 34});
    at(new QPushButton(QStringLiteral("Quitter"), end), {19, 414, 162, 55});
    end->hide();
    surface->lower();

    auto* entry = panel(client, {8, 6, 885, 636}, 0xDDDDFF);
    entry->setFrameStyle(QFrame::NoFrame);
    picture(entry, {3, 4, 126, 127}, QStringLiteral(":/bare/second"));
    at(new QLineEdit(QStringLiteral("Une ligne à remplir."), entry), {27, 146, 288, 35});
    at(new QPushButton(QStringLiteral("Inscrire"), entry), {120, 195, 93, 50});
    auto* combo = at(new QComboBox(entry), {35, 354, 281, 44});
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("Qui ?"));
    at(new QPushButton(QStringLiteral("JOUER"), entry), {97, 420, 133, 149})->setEnabled(false);
    at(new QListWidget(entry), {367, 35, 506, 568});
    at(new QListWidget(entry), {232, 582, 100, 25})->hide();

    QMenuBar* menus = window.menuBar();
    QMenu* file = menus->addMenu(QStringLiteral("Fichier"));
    file->addAction(QStringLiteral("Un"));
    file->addAction(QStringLiteral("Deux"));
    file->addAction(QStringLiteral("Trois"));
    menus->addMenu(QStringLiteral("Information"))
        ->addAction(QIcon(QStringLiteral(":/bare/second")), QStringLiteral("Quatre"));

    window.resize(900, 650 + menus->sizeHint().height());
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return application.exec();
}
