// SPDX-License-Identifier: GPL-3.0-or-later
#include "classwindow.h"

#include "backgroundread.h"
#include "charts.h"
#include "classdialog.h"
#include "classmodel.h"
#include "classproxy.h"
#include "classreader.h"
#include "comparisonview.h"
#include "datafolder.h"
#include "errorguard.h"
#include "errors.h"
#include "exportplace.h"
#include "groupsprint.h"
#include "groupsview.h"
#include "journal.h"
#include "levels.h"
#include "levelsetting.h"
#include "levelsview.h"
#include "paperframe.h"
#include "periodselector.h"
#include "periodtable.h"
#include "presencemarks.h"
#include "pupilpageview.h"
#include "quantitiesview.h"
#include "scoresdelegate.h"
#include "teacherwords.h"
#include "weekprint.h"
#include "worddialog.h"
#include "wording.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kNameColumnChars = 32;
const QString kBackToClass = QStringLiteral("← Toute la classe");
const QString kBackToGroup = QStringLiteral("← Le groupe");

// The pointer leads into the list given, and is null when no row has that name. It must not
// outlive the list or a change to it.
const PupilRow* rowNamed(const QList<PupilRow>& rows, const QString& name) {
    const auto found = std::ranges::find(rows, name, &PupilRow::fileName);
    return found == rows.end() ? nullptr : &*found;
}

// These five fields decide whether a reading brought news. A figure shown elsewhere that can
// change without any of them has to be added here, or the pupil's page and the quantities stay as
// they were.
bool sameFigures(const PupilRow& a, const PupilRow& b) {
    return a.fileName == b.fileName && a.played == b.played && a.remark == b.remark &&
           a.level == b.level && a.readable == b.readable;
}

// Whether a pupil's page must be read again: what its row shows changed, or the row went.
bool rowChanged(const QList<PupilRow>& before, const QList<PupilRow>& after, const QString& name) {
    const PupilRow* old = rowNamed(before, name);
    const PupilRow* now = rowNamed(after, name);
    return !old || !now || !sameFigures(*old, *now);
}

// Whether anything the class's figures are made of changed.
bool rowsChanged(const QList<PupilRow>& before, const QList<PupilRow>& after) {
    // The comparison goes in order and counts the rows, so a pupil added, removed or moved is a
    // change too.
    return !std::ranges::equal(before, after, sameFigures);
}

const QString kTitle = QStringLiteral("Constellation — suivi de la classe");

QString folderStatus(const QString& folder, const QString& dataFolder) {
    switch (folderAccess(dataFolder)) {
    case FolderAccess::Missing:
        return QStringLiteral("Pas de dossier des élèves dans %1").arg(folder);
    case FolderAccess::Unreadable:
        return QStringLiteral("Le dossier des élèves de %1 ne peut pas être lu").arg(folder);
    case FolderAccess::Listable:
        break;
    }
    return QStringLiteral("Dossier : %1").arg(folder);
}
} // namespace

