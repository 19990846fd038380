#include "suivi/classwindow.h"

#include "app/errorguard.h"
#include "core/classquantities.h"
#include "core/errors.h"
#include "core/journal.h"
#include "core/periodtable.h"
#include "suivi/charts.h"
#include "suivi/classmodel.h"
#include "suivi/comparisonview.h"
#include "suivi/levelsview.h"
#include "suivi/pages.h"
#include "suivi/periodselector.h"
#include "suivi/pupilpageview.h"
#include "suivi/quantitiesview.h"
#include "suivi/scoresdelegate.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Up to this many pupils the table is read before the first frame; a larger class is read
// behind a progress bar.
constexpr int kReadAtOnce = 60;
constexpr int kProgressPollMs = 50;

const QString kTitle = QStringLiteral("Constellation — suivi de la classe");

void saveBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(file.error() == QFileDevice::ResourceError ? kDiskFull : kAccessDenied);
}
} // namespace

struct ClassWindow::Loader {
    std::atomic<int> done = 0;
    int total = 0;
    QList<PupilRow> rows;
    std::unique_ptr<QThread> thread;
};

ClassWindow::ClassWindow(const QString& folder, QWidget* parent)
    : QMainWindow(parent), model(new ClassModel(this)), proxy(new QSortFilterProxyModel(this)),
      view(new QTableView), filter(new QLineEdit), pages(new QStackedWidget),
      pupilPage(new PupilPageView), progress(new QProgressBar), progressTimer(new QTimer(this)),
      quantitiesView(new QuantitiesView), comparisonView(new ComparisonView),
      levelsView(new LevelsView), periods(new PeriodSelector(QDate::currentDate())) {
    setWindowTitle(kTitle);
    resize(1100, 720);
    proxy->setSourceModel(model);
    proxy->setSortRole(ClassModel::kSortRole);
    proxy->setFilterKeyColumn(0);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    view->sortByColumn(-1, Qt::AscendingOrder);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setItemDelegateForColumn(ClassModel::kChartColumn, new ScoresDelegate(view));
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    filter->setPlaceholderText(QStringLiteral("Chercher un élève…"));
    filter->setClearButtonEnabled(true);
    connect(filter, &QLineEdit::textChanged, proxy, &QSortFilterProxyModel::setFilterFixedString);
    connect(view, &QTableView::activated, this, &ClassWindow::choosePupil);
    connect(view, &QTableView::clicked, this, &ClassWindow::choosePupil);

    auto* classPage = new QWidget;
    auto* layout = new QVBoxLayout(classPage);
    layout->addWidget(filter);
    layout->addWidget(view);
    layout->addWidget(comparisonView);
    comparisonView->hide();
    pages->addWidget(classPage);
    pages->addWidget(pupilPage);
    pages->addWidget(quantitiesView);
    pages->addWidget(levelsView);
    quantitiesView->openPupil = [this](const QString& name) { showPupil(name); };
    periods->onChanged = [this] { runGuarded(this, [this] { periodChanged(); }); };
    setCentralWidget(pages);

    progress->hide();
    statusBar()->addPermanentWidget(progress);
    progressTimer->setInterval(kProgressPollMs);
    connect(progressTimer, &QTimer::timeout, this, &ClassWindow::pollLoading);
    buildMenu();
    openFolder(folder);
}

ClassWindow::~ClassWindow() {
    if (loader)
        loader->thread->wait();
}

void ClassWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->addAction(QStringLiteral("Ouvrir un dossier…"), this, &ClassWindow::chooseFolder);
    file->addSeparator();
    file->addAction(QStringLiteral("Exporter en CSV…"), this, &ClassWindow::askCsv);
    file->addAction(QStringLiteral("Exporter les quantités en CSV…"), this,
                    &ClassWindow::askQuantitiesCsv);
    file->addAction(QStringLiteral("Exporter le journal de l'élève…"), this,
                    &ClassWindow::askJournal);
    file->addAction(QStringLiteral("Imprimer…"), this, &ClassWindow::print);
    file->addAction(QStringLiteral("Exporter en PDF…"), this, &ClassWindow::askPdf);
    file->addSeparator();
    file->addAction(QStringLiteral("Quitter"), this, &QWidget::close);
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    backToClass =
        bar->addAction(QStringLiteral("← Toute la classe"), this, &ClassWindow::showClass);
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
    elevesFolder = folder;
    showClass();
    const QString dataFolder = dataFolderOf(folder);
    statusBar()->showMessage(QFileInfo(dataFolder).isDir()
                                 ? QStringLiteral("Dossier : %1").arg(folder)
                                 : QStringLiteral("Pas de dossier des élèves dans %1").arg(folder));
    periodChanged(); // every view of the new folder over the chosen period
}

