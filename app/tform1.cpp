// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include "accessible.h"
#include "colours.h"
#include "dialogs.h"
#include "embedded.h"
#include "errorguard.h"
#include "errors.h"
#include "fonts.h"
#include "gauge.h"
#include "historylist.h"
#include "keypad.h"
#include "layout.h"
#include "messagebox.h"
#include "options.h"
#include "picturerow.h"
#include "scaledview.h"
#include "voice.h"
#include "windowtitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace {
const QString kStartTitle =
    QStringLiteral("Identifier une quantité en constellation de type domino.");
const QString kPublisherUrl = QStringLiteral("https://constellation.example.org/");

// One string serves as object name and as key into the placement table, so a name without an entry
// there ends the program. The widget comes back with its own type, ready for assignment.
template <typename Widget> Widget* placed(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(placementOf(name));
    return widget;
}

// Plain stands for no frame at all here, not for a flat line. An invalid colour leaves the panel
// unfilled, with its parent showing through.
QFrame* panel(QWidget* parent, const char* name, QFrame::Shadow bevel, const QColor& colour) {
    auto* frame = placed(new QFrame(parent), name);
    frame->setFrameStyle(bevel == QFrame::Plain ? QFrame::NoFrame : (QFrame::Panel | bevel));
    if (colour.isValid()) {
        setColour(frame, QPalette::Window, colour);
        frame->setAutoFillBackground(true);
    }
    return frame;
}

// An invalid colour keeps the style's own button face, as for BitBtn4.
QPushButton* button(QWidget* parent, const char* name, const QString& text,
                    const QColor& textColour, const QColor& colour) {
    auto* push = placed(new QPushButton(text, parent), name);
    setEnabledColour(push, QPalette::ButtonText, textColour);
    if (colour.isValid())
        setColour(push, QPalette::Button, colour);
    // A focused button takes Enter for itself, as it takes the space bar.
    push->setAutoDefault(true);
    return push;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QColor& textColour) {
    auto* caption = placed(new QLabel(text, parent), name);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColour(caption, QPalette::WindowText, textColour);
    return caption;
}

QLabel* pictureBox(QWidget* parent, const char* name) {
    auto* box = placed(new QLabel(parent), name);
    // The row reads each box's size hint; fixing the size makes that hint 320 by 320 whatever
    // picture the box holds, or none.
    box->setFixedSize(placementOf(name).size());
    // Drawn unscaled from the top-left corner: a units picture leaves a strip of the panel.
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

QTimer* timer(QObject* parent, const char* name, int interval) {
    auto* clock = new QTimer(parent);
    clock->setObjectName(QLatin1String(name));
    clock->setInterval(interval);
    // The default coarse timer drifts by up to 5% a tick: a series would not last its time.
    clock->setTimerType(Qt::PreciseTimer);
    return clock;
}
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), speech(std::make_unique<Voice>()) {
    installAccessibility();
    buildComponents();
    wireEvents();
    FormCreate();
}

bool TForm1::presentBox(QMessageBox& box) {
    if (box.parentWidget() != this || !(FullScreenItem->isChecked() || KeypadItem->isChecked()))
        return false;
    const qreal scale = scaledView != nullptr ? scaledView->scale() : 1.0;
    QMessageBox* const outer = openBox;
    openBox = &box;
    // As a modal window would, the box keeps the menu and the keypad's digits for itself.
    MainMenu1->setEnabled(false);
    if (keypad != nullptr)
        keypad->setOnlyValidating(true);
    // Read from afar, as the answer field is.
    box.setFont(windowFont(FontId::E));
    // The keypad's "Valider" answers it.
    execInside(clientArea, box, qCeil(Keypad::kKeySize / scale), keypad);
    openBox = outer;
    if (outer != nullptr)
        return true;
    MainMenu1->setEnabled(true);
    if (keypad != nullptr)
        keypad->setOnlyValidating(false);
    return true;
}

