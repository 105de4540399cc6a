// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QList>
#include <QString>
#include <QStringList>

// A sweep runs one table row once for each combination of its parameters' values. A sweep cell
// names each parameter and its values, separated by spaces (a cell holds no comma):
//   level=1..19          a range, each whole number from 1 to 19
//   level=1..19..3       a range with a step: 1, 4, 7, ..., 19
//   level=1 3 6 9        a list
//   threads=1 max        max: the number of processors online
//   method=lzma2 ppmd    words are values as they stand
// Several parameters give their product, the first varying slowest.
struct SweepParameter {
    QString name;
    QStringList values;
};

struct Sweep {
    QList<SweepParameter> parameters;
    QString error; // why the cell is no sweep; empty when it is one

    bool ok() const { return error.isEmpty(); }
    // How many runs of the row it makes: the product of the value counts.
    int Combinations() const;
};

// The most runs one row's sweep may make.
inline constexpr int kMaxSweepValues = 1000;

// The sweep of a cell; cpus stands for max. An empty cell is an empty sweep.
Sweep ParseSweep(const QString& cell, int cpus);

// The processors online, what max stands for.
int OnlineCpus();

// Whether a cell holds {name} for the parameter name.
bool HoldsParameter(const CommandRow& row, const QString& name);

// The rows as they run: each row with a sweep once per combination of its values (parameters
// set, the row's other cells as they are), every other row as it is. overrides give a name these
// values in every row whose cells hold {name}: in place of the row's own values, or as a sweep of
// its own for a row without one. A row whose sweep is malformed, makes more than
// kMaxSweepValues runs, or whose cells hold a {name} it does not define, is one row with its
// problem.
QList<CommandRow> ExpandSweeps(const QList<CommandRow>& rows,
                               const QList<SweepParameter>& overrides, int cpus);
