// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"
#include "journal.h"
#include "supportgroups.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The groups the teacher printed or exported, one line each in "Eleves/Suivi/groupes.csv": when,
// which group, its members and the quantities to work on. Appended as the level notes are, never
// rewritten; then what each group's pupils read on its quantities before and since.

struct GroupNote {
    JournalStamp at;
    SupportGroup group; // its kind or range of ten, its quantities, its members by name
    bool operator==(const GroupNote&) const = default;
};

inline constexpr QByteArrayView kGroupNotesHeader =
    "date;groupe;\xc3\xa9l\xc3\xa8ves;quantit\xc3\xa9s";

// "./Eleves/Suivi/groupes.csv" beside the data folder "./Eleves/KAZOU/".
QString groupNotesPath(const QString& dataFolder);

// "2027-01-05 16:30:00;unite;Anna;Léo;29 23 17", with its LF: one field per member, each quoted
// as a spreadsheet does when it must be; a group always has quantities.
QByteArray groupNoteLine(const GroupNote& note);

// The notes in file order; the header, a line cut by a kill and any line that does not read are
// left out; their members' other figures are empty.
QList<GroupNote> parseGroupNotes(QByteArrayView bytes);
// A missing file holds none; throws AppError as readRegularFile does.
QList<GroupNote> readGroupNotes(const QString& path);

// Notes the groups in one write, whole or not at all. Throws AppError as appendLevelNote does.
void appendGroupNotes(const QString& path, const QList<SupportGroup>& groups,
                      const JournalStamp& at);

// Whether a group worked: its members' right answers on its quantities, at any level, over the
// kOutcomeDays days up to its note's day and the kOutcomeDays days after it.
inline constexpr int kOutcomeDays = 14;
struct GroupOutcome {
    GroupNote note;
    int rightBefore = 0;
    int answeredBefore = 0;
    int rightSince = 0;
    int answeredSince = 0;
    bool operator==(const GroupOutcome&) const = default;
};
GroupOutcome groupOutcome(const GroupNote& note, const QList<PupilAnswers>& answers);

// "avant 42 %, depuis 71 %", "avant 42 %, depuis : pas encore de réponse"
QString outcomeText(const GroupOutcome& outcome);
// "Noté le 05/01/2027 : Une unité de trop ou de moins (29, 23 et 17) — Anna, Léo"
QString noteText(const GroupNote& note);
