#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <atomic>
#include <optional>

// One pupil's row of the class table, from the results file and the journal.
struct PupilRow {
    QString name;     // shown as plain text; a name that is not UTF-8 holds replacement marks
    QString fileName; // empty when the name cannot be given back to the file system
    bool readable = false;
    int level = 0;
    QList<int> scores; // every summary line's score, oldest first
    QList<int> levels; // the level of each of those series
    QDate lastSeries;  // the journal's last series; null without a journal
    QString remark;    // empty, or why the row is incomplete

    int seriesCount() const { return scores.size(); }
    // Mean of the last five scores (fewer when fewer), ten times over and rounded; none
    // without series.
    std::optional<int> recentMeanTenths() const;
    int bestScore() const;
    // What the teacher should see at once.
    bool atTopLevel() const;
    bool lastFiveAboveThreshold() const;
    bool idleSince(const QDate& today) const; // no series for two weeks or more
};

inline constexpr int kRecentSeries = 5;
inline constexpr int kIdleDays = 14;

// "Eleves/KAZOU/" and "Eleves/Journal/" of an Eleves folder.
QString dataFolderOf(const QString& elevesFolder);

// A pupil's row; never throws: what cannot be read goes into the remark.
PupilRow pupilRow(const QString& dataFolder, const QString& name);

// The whole class in the order of the pupils' list, read by a few threads; done counts the
// rows read so far, for a progress bar. Names that are not UTF-8 come last.
QList<PupilRow> classTable(const QString& dataFolder, std::atomic<int>* done = nullptr);

// How many rows classTable will read: for the progress bar's end.
int classSize(const QString& dataFolder);

// "12,4": one decimal, decimal comma.
QString tenthsText(int tenths);

// The columns, in the order of the CSV's header.
inline constexpr int kColumns = 8;
QString columnTitle(int column);
QString cellText(const PupilRow& row, int column);

// A field of the teacher's CSV, quoted where it must be.
QByteArray csvText(const QString& text);

// The class table as the teacher's CSV: UTF-8, ";", CRLF, the header first.
QByteArray classCsv(const QList<PupilRow>& rows);
