// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A player name is one file name in the data folder.
bool isValidPlayerName(const QString& name);

// Why Windows could not hold the name as a file name, in French; empty when it can. A class's
// folder may be shared by Linux and Windows computers, so a new pupil's name must suit both.
QString windowsNameFault(const QString& name);

// Longest name, in UTF-8 bytes, that still fits a file name with room to spare.
inline constexpr int kMaxNameBytes = 240;

// A registered player is a regular file (or a link to one) of that name.
bool playerFileExists(const QString& folder, const QString& name);

// Whether anything of that name is in the folder: a file, a folder or even a dangling link.
bool entryExists(const QString& folder, const QString& name);

// The typed text itself when it is a listed name; otherwise the first name, from the top, that
// begins with the typed text without regard to case, or among names that differ from it only
// by case the one that begins with the typed text as typed; empty when none does.
QString completionFor(const QStringList& names, const QString& typed);
