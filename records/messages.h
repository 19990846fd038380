// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The sentences of the pupils' program that are not the original window's own texts.

// A series that could not be recorded, and why: a fault's words, or a sentence.
QString unrecordedText(const QString& pupil, const QString& why);
// Why a series is not recorded over a results file that could not be read.
QString unreadHistoryText();
