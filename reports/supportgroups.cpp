// SPDX-License-Identifier: GPL-3.0-or-later
#include "supportgroups.h"

#include "classtable.h"

#include "errors.h"
#include "levels.h"
#include "resultsfile.h"

#include <algorithm>

namespace {
constexpr int kShownExamples = 3;
constexpr int kRanges = 10;

// The member a pupil makes of these misreadings, when they are frequent enough.
std::optional<GroupMember> memberOf(const PupilQuantities& pupil, QList<Confusion> confusions,
                                    int outOf) {
    int times = 0;
    for (const Confusion& confusion : confusions)
        times += confusion.count;
    if (times < kLeastTimes || times * kOneIn < outOf)
        return std::nullopt;
    std::ranges::stable_sort(
        confusions, [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    return GroupMember{pupil.name, times, outOf, confusions};
}

// The pupil's misreadings of a kind, out of all his misreadings.
std::optional<GroupMember> kindMember(const PupilQuantities& pupil, ConfusionKind kind) {
    QList<Confusion> found;
    int all = 0;
    for (const Confusion& confusion : pupil.confusions) {
        all += confusion.count;
        if (confusion.kind == kind)
            found.append(confusion);
    }
    return memberOf(pupil, found, all);
}

// The pupil's misreadings of the quantities of a range of ten that he has passed, and his answers
// to them.
std::optional<GroupMember> rangeMember(const PupilQuantities& pupil, int level, int tens) {
    QList<Confusion> found;
    int outOf = 0;
    for (int quantity = std::max(tens * 10, 1); quantity < (tens + 1) * 10; ++quantity) {
        if (passedQuantity(quantity, level))
            outOf += pupil.grid[quantity].answered;
    }
    for (const Confusion& confusion : pupil.confusions) {
        if (confusion.shown / 10 == tens && passedQuantity(confusion.shown, level))
            found.append(confusion);
    }
    return memberOf(pupil, found, outOf);
}

void byMostTimes(QList<GroupMember>& members) {
    std::ranges::stable_sort(
        members, [](const GroupMember& a, const GroupMember& b) { return a.times > b.times; });
}

// "16 lu 61", "7 lu 07": the evidence as a teacher notes it.
QString evidenceText(const Confusion& confusion) {
    const QString read = confusion.kind == ConfusionKind::LeadingZero
                             ? QStringLiteral("0%1").arg(confusion.answered)
                             : QString::number(confusion.answered);
    return QStringLiteral("%1 lu %2").arg(confusion.shown).arg(read);
}
} // namespace

bool passedQuantity(int quantity, int level) {
    for (int below = 1; below < std::min(level, kTopLevel + 1); ++below) {
        const LevelRow row = *levelRow(below);
        if (quantity >= row.mini && quantity <= row.maxi)
            return true;
    }
    return false;
}

QList<SupportGroup> supportGroups(const ClassQuantities& quantities,
                                  const QHash<QString, int>& levels) {
    QList<SupportGroup> groups;
    const auto add = [&](SupportGroup group) {
        byMostTimes(group.members);
        if (!group.members.isEmpty())
            groups.append(std::move(group));
    };
    const std::pair<GroupKind, ConfusionKind> kinds[] = {
        {GroupKind::SwappedDigits, ConfusionKind::SwappedDigits},
        {GroupKind::TensOffByOne, ConfusionKind::TensOffByOne},
        {GroupKind::UnitsOffByOne, ConfusionKind::UnitsOffByOne},
        {GroupKind::LeadingZero, ConfusionKind::LeadingZero}};
    for (const auto& [group, confusion] : kinds) {
        SupportGroup found{group, -1, {}};
        for (const PupilQuantities& pupil : quantities.pupils) {
            if (const auto member = kindMember(pupil, confusion))
                found.members.append(*member);
        }
        add(std::move(found));
    }
    for (int tens = 0; tens < kRanges; ++tens) {
        SupportGroup found{GroupKind::PassedRange, tens, {}};
        for (const PupilQuantities& pupil : quantities.pupils) {
            if (const auto member = rangeMember(pupil, levels.value(pupil.name), tens))
                found.members.append(*member);
        }
        add(std::move(found));
    }
    return groups;
}

QHash<QString, int> pupilLevels(const QList<PupilRow>& rows) {
    QHash<QString, int> levels;
    for (const PupilRow& row : rows) {
        if (row.readable)
            levels.insert(row.fileName, row.level);
    }
    return levels;
}

QList<SupportGroup> readSupportGroups(const QString& dataFolder, const Period& period) {
    const ClassQuantities quantities = readClassQuantities(dataFolder, period);
    // Only line 2 of each results file counts here: the class table would read the journals
    // again.
    QHash<QString, int> levels;
    for (const PupilQuantities& pupil : quantities.pupils) {
        try {
            levels.insert(pupil.name, readResultsFile(dataFolder + pupil.name).level);
        } catch (const AppError&) {
            // An unreadable file has passed nothing.
        }
    }
    return supportGroups(quantities, levels);
}

QString groupTitle(const SupportGroup& group) {
    switch (group.kind) {
    case GroupKind::SwappedDigits:
        return QStringLiteral("Dizaines et unités inversées");
    case GroupKind::TensOffByOne:
        return QStringLiteral("Une dizaine de trop ou de moins");
    case GroupKind::UnitsOffByOne:
        return QStringLiteral("Une unité de trop ou de moins");
    case GroupKind::LeadingZero:
        return QStringLiteral("Un zéro devant");
    case GroupKind::PassedRange:
        break;
    }
    return QStringLiteral("Quantités déjà passées encore mal lues : de %1 à %2")
        .arg(std::max(group.tens * 10, 1))
        .arg(group.tens * 10 + 9);
}

QString groupWork(const SupportGroup& group) {
    switch (group.kind) {
    case GroupKind::SwappedDigits:
        return QStringLiteral("Lire d'abord les briques de 10, puis les points, et écrire le "
                              "chiffre des dizaines en premier.");
    case GroupKind::TensOffByOne:
        return QStringLiteral("Compter les briques de 10 une à une, en les touchant, avant "
                              "d'écrire le chiffre des dizaines.");
    case GroupKind::UnitsOffByOne:
        return QStringLiteral("Reconnaître d'un coup d'œil les constellations de 5 à 9 points, "
                              "sans les recompter.");
    case GroupKind::LeadingZero:
        return QStringLiteral("Écrire le nombre sans zéro devant : 7, pas 07 ; un nombre sans "
                              "dizaine n'a qu'un chiffre.");
    case GroupKind::PassedRange:
        break;
    }
    return QStringLiteral("Revoir les quantités de %1 à %2 : les lire vite et sans erreur.")
        .arg(std::max(group.tens * 10, 1))
        .arg(group.tens * 10 + 9);
}

QString examplesText(const GroupMember& member) {
    QStringList parts;
    for (const Confusion& confusion :
         member.examples.first(std::min<qsizetype>(member.examples.size(), kShownExamples)))
        parts.append(evidenceText(confusion));
    return parts.join(QStringLiteral(", "));
}

QString evidenceText(const GroupMember& member) {
    return QStringLiteral("%1 : %2 fois sur %3")
        .arg(examplesText(member))
        .arg(member.times)
        .arg(member.outOf);
}

QByteArray groupsCsv(const QList<SupportGroup>& groups) {
    QByteArray csv = QStringLiteral("groupe;élève;fois;sur;exemples\r\n").toUtf8();
    for (const SupportGroup& group : groups) {
        for (const GroupMember& member : group.members) {
            const QStringList fields{groupTitle(group), member.name, QString::number(member.times),
                                     QString::number(member.outOf), examplesText(member)};
            QByteArrayList line;
            for (const QString& field : fields)
                line.append(csvText(field));
            csv += line.join(';') + "\r\n";
        }
    }
    return csv;
}
