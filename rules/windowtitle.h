// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The window's title once a player is chosen or a series prepared.
QString playerTitle(const QString& joueur, int niveau);
