// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that the program's start-up is measured against: a plain Qt window of the
// program's size, with widgets of the same kinds and in the same number, two embedded
// pictures and a menu with an icon, and none of the program's own work (no fonts of its own,
// no data folder, no timers). Its entry panel has the program's colour at the same place,
// so that bench_startup sees its first frame the same way.

#include "layout.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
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

// Placed where the program's component of that name stands.
template <typename Widget> Widget* at(Widget* widget, const char* component) {
    widget->setGeometry(placementOf(component));
    return widget;
}

QLabel* picture(QWidget* parent, const char* component, const QString& name) {
    auto* label = at(new QLabel(parent), component);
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
    panel(client, QRect({0, 0}, kClientSize), 0xFBB1FC);
    at(new QLabel(QStringLiteral("Une ligne de texte en haut de la fenêtre."), client), "Label1");
    auto* left = panel(client, placementOf("Panel2"), 0xEFEFEF);
    at(new QLabel(QStringLiteral("NON"), left), "Label3")->hide();
    at(new QLabel(QStringLiteral("0"), left), "Label2")->hide();
    auto* pictures = panel(left, placementOf("Panel3"), 0xA79FEE);
    picture(pictures, "Image1", QStringLiteral(":/bare/first"));
    auto* right = panel(client, placementOf("Panel1"), 0xEFEFEF);
    at(new QWidget(right), "gauge");
    at(new QPushButton(QStringLiteral("Valider"), client), "BitBtn5")->setEnabled(false);
    at(new QLineEdit(QStringLiteral("0"), client), "Edit1")->setEnabled(false);
    at(new QPushButton(QStringLiteral("Commencer"), client), "commence")->hide();
    auto* end = panel(client, placementOf("Fini"), 0x30AA00);
    at(new QPushButton(QStringLiteral("Continuer"), end), "BitBtn2");
    at(new QPushButton(QStringLiteral("Autre joueur"), end), "BitBtn3");
    at(new QPushButton(QStringLiteral("Quitter"), end), "BitBtn4");
    end->hide();

    auto* entry = panel(client, placementOf("Entree"), 0xDDDDFF);
    entry->setFrameStyle(QFrame::NoFrame);
    picture(entry, "Image2", QStringLiteral(":/bare/second"));
    at(new QLineEdit(QStringLiteral("Une ligne à remplir."), entry), "Edit2");
    at(new QPushButton(QStringLiteral("Inscrire"), entry), "Button5");
    auto* combo = at(new QComboBox(entry), "ComboBox1");
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("Qui ?"));
    at(new QPushButton(QStringLiteral("JOUER"), entry), "BitBtn1")->setEnabled(false);
    at(new QListView(entry), "ListBox1");
    at(new QListWidget(entry), "ListBox2")->hide();

    QMenuBar* menus = window.menuBar();
    QMenu* file = menus->addMenu(QStringLiteral("Fichier"));
    file->addAction(QStringLiteral("Un"));
    file->addAction(QStringLiteral("Deux"));
    file->addAction(QStringLiteral("Trois"));
    menus->addMenu(QStringLiteral("Information"))
        ->addAction(QIcon(QStringLiteral(":/bare/second")), QStringLiteral("Quatre"));

    window.resize(kClientSize.width(), kClientSize.height() + menus->sizeHint().height());
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return application.exec();
}