void TForm1::buildComponents() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kStartTitle);
    setFont(windowFont(FontId::A));

    // The window's colour goes on its client area only: dialogs and menus keep the toolkit's.
    auto* client = new QWidget(this);
    clientArea = client;
    client->setObjectName(QStringLiteral("client"));
    // Its own, as well as the window's: drawn scaled, the client has no parent to take it from.
    client->setFont(font());
    setColour(client, QPalette::Window, rgb(0xE8A2EE));
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // The window's surface first; each later component lies above the earlier ones.
    Shape2 = new QFrame(client);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColour(Shape2, QPalette::Window, rgb(0xFBB1FC));
    setColour(Shape2, QPalette::WindowText, Qt::black);
    Shape2->setAutoFillBackground(true);

    Label1 = label(client, "Label1",
                   QStringLiteral("Tu indiques, dans le cadre blanc, la quantité représentée. "),
                   Qt::black);

    const QColor panelDefault = QApplication::palette().color(QPalette::Window);
    Panel2 = panel(client, "Panel2", QFrame::Raised, panelDefault);
    Label3 = label(Panel2, "Label3", QStringLiteral("NON"), Qt::red);
    Label3->hide();
    Label2 = label(Panel2, "Label2", QStringLiteral("0"), QColor(0x00, 0xFF, 0x00));
    Label2->hide();
    Panel3 = panel(Panel2, "Panel3", QFrame::Raised, rgb(0xA79FEE));
    Image1 = pictureBox(Panel3, "Image1");
    Image3 = pictureBox(Panel3, "Image3");
    auto* row = new PictureRow(Panel3);
    row->addWidget(Image1);
    row->addWidget(Image3);

    Panel1 = panel(client, "Panel1", QFrame::Raised, panelDefault);
    gauge = placed(new Gauge(Panel1), "gauge");
    gauge->setBackground(state.couleurjauge);
    gauge->setFont(scoreFont());

    BitBtn5 = button(client, "BitBtn5", QStringLiteral("Valider"), Qt::magenta, rgb(0xE74774));
    // Unique in the window: the keypad has a "Valider" of its own.
    BitBtn5->setAccessibleName(QStringLiteral("Valider la réponse"));
    BitBtn5->setEnabled(false);

    Edit1 = placed(new QLineEdit(QStringLiteral("0"), client), "Edit1");
    setColour(Edit1, QPalette::Text, Qt::blue);
    setColour(Edit1, QPalette::Base, rgb(0xB9FF58));
    Edit1->setAccessibleName(QStringLiteral("Ta réponse"));
    Edit1->setMaxLength(3);
    // Pasted text passes no key filter: the validator keeps it to digits as well.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), Edit1));
    Edit1->setEnabled(false);

    commence = button(client, "commence", QStringLiteral("Commencer"), Qt::red, rgb(0x7EFF8A));
    commence->hide();

    Fini = panel(client, "Fini", QFrame::Plain, rgb(0x30AA00));
    BitBtn2 = button(Fini, "BitBtn2", QStringLiteral("Continuer"), rgb(0xE8EE18), rgb(0xC3208F));
    BitBtn3 = button(Fini, "BitBtn3", QStringLiteral("Autre joueur"), Qt::black, rgb(0x8AE2F4));
    BitBtn4 = button(Fini, "BitBtn4", QStringLiteral("Quitter"), rgb(0xFF0B0E), QColor());
    Fini->hide();

    Entree = panel(client, "Entree", QFrame::Plain, rgb(0xDDDDFF));
    Image2 = placed(new QLabel(Entree), "Image2");
    setPicture(Image2, QStringLiteral("logo"));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setToolTip(kPublisherUrl);
    Image2->setAccessibleName(QStringLiteral("Logo de Constellation"));
    Image2->setAccessibleDescription(
        QStringLiteral("Six étoiles jaunes reliées en constellation sur un ciel bleu nuit"));
    Edit2 = placed(new QLineEdit(QStringLiteral("Inscrire nouveau joueur ici."), Entree), "Edit2");
    Edit2->setAccessibleName(QStringLiteral("Nom du nouvel élève"));
    Button5 = button(Entree, "Button5", QStringLiteral("Inscrire"), Qt::black, rgb(0x58F03D));
    Button5->setFont(windowFont(FontId::I));
    ComboBox1 = placed(new QComboBox(Entree), "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Qt's completer keeps the typed case; the chooser completes to the listed name's case.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setFont(windowFont(FontId::E));
    setColour(ComboBox1, QPalette::Text, rgb(0x4B053F));
    // The prompt is no text of the chooser, so that a pupil of that name is one like any other;
    // it shows as the text would.
    setColour(ComboBox1, QPalette::PlaceholderText, rgb(0x4B053F));
    ComboBox1->lineEdit()->setPlaceholderText(QStringLiteral("Qui joue ?"));
    BitBtn1 = button(Entree, "BitBtn1", QStringLiteral("JOUER"), Qt::black, rgb(0xE74774));
    BitBtn1->setFont(windowFont(FontId::J));
    BitBtn1->setEnabled(false);
    ListBox1 = placed(new HistoryList(Entree), "ListBox1");
    ListBox2 = placed(new QListWidget(Entree), "ListBox2");
    ListBox2->hide();

    Timer1 = timer(this, "Timer1", 456);
    Timer2 = timer(this, "Timer2", 1000);
    Timer3 = timer(this, "Timer3", 250);
    Timer1->start();
    heartbeatTimer = timer(this, "heartbeatTimer", kHeartbeatMs);
    heartbeatTimer->start();
    // A few seconds without an answer: long enough for a slow share, short for a pupil waiting.
    shareTimer = timer(this, "shareTimer", 3000);
    shareTimer->setSingleShot(true);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MenuItem3 = MainMenu1->addMenu(QStringLiteral("Fichier"));
    MenuItem5 = MenuItem3->addAction(QStringLiteral("Niveau précédent"));
    MenuItem6 = MenuItem3->addAction(QStringLiteral("Changer de joueur"));
    MenuItem4 = MenuItem3->addAction(QStringLiteral("Quitter"));
    MenuItem1 = MainMenu1->addMenu(QStringLiteral("Information"));
    MenuItem2 = MenuItem1->addAction(QStringLiteral("A propos ..."));
    // Decoded when the menu first opens, off the start-up path. An icon made from its file name
    // would first sniff the file's type in the MIME database.
    connect(MenuItem1, &QMenu::aboutToShow, MenuItem2, [this] {
        if (MenuItem2->icon().isNull())
            MenuItem2->setIcon(QIcon(embeddedPicture(QStringLiteral("information"))));
    });
    OptionsMenu = options::addMenu(MainMenu1, MenuItem1->menuAction());
    FullScreenItem = options::addOption(OptionsMenu, QStringLiteral("Plein écran"),
                                        options::kFullScreen, options::kFullScreenAtFirst);
    FullScreenItem->setShortcut(Qt::Key_F11);
    KeypadItem = options::addOption(OptionsMenu, QStringLiteral("Clavier à l'écran"),
                                    options::kKeypad, options::hasTouchScreen());
    SayNumbersItem = options::addOption(OptionsMenu, QStringLiteral("Dire les nombres"),
                                        options::kSayNumbers, options::kSayNumbersAtFirst);

    fitWindow();
}

