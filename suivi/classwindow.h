// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classsettings.h"
#include "classtable.h"
#include "pupilpage.h"
#include "weekpage.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>

// A word in the status bar, then gone.
inline constexpr int kStatusMs = 10000;

class BackgroundRead;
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
class PresenceMarks;
class PupilPageView;
class QScrollArea;
class PeriodSelector;
class QuantitiesView;

// The teachers' window: the class table, and a pupil's page in its place when a row is chosen.
class ClassWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ClassWindow(const QString& elevesFolder, QWidget* parent = nullptr);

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
    bool weekLoading() const;
    // The class's name, hers and the year, kept in the folder; a failure is told in a box.
    void setClassSettings(const ClassSettings& settings);
    const ClassSettings& classSettingsShown() const { return classSettings; }
    // The teacher's word for the parents of the pupil shown; an empty one takes it back.
    void setShownWord(const QString& text);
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
    void askClassSettings();
    void askWord();
    // What heads the printed pages: the class as the teacher named it, else the folder.
    QString headingName() const;
    void printGroups();
    // Prints the groups shown and notes them in groupes.csv.
    void printGroupsOn(QPagedPaintDevice& device);
    // Runs the print once the groups of the period chosen are shown.
    void whenGroupsRead(const std::function<void()>& print);
    void printWeek();
    // Reads this week off the GUI thread, then hands it to then; a call made meanwhile waits
    // for the same reading.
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
    // While the quantities shown are still being read, keeps the print, after those kept
    // already, for when they are, and says so in the status bar: true then.
    bool printLater(const std::function<void()>& print);
    // The prints kept, if the quantities are still the page shown.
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
    QAction* wordAction;        // "Élève › Mot pour les parents…", on a pupil's page only
    ClassSettings classSettings;
    PupilPageView* pupilPage;
    QScrollArea* pupilScroll; // a page longer than the window scrolls
    QProgressBar* progress;
    ClassReader* reader;
    PresenceMarks* presenceMarks;
    QuantitiesView* quantitiesView;
    ComparisonView* comparisonView;
    LevelsView* levelsView;
    GroupsView* groupsView;
    bool groupsRead = false;
    QList<std::function<void()>> afterGroups; // the prints asked for while the groups are read
    BackgroundRead* weekReader;
    QList<std::function<void(const WeekSummary&)>> afterWeek; // the requests the week waits for
    PeriodSelector* periods;
    QList<PupilRow> readRows; // as read, over the whole time
    bool quantitiesRead = false;
    QList<std::function<void()>> afterQuantities; // the prints asked for while they are read
};
