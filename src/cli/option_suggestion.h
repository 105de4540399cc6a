// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The long option a mistyped one most likely meant, or the empty text when none stands out: the
// one name that starts with what was given, else the one nearest by EditDistance, when it is at
// most two edits away and they are no more than a third of the longer name ("repeat" -> "runs" is
// too far; "tabel" -> "table" and "wram" -> "warm" are not).
QString SuggestedOption(const QString& given, const QStringList& names);