void TForm1::fitWindow() {
    const bool withKeypad = KeypadItem->isChecked();
    if (FullScreenItem->isChecked()) {
        const QSize whole = screen()->geometry().size();
        scaleMenus(std::min(qreal(whole.width()) / kClientSize.width(),
                            qreal(whole.height()) / kClientSize.height()));
        showScaled(true);
        // In full screen the keypad is not in the client: it fills the band beside it.
        placeKeypad(withKeypad);
        scaledView->setClientSize(kClientSize);
        // Without a window manager, nothing else gives the window the screen.
        setGeometry(screen()->geometry());
        setWindowState(windowState() | Qt::WindowFullScreen);
        FormResize();
        return;
    }
    const bool leavingFullScreen = windowState().testFlag(Qt::WindowFullScreen);
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    if (leavingFullScreen)
        scaleMenus(1);
    const QSize client = withKeypad ? kClientWithKeypadSize : kClientSize;
    const int menu = MainMenu1->sizeHint().height();
    // On a screen too small for the window, all of it stays on the screen, smaller.
    const QSize room = screen()->availableGeometry().size() - QSize(0, menu);
    const qreal fit = keptOnScreen ? std::min({1.0, qreal(room.width()) / client.width(),
                                               qreal(room.height()) / client.height()})
                                   : 1.0;
    // Smaller, the keypad stands in a band beside the exercise, its keys as large as a finger
    // needs.
    const bool inBand = withKeypad && fit < 1;
    if (!inBand)
        placeKeypad(false);
    showScaled(fit < 1);
    QSize size;
    if (inBand) {
        placeKeypad(true);
        scaledView->setClientSize(kClientSize);
        const int least = keypad->minimumSizeHint().width();
        const qreal scale = std::min({1.0, qreal(room.height()) / kClientSize.height(),
                                      qreal(room.width() - least) / kClientSize.width()});
        const int exercise = qFloor(kClientSize.width() * scale);
        // The keypad's own proportion, within what the exercise leaves of the screen.
        const int band =
            std::min(room.width() - exercise,
                     std::max(least, qFloor((client.width() - kClientSize.width()) * scale)));
        size = QSize(exercise + band, qFloor(kClientSize.height() * scale) + menu);
    } else {
        const qreal scale = std::max(kSmallestScale, fit);
        if (scaledView != nullptr)
            scaledView->setClientSize(client);
        size = QSize(qFloor(client.width() * scale), qFloor(client.height() * scale) + menu);
    }
    resize(size);
    // Back from full screen, where the program starts it: in the middle of the screen.
    if (leavingFullScreen) {
        QRect place(QPoint(), size);
        place.moveCenter(screen()->availableGeometry().center());
        move(place.topLeft());
    }
    FormResize();
}

