// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classtable.h"
#include "pupilpage.h"
#include "weekpage.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>

// A word in the status bar, then gone.
inline constexpr int kStatusMs = 10000;

class ClassModel;
class ClassProxy;
class ClassReader;
class ComparisonView;
class GroupsView;
class LevelsView;
class QAction;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QProgressBar;
class QStackedWidget;
class QTableView;
class QThread;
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
    void showGroups();
    // The groups one per page, once read; the week's page, read off the GUI thread.
    void exportGroupsPdf(const QString& path);
    void exportWeekPdf(const QString& path);
    bool weekLoading() const { return weekReader != nullptr; }
    // Sets the level of the pupil shown, or selected in the class table, once the teacher
    // agrees; a refusal, or a level she has already, is told in a box.
    void changeShownLevel(int level);
    // One page per pupil of the table as shown, for the parents.
    void exportParentsPdf(const QString& path);
    // Reads again, off the GUI thread, the rows whose files changed; the sort, the search, the
    // selection and the pupil's page stay.
    void reread();

    QTableView* table() const { return view; }
    QLineEdit* search() const { return filter; }
    const PupilDetail* shownPupil() const;
    bool loading() const;
    PresenceMarks* presence() const { return presenceMarks; }
    QuantitiesView* quantities() const { return quantitiesView; }
    PeriodSelector* periodSelector() const { return periods; }
    ComparisonView* comparison() const { return comparisonView; }
    LevelsView* levels() const { return levelsView; }
    GroupsView* groups() const { return groupsView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void openFromSearch();
    QString selectedName() const;
    void selectPupil(const QString& name);
    // Runs a handler; an error it raises is told in French: what failed, and why.
    void guarded(const QString& what, const std::function<void()>& handler);
    // Writes an export at path, guarded as above; a path among the pupils' files is refused.
    void writeExport(const QString& path, const QString& what, const std::function<void()>& write);
    void chooseFolder();
    void choosePupil(const QModelIndex& index);
    // Turns to a page: the class's without a subtitle, with the journal's export or not.
    void showPage(QWidget* page, const QString& subtitle = {}, bool withJournal = false);
    // Asks where to save, in the documents folder (else the home) under this file name, and
    // saves there.
    void askPath(const QString& caption, const QString& suggested,
                 void (ClassWindow::*save)(const QString&));
    void askCsv();
    void askQuantitiesCsv();
    void askJournal();
    void askPdf();
    void askLevel();
    // The pupil whose level Ctrl+N sets: the one shown, or the class table's selected row.
    QString levelPupil() const;
    void updateLevelAction();
    // A plain-text message box, its first letter a capital.
    void tell(QMessageBox::Icon icon, const QString& text);
    void printGroups();
    // Prints the groups shown and notes them in groupes.csv.
    void printGroupsOn(QPagedPaintDevice& device);
    // Runs the print once the groups of the period chosen are shown.
    void whenGroupsRead(const std::function<void()>& print);
    void printWeek();
    // Reads this week off the GUI thread, then hands it to then; a second call meanwhile is
    // dropped.
    void readWeek(const std::function<void(const WeekSummary&)>& then);
    void printWeekOn(QPagedPaintDevice& device, const WeekSummary& week) const;
    void print();
    void askParentsPdf();
    void printParents();
    QList<PupilDetail> parentPupilsShown();
    void printParentsOn(QPagedPaintDevice& device, const QList<PupilDetail>& pupils);
    void showRows(const QList<PupilRow>& rows);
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
    QWidget* classPage;
    QAction* backToClass;
    bool pupilFromGroup = false; // the pupil's page was opened from a quantity's group
    QAction* exportJournalAction;
    QAction* changeLevelAction; // "Élève › Changer de niveau…"
    PupilPageView* pupilPage;
    QProgressBar* progress;
    ClassReader* reader;
    PresenceMarks* presenceMarks;
    QuantitiesView* quantitiesView;
    ComparisonView* comparisonView;
    LevelsView* levelsView;
    GroupsView* groupsView;
    bool groupsRead = false;
    std::function<void()> afterGroups; // a print asked for while the groups were read
    std::unique_ptr<QThread> weekReader;
    PeriodSelector* periods;
    QList<PupilRow> readRows; // as read, over the whole time
    bool quantitiesRead = false;
    std::function<void()> afterQuantities; // a print asked for while the quantities were read
};
