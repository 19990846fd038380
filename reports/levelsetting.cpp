// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelsetting.h"

#include "errors.h"
#include "levelchange.h"
#include "levels.h"
#include "playername.h"
#include "presence.h"
#include "wording.h"

#include <QRegularExpression>

namespace {
// An empty computer name gets a general wording, so the sentence never ends up with a gap after
// "sur".
QString playingText(const QString& pupil, const PresenceStamp& holder) {
    const QString where =
        holder.computer.isEmpty() ? QStringLiteral("un autre ordinateur") : holder.computer;
    return QStringLiteral("%1 joue en ce moment sur %2 : réessayez quand l'élève aura fini.")
        .arg(pupil, where);
}
} // namespace

// freshPresence alone decides whether the pupil counts as playing. The empty string is the
// go-ahead, which is how changeLevel tests it.
QString playingRefusal(const QString& dataFolder, const QString& pupil, const QDateTime& now) {
    const auto holder = freshPresence(presencePath(dataFolder, pupil), now);
    return holder ? playingText(pupil, *holder) : QString();
}

std::optional<int> teacherLevel(const QString& text) {
    // Digits only, without a zero in front: " 4", "04" and "+5" are no level typed.
    static const QRegularExpression plain(QStringLiteral("^[1-9][0-9]?$"));
    // The pattern lets 1 to 99 through and levelRow then keeps the levels that exist: "13" matches
    // but has no row.
    if (!plain.match(text).hasMatch() || !levelRow(text.toInt()))
        return std::nullopt;
    return text.toInt();
}

QString wrongLevelText(const QString& text) {
    // The typed text goes in last, so a "%1" typed by the teacher is shown as it is.
    return QStringLiteral("le niveau doit être un nombre de 1 à %1, pas « %2 »")
        .arg(kTopLevel)
        .arg(text);
}

QString levelQuestion(const QString& pupil, int level) {
    // Dereferenced without a test: the level must have a row, as one returned by teacherLevel
    // does.
    const LevelRow row = *levelRow(level);
    // In one pass: a name holding "%2" stays as it is.
    return QStringLiteral("Mettre %1 au niveau %2 (les quantités de %3 à %4) ? Sa prochaine "
                          "série sera de ce niveau.")
        .arg(pupil, QString::number(level), QString::number(row.mini), QString::number(row.maxi));
}

QString levelNoteText(const LevelNote& note) {
    return QStringLiteral("niveau fixé à %1 par l'enseignant le %2")
        .arg(note.to)
        .arg(note.at.date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Each refusal returns before the file is touched. A caller must read `written` as well as
// `problem`: both are set when the level was changed but the note failed.
LevelChange changeLevel(const QString& dataFolder, const QString& pupil, int level,
                        const QDateTime& now) {
    LevelChange change;
    if (!levelRow(level)) {
        change.problem = wrongLevelText(QString::number(level));
        return change;
    }
    if (!playerFileExists(dataFolder, pupil)) {
        change.problem = QStringLiteral("pas d'élève « %1 »").arg(pupil);
        return change;
    }
    change.problem = playingRefusal(dataFolder, pupil, now);
    if (!change.problem.isEmpty())
        return change;
    try {
        // The folder and the name are joined as they are, so dataFolder must end with its slash.
        // The level found comes back; 0, for a line that was no number, equals no valid level, so
        // such a line counts as a change.
        change.from = setLevelInFile(dataFolder + pupil, level);
        if (change.from == level) {
            change.unchanged = QStringLiteral("%1 est déjà au niveau %2.").arg(pupil).arg(level);
            return change;
        }
        change.written = true;
    } catch (const AppError& error) {
        change.problem = QStringLiteral("le niveau de %1 n'a pas pu être changé : %2")
                             .arg(pupil, faultText(error));
        return change;
    }
    const QTime time = now.time();
    // Noted only once the file holds the new level, with the level it replaced, so niveaux.csv
    // records no change that failed.
    const LevelNote note{
        JournalStamp::fromDateTime(now.date(), time.hour(), time.minute(), time.second()), pupil,
        change.from, level};
    // A try of its own: the level is already changed here, so a failure is reported while
    // `written` stays true.
    try {
        appendLevelNote(levelNotesPath(dataFolder), note);
    } catch (const AppError& error) {
        change.problem = QStringLiteral("le niveau de %1 est changé, mais la note n'a pas pu être "
                                        "ajoutée à niveaux.csv : %2")
                             .arg(pupil, faultText(error));
    }
    return change;
}