void TForm1::scaleMenus(qreal scale) {
    for (QWidget* menu :
         std::initializer_list<QWidget*>{MainMenu1, MenuItem3, OptionsMenu, MenuItem1}) {
        // Its own font again, the window's or the toolkit's.
        menu->setFont(QFont());
        if (scale <= 1)
            continue;
        QFont font = menu->font();
        font.setPixelSize(qRound(QFontInfo(font).pixelSize() * scale));
        menu->setFont(font);
    }
}

void TForm1::placeKeypad(bool inBand) {
    if (keypad == nullptr)
        return;
    if (scaledView != nullptr)
        scaledView->setSide(inBand ? keypad : nullptr);
    // Out of the view before the view goes.
    if (!inBand && keypad->parentWidget() != clientArea) {
        keypad->setParent(clientArea);
        keypad->setGeometry(placementOf("Keypad"));
    }
    keypad->setVisible(KeypadItem->isChecked());
}

void TForm1::keepOnScreen() {
    keptOnScreen = true;
    fitWindow();
}

void TForm1::FullScreenItemClick() {
    fitWindow();
}

void TForm1::showScaled(bool scaled) {
    if (scaled == (scaledView != nullptr))
        return;
    // The client's own focus, kept through the move: the keys go on to the answer field.
    QWidget* focus = clientArea->focusWidget();
    if (scaled) {
        takeCentralWidget();
        clientArea->setParent(nullptr);
        scaledView = new ScaledView(clientArea, rgb(0xFBB1FC), [this] { sharpenPictures(); });
        setCentralWidget(scaledView);
    } else {
        ScaledView* view = scaledView;
        scaledView = nullptr;
        takeCentralWidget();
        setCentralWidget(view->release());
        // F11 reaches the window through the view: it may be delivering that key still.
        view->deleteLater();
        sharpenPictures();
    }
    clientArea->show();
    if (focus == nullptr || !clientArea->isAncestorOf(focus))
        return;
    // Drawn scaled, the keys reach the client through the view.
    if (scaledView != nullptr)
        scaledView->setFocus();
    focus->setFocus();
}