void ClassWindow::readTable() {
    if (loader) {
        rereadTable = true;
        return;
    }
    const QString dataFolder = dataFolderOf(elevesFolder);
    const Period period = periods->period();
    const int total = classSize(dataFolder);
    if (total <= kReadAtOnce) {
        showRows(classTableIn(dataFolder, period));
        return;
    }
    loader = std::make_unique<Loader>();
    loader->total = total;
    loader->thread.reset(QThread::create([this, dataFolder, period] {
        loader->rows = classTableIn(dataFolder, period, &loader->done);
    }));
    connect(loader->thread.get(), &QThread::finished, this, &ClassWindow::finishLoading);
    progress->setRange(0, total);
    progress->setValue(0);
    progress->show();
    progressTimer->start();
    loader->thread->start();
}

void ClassWindow::pollLoading() {
    if (loader)
        progress->setValue(std::min(loader->done.load(), loader->total));
}

void ClassWindow::finishLoading() {
    progressTimer->stop();
    progress->hide();
    QList<PupilRow> rows = std::move(loader->rows);
    loader->thread->wait();
    loader.reset();
    showRows(std::move(rows));
    if (std::exchange(rereadTable, false))
        readTable();
}

void ClassWindow::showRows(QList<PupilRow> rows) {
    levelsView->setRows(rows);
    model->setRows(std::move(rows), QDate::currentDate());
    view->resizeColumnsToContents();
    view->setColumnWidth(ClassModel::kChartColumn, 6 * kRecentScores);
}

void ClassWindow::showPupil(const QString& name) {
    runGuarded(this, [&] {
        pupilPage->setDetail(pupilDetailIn(dataFolderOf(elevesFolder), name, periods->period()));
        pages->setCurrentWidget(pupilPage);
        backToClass->setEnabled(true);
        setWindowTitle(kTitle + QStringLiteral(" — ") + name);
    });
}

void ClassWindow::showClass() {
    pages->setCurrentIndex(0);
    backToClass->setEnabled(false);
    setWindowTitle(kTitle);
}

void ClassWindow::showQuantities() {
    if (!quantitiesRead)
        quantitiesView->load(dataFolderOf(elevesFolder), periods->period(),
                             periods->comparedWith());
    quantitiesRead = true;
    pages->setCurrentWidget(quantitiesView);
    backToClass->setEnabled(true);
    setWindowTitle(kTitle + QStringLiteral(" — Les quantités"));
    quantitiesView->grid()->setFocus();
}

void ClassWindow::showLevels() {
    pages->setCurrentWidget(levelsView);
    backToClass->setEnabled(true);
    setWindowTitle(kTitle + QStringLiteral(" — Les niveaux"));
}

void ClassWindow::periodChanged() {
    readTable();
    const std::optional<Period> earlier = periods->comparedWith();
    comparisonView->setVisible(earlier.has_value());
    if (earlier)
        comparisonView->load(dataFolderOf(elevesFolder), *earlier, periods->period());
    quantitiesRead = false;
    if (pages->currentWidget() == quantitiesView)
        showQuantities();
    else if (const PupilDetail* pupil = shownPupil())
        showPupil(QString(pupil->name));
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
        runGuarded(this, [&] { openFolder(folder); });
}

void ClassWindow::exportCsv(const QString& path) {
    runGuarded(this, [&] { saveBytes(path, classCsv(model->rows())); });
}

void ClassWindow::exportQuantitiesCsv(const QString& path) {
    runGuarded(this, [&] {
        saveBytes(path, quantitiesCsv(
                            readClassQuantities(dataFolderOf(elevesFolder), periods->period())));
    });
}

void ClassWindow::exportJournal(const QString& path) {
    runGuarded(this, [&] {
        const PupilDetail* pupil = shownPupil();
        if (!pupil)
            return;
        QFile journal(journalPath(dataFolderOf(elevesFolder), pupil->name));
        if (!journal.open(QIODevice::ReadOnly))
            throw AppError(journal.exists() ? kAccessDenied : kFileNotFound);
        const QByteArray bytes = journal.readAll();
        if (journal.error() != QFileDevice::NoError)
            throw AppError(kAccessDenied);
        saveBytes(path, bytes);
    });
}

void ClassWindow::exportPdf(const QString& path) {
    runGuarded(this, [&] {
        QPdfWriter writer(path);
        writer.setTitle(windowTitle());
        writer.setCreator(kTitle);
        if (const PupilDetail* pupil = shownPupil())
            printPupilPage(writer, *pupil);
        else
            printClassTable(writer, model->rows(), QDate::currentDate());
        if (!QFileInfo(path).isFile())
            throw AppError(kAccessDenied);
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
    if (!pupil) {
        statusBar()->showMessage(QStringLiteral("Choisissez d'abord un élève."), 5000);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter le journal de l'élève"),
        pupil->name + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        exportJournal(path);
}

void ClassWindow::askPdf() {
    const QString suggested =
        shownPupil() ? shownPupil()->name + QStringLiteral(".pdf") : QStringLiteral("classe.pdf");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en PDF"),
                                                      suggested, QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

void ClassWindow::print() {
    runGuarded(this, [&] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (const PupilDetail* pupil = shownPupil())
            printPupilPage(printer, *pupil);
        else
            printClassTable(printer, model->rows(), QDate::currentDate());
    });
}
