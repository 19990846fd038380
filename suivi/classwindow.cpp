#include "classwindow.h"
#include "wording.h"

#include "charts.h"
#include "classmodel.h"
#include "classprint.h"
#include "classproxy.h"
#include "classquantities.h"
#include "comparisonview.h"
#include "datafolder.h"
#include "errorguard.h"
#include "errors.h"
#include "journal.h"
#include "levelsview.h"
#include "pages.h"
#include "parentpages.h"
#include "parentwording.h"
#include "pdffile.h"
#include "periodselector.h"
#include "periodtable.h"
#include "presencemarks.h"
#include "pupilpageview.h"
#include "pupilprint.h"
#include "quantitiesprint.h"
#include "quantitiesview.h"
#include "regularfile.h"
#include "resultsfile.h"
#include "scoresdelegate.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Up to this many pupils the table is read before the first frame; a larger class is read
// behind a progress bar.
constexpr int kReadAtOnce = 60;
constexpr int kProgressPollMs = 50;
constexpr int kSettleMs = 1000;
constexpr int kCatchUpMs = 30000;
const QByteArray kByteOrderMark = "\xef\xbb\xbf";
constexpr int kStatusMs = 10000; // a word in the status bar, then gone
const QString kBackToClass = QStringLiteral("← Toute la classe");
const QString kBackToGroup = QStringLiteral("← Le groupe");

const PupilRow* rowNamed(const QList<PupilRow>& rows, const QString& name) {
    const auto found = std::ranges::find(rows, name, &PupilRow::fileName);
    return found == rows.end() ? nullptr : &*found;
}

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

struct ClassWindow::Loader {
    std::atomic<int> done = 0;
    std::atomic<bool> stop = false; // the window goes: the rows left are not read
    int total = 0;
    QList<PupilRow> rows;
    RowCache cache;
    std::unique_ptr<QThread> thread;
};

ClassWindow::ClassWindow(const QString& folder, QWidget* parent)
    : QMainWindow(parent), model(new ClassModel(this)), proxy(new ClassProxy(this)),
      view(new QTableView), filter(new QLineEdit), folderName(new QLabel),
      emptyClass(new QLabel(QStringLiteral("Aucun élève inscrit dans ce dossier."))),
      readAt(new QLabel), pages(new QStackedWidget), pupilPage(new PupilPageView),
      progress(new QProgressBar), progressTimer(new QTimer(this)),
      watcher(new QFileSystemWatcher(this)), settle(new QTimer(this)), catchUp(new QTimer(this)),
      presenceMarks(new PresenceMarks(model, this)), quantitiesView(new QuantitiesView),
      comparisonView(new ComparisonView), levelsView(new LevelsView),
      periods(new PeriodSelector(QDate::currentDate())) {
    setWindowTitle(kTitle);
    resize(1100, 720);
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    view->sortByColumn(-1, Qt::AscendingOrder);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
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
    folderName->setTextFormat(Qt::PlainText);
    folderName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    emptyClass->setAlignment(Qt::AlignCenter);
    pupilPage->setFocusPolicy(Qt::StrongFocus);
    emptyClass->hide();

    auto* classPage = new QWidget;
    auto* layout = new QVBoxLayout(classPage);
    layout->addWidget(folderName);
    layout->addWidget(filter);
    layout->addWidget(view);
    layout->addWidget(emptyClass, 1);
    layout->addWidget(comparisonView);
    comparisonView->hide();
    pages->addWidget(classPage);
    pages->addWidget(pupilPage);
    pages->addWidget(quantitiesView);
    pages->addWidget(levelsView);
    quantitiesView->openPupil = [this](const QString& name) {
        showPupil(name);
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
    progressTimer->setInterval(kProgressPollMs);
    connect(progressTimer, &QTimer::timeout, this, &ClassWindow::pollLoading);
    settle->setSingleShot(true);
    settle->setInterval(kSettleMs);
    connect(settle, &QTimer::timeout, this, &ClassWindow::reread);
    // Not restarted by each change: a busy class would put the reading off for ever.
    const auto changed = [this] {
        if (!settle->isActive())
            settle->start();
    };
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, changed);
    catchUp->setInterval(kCatchUpMs);
    connect(catchUp, &QTimer::timeout, this, &ClassWindow::reread);
    catchUp->start();
    buildMenu();
    openFolder(folder);
}