bool TForm1::guarded(void (TForm1::*handler)()) {
    bool completed = false;
    runGuarded(this, [&] {
        recorder.reportWith([&] {
            (this->*handler)();
            completed = true;
        });
    });
    return completed;
}

// The lambda takes no arguments, so signals that carry some, such as clicked(bool), fit handlers
// that have none. With the form as context object, the connection ends when the form is destroyed.
template <typename Sender, typename Signal>
void TForm1::wire(Sender* sender, Signal signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { guarded(handler); });
}

void TForm1::wireEvents() {
    Edit1->installEventFilter(this);
    wire(BitBtn5, &QPushButton::clicked, &TForm1::BitBtn5Click);
    wire(commence, &QPushButton::clicked, &TForm1::commenceClick);
    wire(BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    wire(BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    wire(BitBtn4, &QPushButton::clicked, &TForm1::BitBtn4Click);
    wire(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    wire(ComboBox1, &QComboBox::editTextChanged, &TForm1::ComboBox1Change);
    ComboBox1->lineEdit()->installEventFilter(this);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& typed) { runGuarded(this, [&] { completeChooser(typed); }); });
    wire(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    // The voice gets ready as the series is prepared, off the start-up path: the first number
    // said comes as fast as the others.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (speech && SayNumbersItem->isChecked())
            speech->prepare();
    });
    wire(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    wire(Timer2, &QTimer::timeout, &TForm1::Timer2Timer);
    wire(Timer3, &QTimer::timeout, &TForm1::Timer3Timer);
    wire(heartbeatTimer, &QTimer::timeout, &TForm1::heartbeat);
    wire(shareTimer, &QTimer::timeout, &TForm1::shareTimerTimer);
    setBoxPresenter([window = QPointer<TForm1>(this)](QMessageBox& box) {
        return window != nullptr && window->presentBox(box);
    });
    recorder.recorded = [this](const QString& pupil, const QByteArray& written, bool ofThisSeries) {
        seriesRecorded(pupil, written, ofThisSeries);
    };
    recorder.late = [this] { shareLate(); };
    // The share's late answers are handled as the window's events are, their failures told.
    share.lateRunner = [this](const std::function<void()>& done) {
        runGuarded(this, [&] { recorder.reportWith(done); });
        if (share.idle())
            toldShareSilent = false;
    };
    wire(MenuItem5, &QAction::triggered, &TForm1::MenuItem5Click);
    wire(MenuItem6, &QAction::triggered, &TForm1::MenuItem6Click);
    connect(MenuItem4, &QAction::triggered, this, [this] {
        if (!guarded(&TForm1::MenuItem4Click) && confirmCloseUnrecorded(Unrecorded::Results))
            QApplication::quit();
    });
    wire(MenuItem2, &QAction::triggered, &TForm1::MenuItem2Click);
    wire(KeypadItem, &QAction::toggled, &TForm1::KeypadItemClick);
    wire(FullScreenItem, &QAction::toggled, &TForm1::FullScreenItemClick);
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this] { guarded(&TForm1::recordOnLeaving); });
    // A last try as the program ends, unless the pupil chose to leave without recording. A
    // failure was shown when the window closed: the pupil, gone, is not told again.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (closingUnrecorded)
            return;
        try {
            recordOnLeaving();
        } catch (const AppError&) {
        }
    });
}

void TForm1::FormCreate() {
    Toutdebut();
    generator.seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
    state.forgetPlayer();
    Shape2->move(0, 0);
    FormResize();
    if (KeypadItem->isChecked())
        KeypadItemClick();
}

