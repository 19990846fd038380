#pragma once

#include "core/classtable.h"
#include "core/pupilpage.h"

#include <QMainWindow>
#include <atomic>
#include <memory>

class ClassModel;
class LevelsView;
class ComparisonView;
class QAction;
class QLineEdit;
class QProgressBar;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;
class QTimer;
class PupilPageView;
class PeriodSelector;
class QuantitiesView;

// The teachers' window: the class table, and a pupil's page in its place when a row is chosen.
class ClassWindow : public QMainWindow {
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

    QTableView* table() const { return view; }
    const PupilDetail* shownPupil() const;
    bool loading() const { return loader != nullptr; }
    QuantitiesView* quantities() const { return quantitiesView; }
    PeriodSelector* periodSelector() const { return periods; }
    ComparisonView* comparison() const { return comparisonView; }
    LevelsView* levels() const { return levelsView; }

private:
    void buildMenu();
    void chooseFolder();
    void choosePupil(const QModelIndex& index);
    void askCsv();
    void askQuantitiesCsv();
    void askJournal();
    void askPdf();
    void print();
    void pollLoading();
    void finishLoading();
    void showRows(QList<PupilRow> rows);
    void readTable();
    void periodChanged();

    QString elevesFolder;
    ClassModel* model;
    QSortFilterProxyModel* proxy;
    QTableView* view;
    QLineEdit* filter;
    QStackedWidget* pages;
    QAction* backToClass;
    PupilPageView* pupilPage;
    QProgressBar* progress;
    QTimer* progressTimer;
    QuantitiesView* quantitiesView;
    ComparisonView* comparisonView;
    LevelsView* levelsView;
    PeriodSelector* periods;
    bool quantitiesRead = false;
    bool rereadTable = false;

    // A large class is read off the GUI thread.
    struct Loader;
    std::unique_ptr<Loader> loader;
};