ClassWindow::~ClassWindow() {
    if (loader) {
        loader->stop = true;
        loader->thread->wait();
    }
}

void ClassWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->addAction(QStringLiteral("Ouvrir un dossier…"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    &ClassWindow::chooseFolder);
    file->addAction(QStringLiteral("Relire le dossier"), QKeySequence(Qt::Key_F5), this,
                    &ClassWindow::reread);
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
    exportJournalAction->setEnabled(false);
    file->addAction(QStringLiteral("Imprimer…"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                    &ClassWindow::print);
    file->addAction(QStringLiteral("Exporter en PDF…"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this, &ClassWindow::askPdf);
    file->addAction(QStringLiteral("Imprimer les pages des parents…"), this,
                    &ClassWindow::printParents);
    file->addAction(QStringLiteral("Exporter les pages des parents en PDF…"), this,
                    &ClassWindow::askParentsPdf);
    file->addSeparator();
    file->addAction(QStringLiteral("Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    &QWidget::close);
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
    bar->addSeparator();
    bar->addWidget(periods);
    auto* toPeriods = new QAction(this);
    toPeriods->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(toPeriods, &QAction::triggered, periods, qOverload<>(&QWidget::setFocus));
    addAction(toPeriods);
}

void ClassWindow::openFolder(const QString& folder) {
    if (loader)
        return;
    elevesFolder = elevesFolderFor(folder);
    cache.clear();
    filter->clear();
    showClass();
    const QString dataFolder = dataFolderOf(elevesFolder);
    presenceMarks->watch(dataFolder);
    folderName->setText(folderStatus(elevesFolder, dataFolder));
    if (!watcher->files().isEmpty())
        watcher->removePaths(watcher->files());
    if (!watcher->directories().isEmpty())
        watcher->removePaths(watcher->directories());
    readRows.clear();
    quantitiesView->forget();
    rereadQuantities();
    const int total = classSize(dataFolder);
    if (total <= kReadAtOnce) {
        showRows(classTable(dataFolder, nullptr, &cache));
        return;
    }
    startReading(true);
    progress->setRange(0, total);
    loader->total = total;
}

void ClassWindow::reread() {
    if (loader) {
        rereadPending = true;
        return;
    }
    startReading(false);
}

void ClassWindow::startReading(bool withProgress) {
    loader = std::make_unique<Loader>();
    loader->cache = cache;
    loader->thread.reset(QThread::create([this, dataFolder = dataFolderOf(elevesFolder)] {
        loader->rows = classTable(dataFolder, &loader->done, &loader->cache, &loader->stop);
    }));
    connect(loader->thread.get(), &QThread::finished, this, &ClassWindow::finishLoading);
    if (withProgress) {
        progress->setValue(0);
        progress->show();
        progressTimer->start();
    }
    loader->thread->start();
}

void ClassWindow::pollLoading() {
    if (loader)
        progress->setValue(std::min(loader->done.load(), loader->total));
}

void ClassWindow::finishLoading() {
    progressTimer->stop();
    progress->hide();
    loader->thread->wait();
    QList<PupilRow> rows = std::move(loader->rows);
    cache = std::move(loader->cache);
    loader.reset();
    showRows(std::move(rows));
    if (std::exchange(rereadPending, false))
        reread();
}

void ClassWindow::showRows(QList<PupilRow> rows) {
    const PupilDetail* pupil = shownPupil();
    const bool pupilChanged = pupil && rowChanged(readRows, rows, pupil->name);
    const bool first = readRows.isEmpty();
    const bool changed = !first && rowsChanged(readRows, rows);
    readRows = std::move(rows);
    showPeriod();
    if (pupilChanged)
        guarded(QStringLiteral("La page de l'élève n'a pas pu être relue"), [&] {
            pupilPage->setDetail(
                pupilDetailIn(dataFolderOf(elevesFolder), pupil->name, periods->period()));
        });
    if (changed) {
        quantitiesView->forget();
        rereadQuantities();
    }
    watchFiles();
    readAt->setText(
        QStringLiteral("Lu à %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
}

void ClassWindow::showPeriod() {
    const bool first = model->rows().isEmpty();
    const QString selected = selectedName();
    model->setRows(rowsInPeriod(readRows, periods->period()), QDate::currentDate());
    levelsView->setRows(model->rows());
    const std::optional<Period> earlier = periods->comparedWith();
    comparisonView->setVisible(earlier.has_value());
    if (earlier)
        comparisonView->showPeriods(readRows, *earlier, periods->period());
    if (first)
        view->resizeColumnsToContents();
    view->setColumnWidth(ClassModel::kChartColumn, 6 * kRecentScores);
    selectPupil(selected);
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

void ClassWindow::rereadQuantities() {
    quantitiesRead = false;
    if (pages->currentWidget() == quantitiesView)
        showQuantities();
}

void ClassWindow::watchFiles() {
    // A series ends with the results file replaced and the journal grown; a series without a
    // right answer grows the journal only.
    const QString dataFolder = dataFolderOf(elevesFolder);
    QStringList paths{dataFolder, journalFolder(dataFolder)};
    for (const PupilRow& row : model->rows()) {
        if (!row.fileName.isEmpty())
            paths << dataFolder + row.fileName << journalPath(dataFolder, row.fileName);
    }
    const QStringList watched = watcher->files() + watcher->directories();
    QStringList added;
    for (const QString& path : std::as_const(paths)) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            added.append(path);
    }
    if (!added.isEmpty())
        watcher->addPaths(added);
}

QString ClassWindow::selectedName() const {
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

void ClassWindow::selectPupil(const QString& name) {
    if (name.isEmpty())
        return;
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (index.data().toString() == name) {
            view->setCurrentIndex(index);
            view->scrollTo(index);
            return;
        }
    }
}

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
    if (key == Qt::Key_Escape && !filter->text().isEmpty()) {
        filter->clear();
        return true;
    }
    if (key == Qt::Key_Down && proxy->rowCount() > 0) {
        if (!view->selectionModel()->hasSelection())
            view->setCurrentIndex(proxy->index(0, 0));
        view->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void ClassWindow::guarded(const QString& what, const std::function<void()>& handler) {
    runGuarded(handler, [&](const AppError& error) {
        QMessageBox box(QMessageBox::Warning, kTitle,
                        what + QStringLiteral(" : ") + faultText(error) + u'.', QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

void ClassWindow::showPupil(const QString& name) {
    pupilFromGroup = false;
    backToClass->setText(kBackToClass);
    guarded(QStringLiteral("La page de l'élève n'a pas pu être lue"), [&] {
        pupilPage->setDetail(pupilDetailIn(dataFolderOf(elevesFolder), name, periods->period()));
        pages->setCurrentWidget(pupilPage);
        pupilPage->setFocus();
        backToClass->setEnabled(true);
        exportJournalAction->setEnabled(pupilPage->detail().hasJournal);
        setWindowTitle(kTitle + QStringLiteral(" — ") + name);
    });
}

void ClassWindow::showClass() {
    // A pupil opened from a quantity's group goes back to that group.
    if (pupilFromGroup && shownPupil()) {
        pupilFromGroup = false;
        backToClass->setText(kBackToClass);
        showQuantities();
        return;
    }
    const PupilDetail* left = shownPupil();
    const QString name = left ? left->name : QString();
    pages->setCurrentIndex(0);
    backToClass->setEnabled(false);
    exportJournalAction->setEnabled(false);
    setWindowTitle(kTitle);
    if (!name.isEmpty()) {
        selectPupil(name);
        view->setFocus();
    }
}

void ClassWindow::showQuantities() {
    if (!quantitiesRead)
        quantitiesView->load(dataFolderOf(elevesFolder), periods->period(),
                             periods->comparedWith());
    quantitiesRead = true;
    pages->setCurrentWidget(quantitiesView);
    backToClass->setEnabled(true);
    exportJournalAction->setEnabled(false);
    setWindowTitle(kTitle + QStringLiteral(" — Les quantités"));
    quantitiesView->grid()->setFocus();
}

void ClassWindow::showLevels() {
    pages->setCurrentWidget(levelsView);
    backToClass->setEnabled(true);
    exportJournalAction->setEnabled(false);
    setWindowTitle(kTitle + QStringLiteral(" — Les niveaux"));
}

const PupilDetail* ClassWindow::shownPupil() const {
    return pages->currentWidget() == pupilPage ? &pupilPage->detail() : nullptr;
}

void ClassWindow::choosePupil(const QModelIndex& index) {
    const PupilRow& row = model->rows().at(proxy->mapToSource(index).row());
    if (!row.fileName.isEmpty())
        showPupil(row.fileName);
}

void ClassWindow::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choisir le dossier Eleves"), elevesFolder);
    if (!folder.isEmpty())
        guarded(QStringLiteral("Le dossier n'a pas pu être lu"), [&] { openFolder(folder); });
}

void ClassWindow::exportCsv(const QString& path) {
    // The rows as the screen shows them: searched and sorted.
    QList<PupilRow> shown;
    for (int row = 0; row < proxy->rowCount(); ++row)
        shown.append(model->rows().at(proxy->mapToSource(proxy->index(row, 0)).row()));
    guarded(QStringLiteral("Le fichier n'a pas pu être enregistré"),
            [&] { writeWhole(path, kByteOrderMark + classCsv(shown)); });
}

void ClassWindow::exportQuantitiesCsv(const QString& path) {
    guarded(QStringLiteral("Le fichier n'a pas pu être enregistré"), [&] {
        // The figures on screen when they are there: a school's journals take seconds to read.
        const bool shown = quantitiesRead && !quantitiesView->loading();
        const ClassQuantities quantities =
            shown ? quantitiesView->quantities()
                  : readClassQuantities(dataFolderOf(elevesFolder), periods->period());
        writeWhole(path, kByteOrderMark + quantitiesCsv(quantities));
    });
}

void ClassWindow::exportJournal(const QString& path) {
    guarded(QStringLiteral("Le journal n'a pas pu être exporté"), [&] {
        const PupilDetail* pupil = shownPupil();
        if (!pupil)
            return;
        writeWhole(path, readExistingFile(journalPath(dataFolderOf(elevesFolder), pupil->name)));
    });
}

QList<PupilRow> ClassWindow::shownRows() const {
    QList<PupilRow> rows;
    for (int row = 0; row < proxy->rowCount(); ++row)
        rows.append(model->rows().at(proxy->mapToSource(proxy->index(row, 0)).row()));
    return rows;
}

bool ClassWindow::quantitiesShown() const {
    return pages->currentWidget() == quantitiesView;
}

bool ClassWindow::printLater(const std::function<void()>& print) {
    if (!quantitiesShown() || !quantitiesView->loading())
        return false;
    afterQuantities = print;
    statusBar()->showMessage(
        QStringLiteral("Les quantités sont encore en lecture : l'impression suivra."));
    return true;
}

void ClassWindow::quantitiesLoaded() {
    const std::function<void()> print = std::exchange(afterQuantities, nullptr);
    if (!print)
        return;
    if (!quantitiesShown()) {
        statusBar()->showMessage(
            QStringLiteral("Impression des quantités abandonnée : la grille n'est plus affichée."),
            kStatusMs);
        return;
    }
    statusBar()->clearMessage();
    print();
}

void ClassWindow::printQuantities(QPagedPaintDevice& device) const {
    const PaperHeading heading{periodLabel(classLabel(elevesFolder), quantitiesView->period()),
                               QDate::currentDate()};
    std::optional<EarlierQuantities> earlier;
    if (const ClassQuantities* before = quantitiesView->earlier())
        earlier.emplace(*before, *quantitiesView->earlierPeriod());
    printClassQuantities(device, quantitiesView->quantities(), heading,
                         earlier ? &*earlier : nullptr);
}

void ClassWindow::printShown(QPagedPaintDevice& device) const {
    const PaperHeading heading{periodLabel(classLabel(elevesFolder), periods->period()),
                               QDate::currentDate()};
    if (const PupilDetail* pupil = shownPupil())
        printPupilPage(device, *pupil, heading);
    else if (quantitiesShown())
        printQuantities(device);
    else
        printClassTable(device, shownRows(), heading);
}

QString ClassWindow::shownTitle() const {
    if (const PupilDetail* pupil = shownPupil())
        return pupil->name;
    return quantitiesShown() ? quantitiesTitle(classLabel(elevesFolder)) : classLabel(elevesFolder);
}

void ClassWindow::exportPdf(const QString& path) {
    guarded(QStringLiteral("Le PDF n'a pas pu être enregistré"), [&] {
        if (!printLater([this, path] { exportPdf(path); }))
            writePdf(path, shownTitle(), [&](QPagedPaintDevice& device) { printShown(device); });
    });
}

// Every shown pupil's detail; none, with a word in the status bar, when nobody has played.
QList<PupilDetail> ClassWindow::parentPupilsShown() {
    QList<PupilDetail> pupils =
        parentPupils(dataFolderOf(elevesFolder), shownRows(), periods->period());
    if (std::ranges::none_of(pupils, hasPlayed)) {
        statusBar()->showMessage(
            QStringLiteral(
                "Aucun élève du tableau n'a encore joué : pas de page pour les parents."),
            kStatusMs);
        return {};
    }
    return pupils;
}

void ClassWindow::printParentsOn(QPagedPaintDevice& device, const QList<PupilDetail>& pupils) {
    const QStringList leftOut = printParentPages(
        device, pupils,
        {periodLabel(classLabel(elevesFolder), periods->period()), QDate::currentDate()});
    statusBar()->showMessage(leftOutNote(leftOut), kStatusMs);
}

void ClassWindow::exportParentsPdf(const QString& path) {
    guarded(QStringLiteral("Le PDF n'a pas pu être enregistré"), [&] {
        const QList<PupilDetail> pupils = parentPupilsShown();
        if (pupils.isEmpty())
            return;
        writePdf(path, QStringLiteral("Pages des parents — ") + classLabel(elevesFolder),
                 [&](QPagedPaintDevice& device) { printParentsOn(device, pupils); });
    });
}

void ClassWindow::askParentsPdf() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les pages des parents en PDF"),
                                     QStringLiteral("parents.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        exportParentsPdf(path);
}

void ClassWindow::printParents() {
    guarded(QStringLiteral("L'impression a échoué"), [&] {
        const QList<PupilDetail> pupils = parentPupilsShown();
        if (pupils.isEmpty())
            return;
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            printParentsOn(printer, pupils);
    });
}

void ClassWindow::askCsv() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en CSV"),
                                     QStringLiteral("classe.csv"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

void ClassWindow::askQuantitiesCsv() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter les quantités en CSV"), QStringLiteral("quantites.csv"),
        QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        exportQuantitiesCsv(path);
}

void ClassWindow::askJournal() {
    const PupilDetail* pupil = shownPupil();
    if (!pupil || !pupil->hasJournal) {
        statusBar()->showMessage(pupil ? QStringLiteral("Cet élève n'a pas encore de journal.")
                                       : QStringLiteral("Choisissez d'abord un élève."),
                                 kStatusMs);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter le journal de l'élève"),
        pupil->name + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        exportJournal(path);
}

void ClassWindow::askPdf() {
    const QString suggested = shownPupil()        ? shownPupil()->name + QStringLiteral(".pdf")
                              : quantitiesShown() ? QStringLiteral("quantites.pdf")
                                                  : QStringLiteral("classe.pdf");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en PDF"),
                                                      suggested, QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

void ClassWindow::print() {
    guarded(QStringLiteral("L'impression a échoué"), [&] {
        if (printLater([this] { print(); }))
            return;
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        printShown(printer);
    });
}