void TForm1::prepareExerciseScreen() {
    // The exercise screen lies under the entry panel until "JOUER": its pictures decoded and its
    // fonts' faces loaded then cost the entry screen's first frame nothing.
    if (exercisePrepared)
        return;
    exercisePrepared = true;
    setPicture(Image1, QStringLiteral("start-ten"));
    setPicture(Image3, QStringLiteral("start-six"));
    Label1->setFont(windowFont(FontId::B));
    Label2->setFont(windowFont(FontId::C));
    Label3->setFont(windowFont(FontId::C));
    BitBtn5->setFont(windowFont(FontId::D));
    Edit1->setFont(windowFont(FontId::E));
    commence->setFont(windowFont(FontId::F));
    BitBtn2->setFont(windowFont(FontId::E));
    BitBtn3->setFont(windowFont(FontId::G));
    BitBtn4->setFont(windowFont(FontId::H));
}

namespace {
const char* const kPictureName = "picture";
}

qreal TForm1::pictureScale() const {
    return devicePixelRatioF() * (scaledView != nullptr ? scaledView->scale() : 1.0);
}

void TForm1::setPicture(QLabel* box, const QString& name) {
    box->setProperty(kPictureName, name);
    // What the picture shows, never how many: the pupil must read that.
    if (box != Image2) {
        const bool units = name.endsWith(u'u') || name == QStringLiteral("start-six");
        box->setAccessibleName(units ? QStringLiteral("Les unités")
                                     : QStringLiteral("Les dizaines"));
    }
    box->setPixmap(sharpPicture(name, pictureScale()));
}

void TForm1::sharpenPictures() {
    for (QLabel* box : {Image1, Image2, Image3}) {
        const QString name = box->property(kPictureName).toString();
        if (!name.isEmpty())
            setPicture(box, name);
    }
}

void TForm1::FormResize() {
    // The window's outer size, menu bar included: the shape reaches below the client area.
    // Scaled, the window's size is its client's, unscaled.
    if (scaledView != nullptr)
        Shape2->resize(clientArea->width(), clientArea->height() + MainMenu1->height());
    else
        Shape2->resize(width(), height());
}

void TForm1::showPlayerTitle() {
    // Qt reads "[*]" in a title as the unsaved-changes mark and hides it; a doubled one shows.
    QString title = playerTitle(state.joueur, state.niveau);
    setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::event(QEvent* event) {
    // Qt 6.4 has no event of its own for a new pixel ratio: a new screen brings one.
    if (event->type() == QEvent::ScreenChangeInternal)
        sharpenPictures();
    return QMainWindow::event(event);
}

bool TForm1::confirmCloseUnrecorded(Unrecorded what) {
    closingUnrecorded = askCloseUnrecorded(this, what);
    // Staying, the pupil keeps a series already recorded as it stood, its journal closed: its
    // clocks and answers would go on for nothing.
    if (!closingUnrecorded)
        arreterSerie();
    return closingUnrecorded;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A series, or journal lines, that could not be recorded are given up only when the pupil
    // says so.
    if (!closingUnrecorded) {
        const bool recorded = guarded(&TForm1::FormClose);
        // On a share that has not answered, what is on its way is not recorded yet.
        const bool saved = recorded && !recorder.holdsLines();
        const bool kept = saved && recorder.waitingAnswers() == 0;
        if (!kept && !confirmCloseUnrecorded(saved ? Unrecorded::Answers : Unrecorded::Results)) {
            event->ignore();
            return;
        }
    }
    releasePresence();
    QMainWindow::closeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Escape on the entry screen leaves full screen, as F11 does anywhere.
    if (event->key() == Qt::Key_Escape && FullScreenItem->isChecked() && Entree->isVisible()) {
        FullScreenItem->setChecked(false);
        return;
    }
    // The default button: Enter that no control took for itself presses "Commencer".
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && commence->isVisible() && commence->isEnabled()) {
        commence->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The keypad types only when the field takes what is typed.
    if (watched == Edit1 && event->type() == QEvent::EnabledChange && keypad)
        keypad->setTyping(Edit1->isEnabled());
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == ComboBox1->lineEdit()) {
        chooserErasing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        return false;
    }
    if (watched != Edit1)
        return QMainWindow::eventFilter(watched, event);
    bool discard = false;
    runGuarded(this, [&] { discard = Edit1KeyPress(key); });
    return discard;
}
