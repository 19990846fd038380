#pragma once

#include "app/dialogs.h"
#include "core/presence.h"
#include "core/seriesjournal.h"
#include "exercise/state.h"
#include "players/pendingseries.h"

#include <QList>
#include <QMainWindow>
#include <random>

class Gauge;
class HistoryList;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

// The one window of the program. Its components and handlers are public, as
// the handlers of every subsystem share them and the tests drive them directly.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    ExerciseState state;
    std::mt19937 generator;
    // Every question of the series, written to the pupil's journal when the series ends.
    SeriesJournal journal;

    // Components, named as the pupil's screens are described.
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* Button5;
    QComboBox* ComboBox1;
    QPushButton* commence;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    Gauge* gauge;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    HistoryList* ListBox1;
    QListWidget* ListBox2;
    QMenuBar* MainMenu1;
    QMenu* MenuItem1;
    QAction* MenuItem2;
    QMenu* MenuItem3;
    QAction* MenuItem4;
    QFrame* Entree;
    QFrame* Fini;
    QAction* MenuItem5;
    QAction* MenuItem6;
    QFrame* Panel1;
    QFrame* Panel2;
    QFrame* Panel3;
    QFrame* Shape2;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    // Renews the chosen pupil's presence on the data folder.
    QTimer* heartbeatTimer;

    // The current player's file exists but could not be read: recording would erase it.
    bool historyUnread = false;
    // Lines not written yet, oldest first, at most one per pupil.
    QList<PendingSeries> pendingSeries;
    // The pupil chose to close although a series could not be recorded.
    bool closingUnrecorded = false;
    // This program's presence for the chosen pupil.
    PresenceKeeper presence;
    // The last key in the chooser erased text: completing would put it straight back.
    bool chooserErasing = false;

    // app/tform1.cpp
    void FormCreate();
    void FormResize();
    void showPlayerTitle();
    // Puts the quantity 16 in the picture boxes and gives the exercise screen's texts their
    // fonts, once, before that screen is first seen.
    void prepareExerciseScreen();

    // app/commands.cpp
    void MenuItem2Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem6Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void FormClose();
    // The session ends: what waits is written, the series under way left as it is, since the
    // session may yet go on.
    void recordOnLeaving();

    // exercise/question.cpp
    void leniveau();
    void proposer();
    void Timer1Timer();

    // exercise/series.cpp
    void jouer();
    void reinitialiser();
    void commenceClick();
    void Timer3Timer();

    // exercise/answers.cpp; the key filter returns true for a key the field must not see.
    bool Edit1KeyPress(QKeyEvent* key);
    void BitBtn5Click();
    void verifier();

    // exercise/score.cpp
    void gaugeProgress(int percent);
    void lescore(int number);
    void Timer2Timer();
    // The end of a series, at its last tick or on "Changer de joueur": the clocks and the
    // answer stop, then the promotion and the record.
    void arreterSerie();
    void conclureSerie();

    // players/registry.cpp
    void Toutdebut();
    void Button5Click();
    void inscrit(const QString& name, const QString& level, const QString& folder);
    void ComboBox1Change();
    void completeChooser(const QString& typed);
    // The chooser's prompt back, as at start-up, without a change event.
    void showChooserPrompt();
    void BitBtn1Click();

    // players/presence.cpp; false, after telling why, when another program plays for the pupil.
    bool claimPresence(const QString& name);
    void heartbeat();

    // players/recording.cpp
    void chargeinfos();
    void enregistrer(const QString& name, const QString& line);
    // Writes the lines still waiting, oldest first; throws at the first that fails.
    void recordPending();
    // Where the series about to start keeps its journal: empty for a pupil whose results file
    // could not be read, or with no registered pupil at all.
    QString seriesJournalPath() const;
    // Whether this series' line has been built: recorded or waiting to be.
    bool seriesHandedOver() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool exercisePrepared = false;

    void buildComponents();
    void wireEvents();
    template <typename Sender, typename Signal>
    void wire(Sender* sender, Signal signal, void (TForm1::*handler)());
    bool guarded(void (TForm1::*handler)());
    // After a failed record on leaving: asks whether to leave all the same.
    bool confirmCloseUnrecorded(Unrecorded what);
};
