#pragma once

#include "classtable.h"
#include "pupilpage.h"

#include <QMainWindow>
#include <atomic>
#include <functional>
#include <memory>

class ClassModel;
class ClassProxy;
class ComparisonView;
class LevelsView;
class QAction;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QProgressBar;
class QStackedWidget;
class QTableView;
class QTimer;
class PresenceMarks;
class PupilPageView;
class PeriodSelector;
class QuantitiesView;

// The teachers' window: the class table, and a pupil's page in its place when a row is chosen.
class ClassWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ClassWindow(const QString& elevesFolder, QWidget* parent = nullptr);
    ~ClassWindow() override;

    // The handlers, also driven by the tests.
    void openFolder(const QString& elevesFolder);
    void showPupil(const QString& name);
    void showClass();
    void exportCsv(const QString& path);
    void exportQuantitiesCsv(const QString& path);
    void exportJournal(const QString& path);
    void exportPdf(const QString& path);
    void showQuantities();
    void showLevels();
    // One page per pupil of the table as shown, for the parents.
    void exportParentsPdf(const QString& path);
    // Reads again, off the GUI thread, the rows whose files changed; the sort, the search, the
    // selection and the pupil's page stay.
    void reread();

    QTableView* table() const { return view; }
    QLineEdit* search() const { return filter; }
    const PupilDetail* shownPupil() const;
    bool loading() const { return loader != nullptr; }
    PresenceMarks* presence() const { return presenceMarks; }
    QuantitiesView* quantities() const { return quantitiesView; }
    PeriodSelector* periodSelector() const { return periods; }
    ComparisonView* comparison() const { return comparisonView; }
    LevelsView* levels() const { return levelsView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void startReading(bool withProgress);
    void watchFiles();
    void openFromSearch();
    QString selectedName() const;
    void selectPupil(const QString& name);
    // Runs a handler; an error it raises is told in French: what failed, and why.
    void guarded(const QString& what, const std::function<void()>& handler);
    void chooseFolder();
    void choosePupil(const QModelIndex& index);
    void askCsv();
    void askQuantitiesCsv();
    void askJournal();
    void askPdf();
    void print();
    void askParentsPdf();
    void printParents();
    QList<PupilDetail> parentPupilsShown();
    void printParentsOn(QPagedPaintDevice& device, const QList<PupilDetail>& pupils);
    void pollLoading();
    void finishLoading();
    void showRows(QList<PupilRow> rows);
    // The rows read, kept to the chosen period, in the table, the levels and the comparison.
    void showPeriod();
    void periodChanged();
    // The quantities over the chosen period, read again now when shown, later otherwise.
    void rereadQuantities();
    QList<PupilRow> shownRows() const; // searched and sorted as on screen
    bool quantitiesShown() const;
    // While the quantities shown are still being read, keeps the print for when they are, and
    // says so in the status bar: true then.
    bool printLater(const std::function<void()>& print);
    // The print kept, if the quantities are still the page shown.
    void quantitiesLoaded();
    void printQuantities(QPagedPaintDevice& device) const;
    // The page shown on paper, and the title of its PDF.
    void printShown(QPagedPaintDevice& device) const;
    QString shownTitle() const;

    QString elevesFolder;
    ClassModel* model;
    ClassProxy* proxy;
    QTableView* view;
    QLineEdit* filter;
    QLabel* folderName;
    QLabel* emptyClass;
    QLabel* readAt; // "Lu à 09:42"
    QStackedWidget* pages;
    QAction* backToClass;
    bool pupilFromGroup = false; // the pupil's page was opened from a quantity's group
    QAction* exportJournalAction;
    PupilPageView* pupilPage;
    QProgressBar* progress;
    QTimer* progressTimer;
    QFileSystemWatcher* watcher;
    QTimer* settle;  // a change is read once the files have settled
    QTimer* catchUp; // a network folder may not tell of other computers' writes
    RowCache cache;  // touched only while no reading runs
    bool rereadPending = false;
    PresenceMarks* presenceMarks;
    QuantitiesView* quantitiesView;
    ComparisonView* comparisonView;
    LevelsView* levelsView;
    PeriodSelector* periods;
    QList<PupilRow> readRows; // as read, over the whole time
    bool quantitiesRead = false;
    std::function<void()> afterQuantities; // a print asked for while the quantities were read

    // A large class is read off the GUI thread.
    struct Loader;
    std::unique_ptr<Loader> loader;
};
