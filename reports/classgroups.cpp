// SPDX-License-Identifier: GPL-3.0-or-later
#include "classgroups.h"

#include "classtable.h"
#include "errors.h"
#include "wording.h"

#include <QDateTime>
#include <algorithm>

namespace {
QByteArray csvLine(const QStringList& fields) {
    QByteArrayList line;
    for (const QString& field : fields)
        line.append(csvText(field));
    return line.join(';') + "\r\n";
}

QStringList memberNames(const QList<GroupMember>& members) {
    QStringList names;
    for (const GroupMember& member : members)
        names.append(member.name);
    return names;
}

// The notes newest first; a group printed and exported the same day is one.
QList<GroupNote> distinctNotes(QList<GroupNote> notes) {
    // Reversed before the comparison, so that of two equal notes of one day the later stays: a
    // group printed, then exported five minutes after, keeps the export's stamp.
    std::ranges::reverse(notes);
    QList<GroupNote> distinct;
    for (const GroupNote& note : notes) {
        // Members are compared by name and in order; their counts and examples are not, so a
        // pupil's new answers between two notes do not make another group. The same group noted on
        // another day stays a note of its own.
        const bool seen = std::ranges::any_of(distinct, [&](const GroupNote& other) {
            return other.at.julianDay() == note.at.julianDay() &&
                   other.group.kind == note.group.kind && other.group.tens == note.group.tens &&
                   other.group.quantities == note.group.quantities &&
                   memberNames(other.group.members) == memberNames(note.group.members);
        });
        if (!seen)
            distinct.append(note);
    }
    return distinct;
}
} // namespace

ClassGroups readClassGroups(const QString& dataFolder, const Period& period, int days) {
    ClassGroups result;
    QList<PupilAnswers> answers;
    // The call also fills `answers` with the pupils' whole journals, not only the recent days, so
    // that the outcomes below can look at what came before a note without a second reading.
    result.groups = supportGroups(readRecentQuantities(dataFolder, period, days, &answers));
    // Only the notes are guarded: when groupes.csv cannot be read, tomorrow's groups are still
    // returned, with the reason in notesProblem. An AppError from the reading above goes to the
    // caller.
    try {
        for (const GroupNote& note : distinctNotes(readGroupNotes(groupNotesPath(dataFolder))))
            result.earlier.append(groupOutcome(note, answers));
    } catch (const AppError& error) {
        result.notesProblem = QStringLiteral("groupes.csv illisible : ") + faultText(error);
    }
    return result;
}

void noteGroups(const QString& dataFolder, const QList<SupportGroup>& groups) {
    // The clock is read once: the date and the time belong together even at midnight, and the
    // groups noted by one call share one stamp.
    const QDateTime now = QDateTime::currentDateTime();
    appendGroupNotes(groupNotesPath(dataFolder), groups,
                     JournalStamp::fromDateTime(now.date(), now.time().hour(), now.time().minute(),
                                                now.time().second()));
}

QByteArray groupsCsv(const ClassGroups& groups) {
    QByteArray csv =
        csvLine({QStringLiteral("groupe"), QStringLiteral("quantités"), QStringLiteral("élève"),
                 QStringLiteral("place"), QStringLiteral("fois"), QStringLiteral("sur"),
                 QStringLiteral("exemples")});
    for (const SupportGroup& group : groups.groups) {
        const QString quantities = numbersText(group.quantities);
        // Both lists go through the same loop, the members first; the "place" column alone tells
        // them apart. The pointers spare a copy of the lists.
        for (const auto& [members, place] :
             {std::pair{&group.members, QStringLiteral("groupe")},
              std::pair{&group.alsoConcerned, QStringLiteral("aussi concerné")}}) {
            // The group's title and quantities are repeated on each pupil's line, so that a
            // spreadsheet can sort or filter the lines on their own.
            for (const GroupMember& member : *members)
                csv += csvLine({groupTitle(group), quantities, member.name, place,
                                QString::number(member.times), QString::number(member.outOf),
                                examplesText(member)});
        }
    }
    // Without earlier groups the file ends here, with neither the empty line nor the second
    // header.
    if (groups.earlier.isEmpty())
        return csv;
    // The second table has six columns against seven above, hence a header of its own.
    csv += "\r\n" + csvLine({QStringLiteral("noté le"), QStringLiteral("groupe"),
                             QStringLiteral("quantités"), QStringLiteral("élèves"),
                             QStringLiteral("avant"), QStringLiteral("depuis")});
    for (const GroupOutcome& outcome : groups.earlier) {
        const SupportGroup& group = outcome.note.group;
        // The pupils share one field, separated by commas, so that the group stays on one line
        // whatever its size.
        csv += csvLine({outcome.note.at.date().toString(Qt::ISODate), groupTitle(group),
                        numbersText(group.quantities),
                        memberNames(group.members).join(QStringLiteral(", ")),
                        percentText(outcome.rightBefore, outcome.answeredBefore),
                        percentText(outcome.rightSince, outcome.answeredSince)});
    }
    return csv;
}
