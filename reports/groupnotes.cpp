// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupnotes.h"

#include "datafolder.h"
#include "notefields.h"
#include "regularfile.h"
#include "wording.h"

#include <algorithm>

namespace {
const QString kGroupNotesName = QStringLiteral("groupes.csv");
// The stamp, the code, at least one member and the quantities. A note without members would have
// three fields and would not be read back.
constexpr int kLeastFields = 4;
constexpr QByteArrayView kRangeCode = "passees-";

// The group's kind in the file: words that stay when the titles are reworded.
QByteArray groupCode(const SupportGroup& group) {
    // A group without a kind is treated as Other and falls through to the range code: tens 4 gives
    // "passees-4".
    switch (group.kind.value_or(ConfusionKind::Other)) {
    case ConfusionKind::SwappedDigits:
        return "inversees";
    case ConfusionKind::UnitsOffByOne:
        return "unite";
    case ConfusionKind::TensOffByOne:
        return "dizaine";
    case ConfusionKind::LeadingZero:
        return "zero";
    case ConfusionKind::Other:
        break;
    }
    return kRangeCode.toByteArray() + QByteArray::number(group.tens);
}

// The inverse of groupCode, found by encoding each kind and comparing, so that the words are
// spelled in one place only. A kind added there must be added to this list too, or its notes will
// be dropped on reading.
std::optional<SupportGroup> groupOfCode(const QByteArray& code) {
    for (const ConfusionKind kind : {ConfusionKind::SwappedDigits, ConfusionKind::UnitsOffByOne,
                                     ConfusionKind::TensOffByOne, ConfusionKind::LeadingZero}) {
        SupportGroup group{kind, -1, {}, {}, {}};
        if (groupCode(group) == code)
            return group;
    }
    if (!code.startsWith(kRangeCode))
        return std::nullopt;
    bool ok = false;
    const int tens = code.sliced(kRangeCode.size()).toInt(&ok);
    // Only one digit of tens makes sense: "passees-4" gives 4, while "passees-10" and a bare
    // "passees-" are refused.
    if (!ok || tens < 0 || tens > 9)
        return std::nullopt;
    return SupportGroup{std::nullopt, tens, {}, {}, {}};
}

// The quantities come last: a line cut by a kill then ends in the cut mark's '#', which no
// list of quantities holds.
std::optional<GroupNote> noteOf(QByteArrayView line) {
    const auto fields = lineFields(line);
    if (!fields || fields->size() < kLeastFields)
        return std::nullopt;
    const auto at = stampField(fields->at(0));
    auto group = groupOfCode(fields->at(1));
    if (!at || !group)
        return std::nullopt;
    // Splitting an empty field yields one empty piece, which is not a number, so a note without
    // quantities is refused. One bad number refuses the whole line, not just that quantity.
    for (const QByteArray& number : fields->last().split(' ')) {
        bool ok = false;
        const int quantity = number.toInt(&ok);
        if (!ok || quantity < 0 || quantity >= kQuantities)
            return std::nullopt;
        group->quantities.append(quantity);
    }
    // Skips the stamp and the code in front and the quantities at the end: of 6 fields, the 3 at
    // indexes 2 to 4 are names.
    for (const QByteArray& name : fields->sliced(2, fields->size() - 3)) {
        if (name.isEmpty())
            return std::nullopt;
        // The file holds names only, so a member's counts are 0 here and say nothing about the
        // pupil.
        group->members.append({QString::fromUtf8(name), 0, 0, {}});
    }
    return GroupNote{*at, *group};
}

} // namespace

QString groupNotesPath(const QString& dataFolder) {
    return folderBeside(dataFolder, kFollowUpFolderName) + kGroupNotesName;
}

