// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafolder.h"
#include "dialogs.h"
#include "presence.h"
#include "seriesjournal.h"
#include "seriesrecorder.h"
#include "sharework.h"
#include "speech.h"
#include "state.h"

#include <QList>
#include <QMainWindow>
#include <exception>
#include <memory>
#include <random>

struct LoadJob;
class Gauge;
class HistoryList;
class Keypad;
class ScaledView;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QMessageBox;
class QPushButton;
class QTimer;

// The one window of the program. Its components and handlers are public, as
// the handlers of every subsystem share them and the tests drive them directly.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    ExerciseState state;
    // The draw's random numbers, seeded with the time at start-up; tests seed it themselves.
    std::mt19937 generator;
    // The series that ended, their results lines and journal lines, until they are in the
    // pupils' files.
    SeriesRecorder recorder{share};
    // Every question of the series, handed to the recorder when the series ends.
    SeriesJournal journal{recorder};

    // Components, named as the pupil's screens are described; each with its caption or role.
    QPushButton* BitBtn1;  // "JOUER": the chosen pupil's series is prepared
    QPushButton* BitBtn2;  // "Continuer", on the end panel: another series
    QPushButton* BitBtn3;  // "Autre joueur", on the end panel: back to the entry screen
    QPushButton* BitBtn4;  // "Quitter", on the end panel
    QPushButton* BitBtn5;  // "Valider": checks the answer
    QPushButton* Button5;  // "Inscrire": registers the name typed in Edit2
    QComboBox* ComboBox1;  // the pupil chooser, "Qui joue ?"
    QPushButton* commence; // "Commencer": starts the series prepared
    QLineEdit* Edit1;      // the answer, three digits at most
    QLineEdit* Edit2;      // a new pupil's name, "Inscrire nouveau joueur ici."
    Gauge* gauge;          // the series' time, with the score on it
    QLabel* Image1;        // the left picture: the units for an odd number, else the tens
    QLabel* Image2;        // the publisher's logo on the entry screen
    QLabel* Image3;        // the right picture: the other of the two
    QLabel* Label1;        // the instruction line above the pictures
    QLabel* Label2;        // the number on show, under the pictures after a wrong answer
    QLabel* Label3;        // "NON", after a wrong answer
    HistoryList* ListBox1; // the chosen pupil's results file, line by line
    // The data folder's sub-folders, listed at start-up. Hidden, as the window's description
    // has it: no screen shows them and nothing reads them.
    QListWidget* ListBox2;
    QMenuBar* MainMenu1; // "Fichier", "Options" and "Information"
    QMenu* MenuItem1;    // "Information"
    QAction* MenuItem2;  // "A propos ..."
    QMenu* MenuItem3;    // "Fichier"
    QAction* MenuItem4;  // "Quitter": records the series as it stands, then the program ends
    QFrame* Entree;      // the entry screen: registration, the chooser, the history, "JOUER"
    QFrame* Fini;        // the end panel: "Continuer", "Autre joueur", "Quitter"
    QAction* MenuItem5;  // "Niveau précédent": records the series a level lower, prepares another
    QAction* MenuItem6;  // "Changer de joueur": ends and records the series, then the entry screen
    QMenu* OptionsMenu;  // "Options": this computer's settings
    QAction* FullScreenItem;  // "Plein écran", F11: the window's content enlarged to the screen
    QAction* KeypadItem;      // "Clavier à l'écran": the on-screen keypad beside the exercise
    QAction* SayNumbersItem;  // "Dire les nombres": a wrong answer's number said aloud
    Keypad* keypad = nullptr; // made when first shown
    // What lies under the menu bar: the window's own, or drawn scaled by scaledView.
    QWidget* clientArea;
    ScaledView* scaledView = nullptr;
    QFrame* Panel1; // holds the gauge
    QFrame* Panel2; // the picture frame: the picture panel, "NON" and the number
    QFrame* Panel3; // the picture panel: Image1 and Image3 in a row
    QFrame* Shape2; // the window's background, the whole window's size
    QTimer* Timer1; // runs all the time: its ticks are mixed into every draw
    QTimer* Timer2; // the series clock: a hundred ticks make a series
    QTimer* Timer3; // the pause after an answer: its fifth tick shows the next question
    // Renews the chosen pupil's presence on the data folder.
    QTimer* heartbeatTimer;
    // Started when the share is late: its tick tells that the data folder does not answer.
    QTimer* shareTimer;

    // The current player's file exists but could not be read: recording would erase it.
    // Set, too, while it is being read.
    bool historyUnread = false;
    // The current player's file was found by its load.
    bool playerFileFound = false;
    // The pupil chose to close although a series could not be recorded.
    bool closingUnrecorded = false;
    // This program's presence for the chosen pupil.
    PresenceKeeper presence;
    // The last key in the chooser erased text: completing would put it straight back.
    bool chooserErasing = false;
    // What is said aloud: the French voice, started at its first word; tests put theirs.
    std::unique_ptr<Speech> speech;
    // The data folder was told not to answer, and has not answered since.
    bool toldShareSilent = false;
    // Every file work on the pupils' files, on its own thread. Last, so that it goes first,
    // before anything its late answers would reach.
    ShareWork share;

    // app/tform1.cpp
    void FormCreate();
    void FormResize();
    void showPlayerTitle();
    // Puts the quantity 16 in the picture boxes and gives the exercise screen's texts their
    // fonts, once, before that screen is first seen.
    void prepareExerciseScreen();
    // The window at its size, with the keypad beside the exercise or without it; in full
    // screen, or on a screen too small for it, its content scaled to fit.
    void fitWindow();
    void FullScreenItemClick();
    // From now on the window is never larger than its screen: the program's start-up asks it.
    void keepOnScreen();

    // Shows one of the program's pictures in a box, as sharp as the window shows it.
    void setPicture(QLabel* box, const QString& name);

    // Shows the box inside the window, drawn as its content is, in full screen or with the
    // keypad shown; false for a box of the window as described, left to the toolkit.
    bool presentBox(QMessageBox& box);
    // The box shown inside the window and waiting for its answer, if any.
    QMessageBox* openBox = nullptr;

    // app/keypadkeys.cpp
    void KeypadItemClick();
    // A key of the on-screen keypad: the answer field gets it as from the keyboard.
    void keypadPressed(int key, const QString& text);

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

    // exercise/series.cpp: a series' life, in order. Prepared ("JOUER", "Continuer",
    // "Niveau précédent"), started ("Commencer"), paced by the series clock and the pause after
    // an answer, stopped, then recorded.
    void jouer();
    void reinitialiser();
    void commenceClick();
    void Timer2Timer();
    void Timer3Timer();
    // The end of a series, at its last tick, on "Changer de joueur" or before another is
    // prepared: the clocks, the journal and the answer stop.
    void arreterSerie();
    void stopAnswers();
    // The record of a series played to its end or left by "Changer de joueur": the promotion,
    // then the results line.
    void conclureSerie();
    // The record of a series cut short ("Niveau précédent", "Quitter", closing): its journal,
    // then its line at the level it names, without promotion.
    void recordAsItStands();

    // exercise/answers.cpp; the key filter returns true for a key the field must not see.
    bool Edit1KeyPress(QKeyEvent* key);
    void BitBtn5Click();
    void verifier();
    // Says the text aloud, unless "Dire les nombres" is off.
    void dire(const QString& text);

    // exercise/score.cpp
    void gaugeProgress(int percent);
    void lescore(int number);

    // players/registry.cpp
    // Lists the data folder, made if it is missing, into the chooser.
    void Toutdebut();
    void showListing(const FolderListing& listing);
    void Button5Click();
    // Registers the pupil, unless the folder holds the name already, and lists the folder again.
    void inscrit(const QString& name, const QString& level, const QString& folder);
    void ComboBox1Change();
    void completeChooser(const QString& typed);
    // The chooser's prompt back, as at start-up, without a change event.
    void showChooserPrompt();
    void BitBtn1Click();

    // players/presence.cpp
    enum class Claim { Taken, Late, Refused };
    // Refused, after telling why, when another program plays for the pupil; late when the
    // share has not answered yet, and tells then.
    Claim claimPresence(const QString& name);
    // Another program plays for the pupil: she is no longer chosen. Told late, a series under
    // way goes on.
    void refuse(const QString& name, const PresenceStamp& holder, bool late);
    void releasePresence();
    void heartbeat();

    // players/share.cpp
    // A file work went on without the share's answer: the teacher is told if it stays silent.
    void shareLate();
    void shareTimerTimer();

    // players/recording.cpp
    void chargeinfos();
    void enregistrer(const QString& name, const QString& line);
    // Writes the series still waiting, oldest first, one at a time; throws when a line could
    // not be written. On a share that is late, they are written once it answers.
    void recordPending();
    // The same, from the heartbeat: a series kept after a failure reaches its files once the
    // folder takes it again, with no new word to the pupil while it does not.
    void retryPending();
    // A series' line reached its pupil's file: the history shows it.
    void seriesRecorded(const QString& pupil, const QByteArray& written, bool ofThisSeries);
    void loaded(const LoadJob& job, std::exception_ptr failure);
    // Where the series about to start keeps its journal: empty for a pupil whose results file
    // could not be read, or with no registered pupil at all.
    QString seriesJournalPath() const;
    // Whether this series' line has been built: recorded or waiting to be.
    bool seriesHandedOver() const;

protected:
    // Moved to a screen of another scale, the window reads its pictures again at that scale.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool exercisePrepared = false;
    bool keptOnScreen = false;

    void buildComponents();
    void wireEvents();
    template <typename Sender, typename Signal>
    void wire(Sender* sender, Signal signal, void (TForm1::*handler)());
    bool guarded(void (TForm1::*handler)());
    // After a failed record on leaving: asks whether to leave all the same.
    bool confirmCloseUnrecorded(Unrecorded what);
    // The client area drawn through scaledView, or straight as the window's own.
    void showScaled(bool scaled);
    // The keypad at its place right of the exercise, or in the band beside the scaled view.
    void placeKeypad(bool inBand);
    // The menu bar and its menus as large as the exercise in full screen, or at their own size.
    void scaleMenus(qreal scale);
    // How many screen pixels a pixel of the window's own takes.
    qreal pictureScale() const;
    // The pictures shown, read again for a new scale.
    void sharpenPictures();
};
