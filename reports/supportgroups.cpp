// SPDX-License-Identifier: GPL-3.0-or-later
#include "supportgroups.h"

#include "levels.h"
#include "need.h"

#include <algorithm>
#include <map>

namespace {
// Sorts pupils into support groups, by kind of error or by range of ten, from their recent grids
// and confusions. supportGroups first lays out every candidate group empty, weighs each pupil
// against all of them, then drops the empty ones, limits their size and picks the quantities to
// work on. Whether an error belongs to a group is decided by concerns, for memberships and lessons
// alike. A group has either a kind or a tens, and the text functions choose their wording by that.
constexpr int kShownExamples = 3;
constexpr int kRanges = 10;
// ConfusionKind::Other has no group of its own: such misreadings make a member only through the
// ranges of ten.
constexpr ConfusionKind kKinds[] = {ConfusionKind::SwappedDigits, ConfusionKind::UnitsOffByOne,
                                    ConfusionKind::TensOffByOne, ConfusionKind::LeadingZero};

// The misreadings a group is about: of its kind, or on the quantities of its range of ten that
// the pupil has passed (a zero in front has its own group).
bool concerns(const SupportGroup& group, const Confusion& confusion, int level) {
    // A kind's group takes its errors on any quantity, passed or not.
    if (group.kind)
        return confusion.kind == *group.kind;
    return confusion.kind != ConfusionKind::LeadingZero && confusion.shown / 10 == group.tens &&
           passedQuantity(confusion.shown, level);
}

// The answers a member's share is taken over: all his recent ones, or those to the range.
int answersFor(const SupportGroup& group, const PupilQuantities& pupil) {
    int outOf = 0;
    for (int quantity = 0; quantity < kQuantities; ++quantity) {
        // Must match the quantities that concerns accepts, or the share would set errors against
        // answers to other quantities.
        if (group.kind || (quantity / 10 == group.tens && passedQuantity(quantity, pupil.level)))
            outOf += pupil.grid[quantity].answered;
    }
    return outOf;
}

std::optional<GroupMember> memberOf(const SupportGroup& group, const PupilQuantities& pupil) {
    GroupMember member{pupil.name, 0, answersFor(group, pupil), {}};
    for (const Confusion& confusion : pupil.confusions) {
        if (concerns(group, confusion, pupil.level)) {
            member.times += confusion.count;
            member.examples.append(confusion);
        }
    }
    const int oneIn = group.kind ? kKindOneIn : kOneIn;
    // The share is tested without division: a pupil wrong exactly once in oneIn answers stays in,
    // below that he is out. kLeastTimes also holds when the answers are few.
    if (member.times < kLeastTimes || member.times * oneIn < member.outOf)
        return std::nullopt;
    // Most frequent first, as examplesText shows only the head of this list; equal counts keep the
    // order of the pupil's confusions.
    std::ranges::stable_sort(
        member.examples, [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    return member;
}

bool memberFirst(const GroupMember& a, const GroupMember& b) {
    return moreNeeded(a.times, a.outOf, b.times, b.outOf);
}

// The members' misread quantities, the most needed first over the members' answers to them;
// those of the group's own errors, then, while fewer than kLeastLessonQuantities, their others
// (within the range, for a range's group).
QList<int> lessonQuantities(const SupportGroup& group, const ClassQuantities& recent) {
    std::map<int, int> own, other, answered;
    for (const GroupMember& member : group.members) {
        // The result is used unchecked: the members must have been built from this same recent,
        // where their names are found.
        const auto pupil = std::ranges::find(recent.pupils, member.name, &PupilQuantities::name);
        for (const Confusion& confusion : pupil->confusions) {
            const bool ownError = concerns(group, confusion, pupil->level);
            // A range's group stays within its range; a zero in front is no misreading.
            const bool near = group.kind || confusion.shown / 10 == group.tens;
            // For the swapped digits, 47 read 74 goes to own and 47 read 48 to other. For a range,
            // other takes the misreadings of quantities not yet passed.
            if (ownError || (near && confusion.kind != ConfusionKind::LeadingZero))
                (ownError ? own : other)[confusion.shown] += confusion.count;
        }
        for (int quantity = 0; quantity < kQuantities; ++quantity)
            answered[quantity] += pupil->grid[quantity].answered;
    }
    // The map yields quantities in ascending order and the sort is stable, so equal needs leave
    // the smaller quantity first.
    const auto ranked = [&](const std::map<int, int>& wrong) {
        QList<int> quantities;
        for (const auto& [quantity, times] : wrong)
            quantities.append(quantity);
        std::ranges::stable_sort(quantities, [&](int a, int b) {
            return moreNeeded(wrong.at(a), answered[a], wrong.at(b), answered[b]);
        });
        return quantities;
    };
    QList<int> quantities = ranked(own);
    for (const int quantity : ranked(other)) {
        if (quantities.size() >= kLeastLessonQuantities)
            break;
        // A quantity can be in both maps, misread once in the group's way and once in another.
        if (!quantities.contains(quantity))
            quantities.append(quantity);
    }
    // Only the group's own errors can bring the list past the point where the filling stops; the
    // least needed are cut.
    if (quantities.size() > kLessonQuantities)
        quantities.resize(kLessonQuantities);
    return quantities;
}

// "7 lu 07", "16 lu 61": the evidence as a teacher notes it.
QString evidenceText(const Confusion& confusion) {
    return QStringLiteral("%1 lu %2")
        .arg(confusion.shown)
        .arg(readText(confusion.shown, confusion.answered));
}
} // namespace

bool passedQuantity(int quantity, int level) {
    // At level 1 nothing is passed. The cap lets a level past the top count every level as passed,
    // without asking levelRow for one beyond kTopLevel.
    for (int below = 1; below < std::min(level, kTopLevel + 1); ++below) {
        const LevelRow row = *levelRow(below);
        if (quantity >= row.mini && quantity <= row.maxi)
            return true;
    }
    return false;
}

QList<SupportGroup> supportGroups(const ClassQuantities& recent) {
    QList<SupportGroup> groups;
    for (const ConfusionKind kind : kKinds)
        groups.append({kind, -1, {}, {}, {}});
    // Ranges come after the kinds, so that at equal need the stable sort below places a pupil by
    // kind of error first.
    for (int tens = 0; tens < kRanges; ++tens)
        groups.append({std::nullopt, tens, {}, {}, {}});
    for (const PupilQuantities& pupil : recent.pupils) {
        // Each pupil in his most needed groups only.
        QList<std::pair<GroupMember, qsizetype>> found;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (const auto member = memberOf(groups[i], pupil))
                found.append({*member, i});
        }
        std::ranges::stable_sort(
            found, [](const auto& a, const auto& b) { return memberFirst(a.first, b.first); });
        // The second of each pair is an index into groups, so no group may be removed or moved
        // before every pupil is placed.
        for (const auto& [member, group] :
             found.first(std::min<qsizetype>(found.size(), kMostGroupsEach)))
            groups[group].members.append(member);
    }
    groups.removeIf([](const SupportGroup& group) { return group.members.isEmpty(); });
    for (SupportGroup& group : groups) {
        // Sorted before the cut, so that the pupils left in alsoConcerned are those who need the
        // group least.
        std::ranges::stable_sort(group.members, memberFirst);
        if (group.members.size() > kGroupSize) {
            group.alsoConcerned = group.members.sliced(kGroupSize);
            group.members.resize(kGroupSize);
        }
        // Comes after the cut: the lesson rests on the members kept, not on those in
        // alsoConcerned.
        group.quantities = lessonQuantities(group, recent);
    }
    return groups;
}

QString groupTitle(const SupportGroup& group) {
    if (group.kind) {
        const QString kind = confusionKindText(*group.kind);
        return kind.left(1).toUpper() + kind.mid(1);
    }
    // Tens 3 gives 30 to 39; tens 0 gives 1 to 9, leaving zero out of the wording.
    return QStringLiteral("Quantités déjà passées encore mal lues : de %1 à %2")
        .arg(std::max(group.tens * 10, 1))
        .arg(group.tens * 10 + 9);
}

QString groupWork(const SupportGroup& group) {
    // A range's group has no kind and so falls to Other, which leaves the switch for the general
    // sentence.
    switch (group.kind.value_or(ConfusionKind::Other)) {
    case ConfusionKind::SwappedDigits:
        return QStringLiteral("Lire d'abord les briques de 10, puis les points, et écrire le "
                              "chiffre des dizaines en premier.");
    case ConfusionKind::TensOffByOne:
        return QStringLiteral("Compter les briques de 10 une à une, en les touchant, avant "
                              "d'écrire le chiffre des dizaines.");
    case ConfusionKind::UnitsOffByOne:
        return QStringLiteral("Reconnaître d'un coup d'œil les constellations de 5 à 9 points, "
                              "sans les recompter.");
    case ConfusionKind::LeadingZero:
        return QStringLiteral("Écrire le nombre sans zéro devant : 7, pas 07 ; un nombre sans "
                              "dizaine n'a qu'un chiffre.");
    case ConfusionKind::Other:
        break;
    }
    return QStringLiteral("Revoir les quantités de %1 à %2 : les lire vite et sans erreur.")
        .arg(std::max(group.tens * 10, 1))
        .arg(group.tens * 10 + 9);
}

QString examplesText(const GroupMember& member) {
    QStringList parts;
    // first() needs a length within the list, hence the minimum for a member with fewer examples.
    for (const Confusion& confusion :
         member.examples.first(std::min<qsizetype>(member.examples.size(), kShownExamples)))
        parts.append(evidenceText(confusion));
    return parts.join(QStringLiteral(", "));
}

QString evidenceText(const GroupMember& member) {
    // The times count all the member's errors in this group, so they can exceed those of the
    // examples shown.
    return QStringLiteral("%1 : %2 fois sur %3")
        .arg(examplesText(member))
        .arg(member.times)
        .arg(member.outOf);
}