// Writes the fields in the order noteOf expects; the two must change together. Names are quoted
// because they may hold a separator, which the code and the numbers cannot.
QByteArray groupNoteLine(const GroupNote& note) {
    QByteArrayList quantities;
    for (const int quantity : note.group.quantities)
        quantities.append(QByteArray::number(quantity));
    QByteArray line = note.at.text() + ';' + groupCode(note.group);
    for (const GroupMember& member : note.group.members)
        line += ';' + quotedField(member.name.toUtf8());
    return line + ';' + quantities.join(' ') + '\n';
}

QList<GroupNote> parseGroupNotes(QByteArrayView bytes) {
    return readWholeLines<GroupNote>(bytes, noteOf);
}

QList<GroupNote> readGroupNotes(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path);
    // Where readRegularFile gives no bytes, the result is an empty list, the same as for a file
    // without notes.
    return bytes ? parseGroupNotes(*bytes) : QList<GroupNote>{};
}

void appendGroupNotes(const QString& path, const QList<SupportGroup>& groups,
                      const JournalStamp& at) {
    // All the groups are gathered under the same stamp and handed over in a single append. With no
    // group, the file is not touched.
    QByteArray lines;
    for (const SupportGroup& group : groups) {
        // Only what the note keeps: the pupils left over were not in the group taught.
        SupportGroup kept{group.kind, group.tens, {}, {}, group.quantities};
        for (const GroupMember& member : group.members)
            kept.members.append({member.name, 0, 0, {}});
        lines += groupNoteLine({at, kept});
    }
    if (!lines.isEmpty())
        appendNoteLines(path, kGroupNotesHeader, lines);
}

GroupOutcome groupOutcome(const GroupNote& note, const QList<PupilAnswers>& answers) {
    GroupOutcome outcome{note};
    const qint64 day = note.at.julianDay();
    for (const GroupMember& member : note.group.members) {
        // Pupils are matched by name alone. One whose name is no longer among the answers adds
        // nothing to either side.
        const auto pupil = std::ranges::find(answers, member.name, &PupilAnswers::name);
        if (pupil == answers.end())
            continue;
        for (const GridAnswer& answer : pupil->answers) {
            // An entry with a negative time counts neither as answered nor as right, and only the
            // quantities of the note matter.
            if (answer.timeMs < 0 || !note.group.quantities.contains(answer.number))
                continue;
            // Two windows of kOutcomeDays days each, without a day in common: the first ends on
            // the day of the note, that day included, and the second starts the day after. Answers
            // given on the day itself therefore count as before, whatever the hour.
            if (answer.day <= day && answer.day > day - kOutcomeDays) {
                ++outcome.answeredBefore;
                outcome.rightBefore += answer.right ? 1 : 0;
            } else if (answer.day > day && answer.day <= day + kOutcomeDays) {
                ++outcome.answeredSince;
                outcome.rightSince += answer.right ? 1 : 0;
            }
        }
    }
    return outcome;
}

QString outcomeText(const GroupOutcome& outcome) {
    const auto share = [](int right, int answered) {
        return answered == 0 ? QStringLiteral(" : pas encore de réponse")
                             : u' ' + percentText(right, answered);
    };
    // An empty first window has its own words because it is closed, whereas answers may still come
    // in the second. Both tests also keep percentText from being given a total of 0.
    const QString before = outcome.answeredBefore == 0
                               ? QStringLiteral(" : aucune réponse")
                               : share(outcome.rightBefore, outcome.answeredBefore);
    return QStringLiteral("avant") + before + QStringLiteral(", depuis") +
           share(outcome.rightSince, outcome.answeredSince);
}

QString noteText(const GroupNote& note) {
    QStringList names;
    for (const GroupMember& member : note.group.members)
        names.append(member.name);
    // The four texts go into one call of arg, which replaces the marks in a single pass. With
    // chained calls, a pupil's name holding "%1" could be taken for a mark.
    return QStringLiteral("Noté le %1 : %2 (%3) — %4")
        .arg(note.at.date().toString(QStringLiteral("dd/MM/yyyy")), groupTitle(note.group),
             numbersText(note.group.quantities), names.join(QStringLiteral(", ")));
}
