// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QLogValueAxis;
class QValueAxis;

// The axes the charts share: archive sizes in a unit that reads as a few digits, values from 0 or
// near the data, and times over whole decades.

// A logarithmic axis cannot show 0: shorter times are drawn at this many seconds.
inline constexpr double kLeastLogSeconds = 1e-4;

// The unit of a size axis whose largest archive has this many bytes: 1 (bytes), 1e3 (kB), 1e6
// (MB) or 1e9 (GB).
double SizeUnitFor(qint64 largest);
// "kB", "MB", "GB"; empty for bytes.
QString SizeUnitName(double bytes);

// From 0, or (fromZero false) from a tenth of the values' span under the least (a twentieth of the
// value when they are all alike, never under 0) so that close values can be told apart; with room
// above the highest value for its label.
QValueAxis* ValueAxisOver(const QList<double>& values, const QString& title, bool fromZero = true);
// Logarithmic, over whole decades around the values (at least kLeastLogSeconds each).
QLogValueAxis* LogAxisOver(const QList<double>& values, const QString& title);