// The order matters towards the end: the actions of buildMenu are used by showPage, and openFolder
// may have the rows of a small class delivered before it returns. Connections, menu and pages must
// therefore all stand before openFolder is called.
ClassWindow::ClassWindow(const QString& folder, QWidget* parent)
    : QMainWindow(parent), model(new ClassModel(this)), proxy(new ClassProxy(this)),
      view(new QTableView), filter(new QLineEdit), folderName(new QLabel),
      emptyClass(new QLabel(QStringLiteral("Aucun élève inscrit dans ce dossier."))),
      readAt(new QLabel), pages(new QStackedWidget), classPage(new QWidget),
      pupilPage(new PupilPageView), pupilScroll(new QScrollArea), progress(new QProgressBar),
      reader(new ClassReader(this)), presenceMarks(new PresenceMarks(model, this)),
      quantitiesView(new QuantitiesView), comparisonView(new ComparisonView),
      levelsView(new LevelsView), groupsView(new GroupsView), weekReader(new BackgroundRead(this)),
      periods(new PeriodSelector(QDate::currentDate())) {
    setWindowTitle(kTitle);
    resize(1100, 720);
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    // Column -1 means no sorting: the rows keep the order of the model until a header is clicked.
    view->sortByColumn(-1, Qt::AscendingOrder);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    // The view does not take ownership of a delegate; being its parent is what frees it.
    view->setItemDelegateForColumn(ClassModel::kChartColumn, new ScoresDelegate(view));
    // The chart beside the names, the remark last in the room left, elided: at 1280 px the
    // whole row is on the screen.
    view->horizontalHeader()->moveSection(ClassModel::kChartColumn, columnIndex(Column::Name) + 1);
    view->horizontalHeader()->setSectionResizeMode(columnIndex(Column::Remark),
                                                   QHeaderView::Stretch);
    view->verticalHeader()->hide();
    filter->setPlaceholderText(QStringLiteral("Chercher un élève… (Ctrl+F)"));
    filter->setClearButtonEnabled(true);
    filter->installEventFilter(this);
    connect(filter, &QLineEdit::textChanged, proxy, &ClassProxy::setSearch);
    connect(filter, &QLineEdit::returnPressed, this, &ClassWindow::openFromSearch);
    connect(view, &QTableView::activated, this, &ClassWindow::choosePupil);
    connect(view, &QTableView::clicked, this, &ClassWindow::choosePupil);
    // Connected after setModel, which gives the view a new selection model.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ClassWindow::updateLevelAction);
    folderName->setTextFormat(Qt::PlainText);
    folderName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    emptyClass->setAlignment(Qt::AlignCenter);
    pupilPage->setFocusPolicy(Qt::StrongFocus);
    emptyClass->hide();

    auto* layout = new QVBoxLayout(classPage);
    layout->addWidget(folderName);
    layout->addWidget(filter);
    layout->addWidget(view);
    layout->addWidget(emptyClass, 1);
    layout->addWidget(comparisonView);
    comparisonView->hide();
    pages->addWidget(classPage);
    // The page of the stack is the scroll area and not pupilPage itself, so tests on the current
    // page have to look for pupilScroll.
    pupilScroll->setWidget(pupilPage);
    pupilScroll->setWidgetResizable(true);
    pupilScroll->setFrameShape(QFrame::NoFrame);
    pages->addWidget(pupilScroll);
    pages->addWidget(quantitiesView);
    pages->addWidget(levelsView);
    pages->addWidget(groupsView);
    groupsView->openPupil = [this](const QString& name) { showPupil(name); };
    groupsView->onLoaded = [this] {
        if (afterGroups.isEmpty())
            return;
        statusBar()->clearMessage();
        // The list is emptied before its entries run, so one that queues another does not alter
        // the list being walked.
        for (const auto& print : std::exchange(afterGroups, {}))
            print();
    };
    quantitiesView->openPupil = [this](const QString& name) {
        showPupil(name);
        // Set after showPupil, which clears the flag and the label. When the page could not be
        // read, the quantities are still in front, shownPupil is null and the way back stays the
        // class.
        pupilFromGroup = shownPupil() != nullptr;
        backToClass->setText(pupilFromGroup ? kBackToGroup : kBackToClass);
    };
    quantitiesView->onLoaded = [this] { quantitiesLoaded(); };
    periods->onChanged = [this] {
        guarded(QStringLiteral("La période n'a pas pu être appliquée"),
                [this] { periodChanged(); });
    };
    setCentralWidget(pages);

    progress->hide();
    statusBar()->addPermanentWidget(progress);
    // Permanent: a menu's passing messages do not hide it.
    statusBar()->addPermanentWidget(readAt);
    // Sent only when a larger class is opened; the later rereadings run without showing the bar.
    connect(reader, &ClassReader::progressStarted, progress, [this](int total) {
        progress->setRange(0, total);
        progress->setValue(0);
        progress->show();
    });
    connect(reader, &ClassReader::progressed, progress, &QProgressBar::setValue);
    connect(reader, &ClassReader::read, this, &ClassWindow::showRows);
    buildMenu();
    openFolder(folder);
}

void ClassWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->addAction(QStringLiteral("Ouvrir un dossier…"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    &ClassWindow::chooseFolder);
    file->addAction(QStringLiteral("Relire le dossier"), QKeySequence(Qt::Key_F5), this,
                    &ClassWindow::reread);
    file->addAction(QStringLiteral("&Classe…"), this, &ClassWindow::askClassSettings);
    file->addAction(QStringLiteral("Chercher un élève"), QKeySequence(Qt::CTRL | Qt::Key_F), this,
                    [this] {
                        showClass();
                        filter->setFocus(Qt::ShortcutFocusReason);
                        filter->selectAll();
                    });
    file->addSeparator();
    file->addAction(QStringLiteral("Exporter en CSV…"), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                    &ClassWindow::askCsv);
    file->addAction(QStringLiteral("Exporter les quantités en CSV…"), this,
                    &ClassWindow::askQuantitiesCsv);
    exportJournalAction = file->addAction(QStringLiteral("Exporter le journal de l'élève…"), this,
                                          &ClassWindow::askJournal);
    // showPage enables this action and the pupil's actions according to the page in front.
    exportJournalAction->setEnabled(false);
    file->addAction(QStringLiteral("Imprimer…"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                    &ClassWindow::print);
    file->addAction(QStringLiteral("Exporter en PDF…"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this, &ClassWindow::askPdf);
    file->addAction(QStringLiteral("Imprimer les pages des parents…"), this,
                    &ClassWindow::printParents);
    file->addAction(QStringLiteral("Exporter les pages des &parents en PDF…"), this,
                    &ClassWindow::askParentsPdf);
    file->addAction(QStringLiteral("Imprimer les groupes…"), this, &ClassWindow::printGroups);
    file->addAction(QStringLiteral("Imprimer la semaine…"), this, &ClassWindow::printWeek);
    file->addSeparator();
    file->addAction(QStringLiteral("Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    &QWidget::close);
    // On the pupil's page and the class table's selected row.
    QMenu* pupil = menuBar()->addMenu(QStringLiteral("É&lève"));
    changeLevelAction =
        pupil->addAction(QStringLiteral("Changer de niveau…"), QKeySequence(Qt::CTRL | Qt::Key_N),
                         this, &ClassWindow::askLevel);
    changeLevelAction->setEnabled(false);
    wordAction = pupil->addAction(QStringLiteral("Mot pour les parents…"),
                                  QKeySequence(Qt::CTRL | Qt::Key_M), this, &ClassWindow::askWord);
    wordAction->setEnabled(false);
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    backToClass = bar->addAction(kBackToClass, this, &ClassWindow::showClass);
    backToClass->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                               QKeySequence(Qt::Key_Backspace)});
    backToClass->setToolTip(QStringLiteral(
        "Retour à la classe, ou au groupe d'où vient l'élève (Échap, Alt+←, Retour arrière)"));
    QAction* quantitiesAction =
        bar->addAction(QStringLiteral("Les quantités"), this, &ClassWindow::showQuantities);
    quantitiesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    quantitiesAction->setToolTip(QStringLiteral("La classe par quantité (Ctrl+G)"));
    QAction* levelsAction =
        bar->addAction(QStringLiteral("Les niveaux"), this, &ClassWindow::showLevels);
    levelsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    levelsAction->setToolTip(QStringLiteral("Les élèves par niveau (Ctrl+L)"));
    QAction* groupsAction =
        bar->addAction(QStringLiteral("Les groupes"), this, &ClassWindow::showGroups);
    groupsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    groupsAction->setToolTip(
        QStringLiteral("Les groupes pour les prochaines séances de soutien (Ctrl+Maj+G)"));
    bar->addSeparator();
    bar->addWidget(periods);
    // This action stands in no menu; adding it to the window is what makes its shortcut work.
    auto* toPeriods = new QAction(this);
    toPeriods->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(toPeriods, &QAction::triggered, periods, qOverload<>(&QWidget::setFocus));
    addAction(toPeriods);
}

// Refused as a whole during a reading, because the reader would refuse too and the window would
// then name one folder while showing the rows of another.
void ClassWindow::openFolder(const QString& folder) {
    if (reader->loading())
        return;
    elevesFolder = elevesFolderFor(folder);
    filter->clear();
    showClass();
    const QString dataFolder = dataFolderOf(elevesFolder);
    presenceMarks->watch(dataFolder);
    classSettings = readClassSettings(classSettingsPath(dataFolder));
    folderName->setText(folderStatus(elevesFolder, dataFolder));
    // With no earlier rows, the first reading that brings a pupil counts as a change and has the
    // quantities read again.
    readRows.clear();
    quantitiesView->forget();
    rereadQuantities();
    // Comes last: for a small class showRows runs inside this call and relies on the folder and
    // the periods being set.
    reader->open(dataFolder);
}

void ClassWindow::reread() {
    reader->reread();
}

bool ClassWindow::loading() const {
    return reader->loading();
}

// Runs at the end of every reading, also when nothing changed. The comparisons with the former
// rows decide what is read again, so the half-minute rereading does not reload the pupil's page or
// the quantities for nothing.
void ClassWindow::showRows(const QList<PupilRow>& rows) {
    progress->hide();
    const PupilDetail* pupil = shownPupil();
    // Both comparisons need the former rows, so they are made before readRows is replaced.
    const bool pupilChanged = pupil && rowChanged(readRows, rows, pupil->name);
    // The first rows too: the quantities may have been read while they were, from older files.
    const bool changed = rowsChanged(readRows, rows);
    readRows = rows;
    showPeriod();
    if (pupilChanged)
        guarded(QStringLiteral("La page de l'élève n'a pas pu être relue"), [&] {
            // The new detail is complete before setDetail replaces the one that pupil points into;
            // pupil's fields are not to be relied on afterwards.
            pupilPage->setDetail(
                pupilDetailIn(dataFolderOf(elevesFolder), pupil->name, periods->period()));
        });
    if (changed) {
        quantitiesView->forget();
        rereadQuantities();
    }
    readAt->setText(
        QStringLiteral("Lu à %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
}

// Everything shown for a period is derived again from readRows, which keeps the rows as read.
// Changing the period therefore needs no new reading of the class table, and going back to a
// longer period loses nothing.
void ClassWindow::showPeriod() {
    const bool first = model->rows().isEmpty();
    // Taken before the rows are replaced, so that the same pupil can be selected again by name
    // below.
    const QString selected = selectedName();
    const QDate today = QDate::currentDate();
    // Recent play is worked out on the rows as read, before the period cuts them, so it does not
    // depend on the period chosen.
    model->setRows(rowsInPeriod(withRecentPlay(readRows, today), periods->period()), today);
    levelsView->setRows(model->rows());
    const std::optional<Period> earlier = periods->comparedWith();
    comparisonView->setVisible(earlier.has_value());
    // The comparison gets the rows as read, since those of the model are already cut to the period
    // shown.
    if (earlier)
        comparisonView->showPeriods(readRows, *earlier, periods->period());
    // Only when the table was empty before: later readings leave the widths the teacher has set.
    if (first) {
        view->resizeColumnsToContents();
        // A very long name is elided, whole in its tooltip, never wider than the window.
        const int widest = view->fontMetrics().averageCharWidth() * kNameColumnChars;
        const int name = columnIndex(Column::Name);
        view->setColumnWidth(name, std::min(view->columnWidth(name), widest));
    }
    // Six pixels for each recent score, or the width of the header if that is more. Set each time,
    // unlike the other columns.
    view->setColumnWidth(ClassModel::kChartColumn,
                         std::max(6 * kRecentScores, view->horizontalHeader()->sectionSizeHint(
                                                         ClassModel::kChartColumn)));
    selectPupil(selected);
    // Asked of the model and not of the proxy: a search that matches nobody leaves an empty table,
    // without the message that the class has no pupils.
    const bool empty = model->rows().isEmpty();
    view->setVisible(!empty);
    emptyClass->setVisible(empty);
}

void ClassWindow::periodChanged() {
    showPeriod();
    rereadQuantities();
    if (const PupilDetail* pupil = shownPupil())
        showPupil(QString(pupil->name));
}

// Marks both pages as out of date, but loads only the one in front. The other is loaded when it is
// next opened, so changing the period several times on the class page costs no reading of the
// quantities.
void ClassWindow::rereadQuantities() {
    quantitiesRead = false;
    groupsRead = false;
    if (pages->currentWidget() == quantitiesView)
        showQuantities();
    if (pages->currentWidget() == groupsView)
        showGroups();
}

// This is the text shown in the first column, which selectPupil compares with; levelPupil gives
// the file name instead.
QString ClassWindow::selectedName() const {
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

void ClassWindow::selectPupil(const QString& name) {
    if (name.isEmpty())
        return;
    // Walks the rows as shown, so a pupil hidden by the search is not found and the selection
    // stays as it is.
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (index.data().toString() == name) {
            view->setCurrentIndex(index);
            view->scrollTo(index);
            return;
        }
    }
}

// A selected row wins; without one, Enter opens a pupil only when the search leaves exactly one.
// With three matches and no selection nothing happens, as the choice would be arbitrary.
void ClassWindow::openFromSearch() {
    const QString selected = selectedName();
    if (!selected.isEmpty() && proxy->rowCount() > 0) {
        choosePupil(view->selectionModel()->selectedRows().first());
    } else if (proxy->rowCount() == 1) {
        choosePupil(proxy->index(0, 0));
    }
}

bool ClassWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != filter || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Escape is also a shortcut of the way back, but showPage disables that action on the class
    // page, so the key reaches the search field. With an empty field it is passed on.
    if (key == Qt::Key_Escape && !filter->text().isEmpty()) {
        filter->clear();
        return true;
    }
    if (key == Qt::Key_Down && proxy->rowCount() > 0) {
        // A row already selected is kept; otherwise the first one shown is taken, so that the
        // arrows and Enter have a row to start from.
        if (!view->selectionModel()->hasSelection())
            view->setCurrentIndex(proxy->index(0, 0));
        view->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// A failure ends in a message and the call returns normally, so callers are not told of it. What
// the handler did before failing stays done; handlers therefore read or write first and change the
// window afterwards.
void ClassWindow::guarded(const QString& what, const std::function<void()>& handler) {
    runGuarded(handler, [&](const AppError& error) {
        QMessageBox box(QMessageBox::Warning, kTitle,
                        what + QStringLiteral(" : ") + faultText(error) + u'.', QMessageBox::Ok,
                        this);
        // The text may hold names and paths, which must not be read as rich text when they contain
        // markup characters.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

void ClassWindow::writeExport(const QString& path, const QString& what,
                              const std::function<void()>& write) {
    // The place is checked before write is called, so a refused export has not touched the file.
    if (landsInPupilsFolder(path, elevesFolder)) {
        QMessageBox box(QMessageBox::Warning, kTitle, kNotInPupilsFolder, QMessageBox::Ok, this);
        box.exec();
        return;
    }
    guarded(what, write);
}

// The way back is reset to the class first; a caller coming from a group sets it again afterwards.
// If the reading fails, the page in front stays there.
void ClassWindow::showPupil(const QString& name) {
    pupilFromGroup = false;
    backToClass->setText(kBackToClass);
    guarded(QStringLiteral("La page de l'élève n'a pas pu être lue"), [&] {
        const QString dataFolder = dataFolderOf(elevesFolder);
        PupilDetail detail = pupilDetailIn(dataFolder, name, periods->period());
        // A pupil without an entry gets an empty word.
        detail.teacherWord = readLastWords(teacherWordsPath(dataFolder)).value(name);
        // The detail is set before the page is shown, because showPage reads the pupil's name back
        // through levelPupil. After the move, only the page's own copy may be used.
        pupilPage->setDetail(std::move(detail));
        showPage(pupilPage, name, pupilPage->detail().hasJournal);
        pupilPage->setFocus();
    });
}

void ClassWindow::showClass() {
    // A pupil opened from a quantity's group goes back to that group.
    if (pupilFromGroup && shownPupil()) {
        // Cleared before the quantities are shown, so the next step back leads on to the class:
        // from a pupil to the group, then from the group to the table.
        pupilFromGroup = false;
        backToClass->setText(kBackToClass);
        showQuantities();
        return;
    }
    // Asked before the page changes, since shownPupil is null once the class is in front. The name
    // lets the table select the pupil just left; coming from another page, the selection is not
    // touched.
    const PupilDetail* left = shownPupil();
    const QString name = left ? left->name : QString();
    showPage(classPage);
    if (!name.isEmpty()) {
        selectPupil(name);
        view->setFocus();
    }
}

void ClassWindow::showQuantities() {
    // Loaded only when out of date, so coming back to the page is immediate. The flag says that a
    // load was asked for, not that it has ended; onLoaded tells the end.
    if (!quantitiesRead)
        quantitiesView->load(dataFolderOf(elevesFolder), periods->period(),
                             periods->comparedWith());
    quantitiesRead = true;
    showPage(quantitiesView, QStringLiteral("Les quantités"));
    quantitiesView->grid()->setFocus();
}

void ClassWindow::showLevels() {
    // Nothing to load here: showPeriod hands this page its rows whenever they change.
    showPage(levelsView, QStringLiteral("Les niveaux"));
}

// All page changes go through here, so that the title and the actions match the page in front. A
// caller that leaves out withJournal disables the export of the journal.
void ClassWindow::showPage(QWidget* page, const QString& subtitle, bool withJournal) {
    pages->setCurrentWidget(page == pupilPage ? pupilScroll : page);
    backToClass->setEnabled(page != classPage);
    exportJournalAction->setEnabled(withJournal);
    // Must follow setCurrentWidget, because levelPupil looks at the current page.
    updateLevelAction();
    wordAction->setEnabled(page == pupilPage);
    setWindowTitle(subtitle.isEmpty() ? kTitle : kTitle + QStringLiteral(" — ") + subtitle);
}

void ClassWindow::showGroups() {
    // Follows the same rule as the quantities: rereadQuantities clears the flag, and the next
    // visit loads.
    if (!groupsRead)
        groupsView->load(dataFolderOf(elevesFolder), periods->period());
    groupsRead = true;
    showPage(groupsView, QStringLiteral("Les groupes"));
    groupsView->list()->setFocus();
}

// The pupil whose page is open comes first, then the row selected in the class table. On the other
// pages the answer is empty, even if a row is still selected behind them, so a level cannot be
// changed for a pupil out of sight.
QString ClassWindow::levelPupil() const {
    if (const PupilDetail* pupil = shownPupil())
        return pupil->name;
    if (pages->currentWidget() != classPage)
        return {};
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    // The row number of the view counts sorted and filtered rows, so it must be mapped before it
    // is used on the model's list: the first row shown may be the thirteenth of the model.
    return rows.isEmpty() ? QString()
                          : model->rows().at(proxy->mapToSource(rows.first()).row()).fileName;
}

void ClassWindow::updateLevelAction() {
    changeLevelAction->setEnabled(!levelPupil().isEmpty());
}

void ClassWindow::tell(QMessageBox::Icon icon, const QString& text) {
    // Puts a capital on the first letter; an empty text stays empty.
    QMessageBox box(icon, kTitle, text.left(1).toUpper() + text.mid(1), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ClassWindow::askLevel() {
    const QString name = levelPupil();
    if (name.isEmpty())
        return;
    // Before a level is chosen for nothing.
    const QString playing =
        playingRefusal(dataFolderOf(elevesFolder), name, QDateTime::currentDateTime());
    if (!playing.isEmpty()) {
        tell(QMessageBox::Warning, playing);
        return;
    }
    const PupilRow* row = rowNamed(model->rows(), name);
    // The open page gives the level, else the row, else 1.
    const int current = shownPupil() ? shownPupil()->level : row ? row->level : 1;
    bool chosen = false;
    const int level =
        QInputDialog::getInt(this, QStringLiteral("Changer de niveau"),
                             QStringLiteral("Niveau de la prochaine série de %1 :").arg(name),
                             std::clamp(current, 1, kTopLevel), 1, kTopLevel, 1, &chosen);
    if (chosen)
        changeShownLevel(level);
}

void ClassWindow::changeShownLevel(int level) {
    // The name is a copy, so it stays good while the question is open, even if a reading ends
    // meanwhile and replaces the page's detail.
    const QString name = levelPupil();
    if (name.isEmpty())
        return;
    QMessageBox question(QMessageBox::Question, kTitle, levelQuestion(name, level),
                         QMessageBox::NoButton, this);
    question.setTextFormat(Qt::PlainText);
    QPushButton* change =
        question.addButton(QStringLiteral("&Changer le niveau"), QMessageBox::AcceptRole);
    question.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    question.setDefaultButton(change);
    question.exec();
    // Closing the box or pressing Escape counts as the other button, so nothing is written.
    if (question.clickedButton() != change)
        return;
    const LevelChange done =
        changeLevel(dataFolderOf(elevesFolder), name, level, QDateTime::currentDateTime());
    if (done.written) {
        if (shownPupil())
            showPupil(name);
        // Asked for at once, so the table does not wait for the watcher and its second of
        // settling.
        reread();
    }
    // Looked at whether or not the level was written, and a problem takes precedence over the note
    // that nothing changed.
    if (!done.problem.isEmpty())
        tell(QMessageBox::Warning, done.problem);
    else if (!done.unchanged.isEmpty())
        tell(QMessageBox::Information, done.unchanged);
}

void ClassWindow::askClassSettings() {
    ClassDialog dialog(classSettings, this);
    if (dialog.exec() == QDialog::Accepted)
        setClassSettings(dialog.settings());
}

void ClassWindow::setClassSettings(const ClassSettings& settings) {
    guarded(QStringLiteral("La classe n'a pas pu être enregistrée"), [&] {
        // Written first: if that fails, the settings in memory stay those of the file. They are
        // replaced before the message, as headingName reads them.
        writeClassSettings(classSettingsPath(dataFolderOf(elevesFolder)), settings);
        classSettings = settings;
        statusBar()->showMessage(QStringLiteral("En tête des pages imprimées : ") + headingName(),
                                 kStatusMs);
    });
}

QString ClassWindow::headingName() const {
    return classLabel(elevesFolder, classSettings);
}

void ClassWindow::askWord() {
    const PupilDetail* pupil = shownPupil();
    if (!pupil)
        return;
    WordDialog dialog(pupil->name, pupil->teacherWord, this);
    // setShownWord looks the pupil up again instead of using this pointer, since the page's detail
    // may be replaced while the dialog is open.
    if (dialog.exec() == QDialog::Accepted)
        setShownWord(dialog.text());
}

void ClassWindow::setShownWord(const QString& text) {
    const PupilDetail* pupil = shownPupil();
    if (!pupil)
        return;
    // Copied because showPupil replaces the detail that pupil points into.
    const QString name = pupil->name;
    guarded(QStringLiteral("Le mot n'a pas pu être enregistré"), [&] {
        const JournalStamp now = JournalStamp::fromDateTime(
            QDate::currentDate(), QTime::currentTime().hour(), QTime::currentTime().minute(),
            QTime::currentTime().second());
        appendTeacherWord(teacherWordsPath(dataFolderOf(elevesFolder)), {now, name, text});
        // The page is read again from the files, so it shows the word as saved; if the writing
        // fails, this line is not reached.
        showPupil(name);
    });
}

// Null unless the pupil's page is in front, although the page keeps its last detail when hidden.
// The pointer leads into the page, and its contents change with the next setDetail.
const PupilDetail* ClassWindow::shownPupil() const {
    return pages->currentWidget() == pupilScroll ? &pupilPage->detail() : nullptr;
}

void ClassWindow::choosePupil(const QModelIndex& index) {
    const PupilRow& row = model->rows().at(proxy->mapToSource(index).row());
    // A row without a file name has no page to open.
    if (!row.fileName.isEmpty())
        showPupil(row.fileName);
}

void ClassWindow::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choisir le dossier Eleves"), elevesFolder);
    // The choice is empty when the dialog is cancelled.
    if (!folder.isEmpty())
        guarded(QStringLiteral("Le dossier n'a pas pu être lu"), [&] { openFolder(folder); });
}

// The rows in the order and with the search of the table on the screen, so what is made from them
// matches what the teacher sees.
QList<PupilRow> ClassWindow::shownRows() const {
    QList<PupilRow> rows;
    for (int row = 0; row < proxy->rowCount(); ++row)
        rows.append(model->rows().at(proxy->mapToSource(proxy->index(row, 0)).row()));
    return rows;
}

bool ClassWindow::quantitiesShown() const {
    return pages->currentWidget() == quantitiesView;
}
