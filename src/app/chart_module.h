// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class ComparisonPlot;
class Prompts;
class QWidget;
class TradeOffSource;

// The charts live in a module of their own (src/chart), loaded the first time a chart is opened,
// so that the window starts without Qt Charts.
class ChartModule {
    Q_DECLARE_TR_FUNCTIONS(ChartModule)
public:
    // The module's file name; platform::ModulePath finds it beside the program or where it is
    // installed.
    static QString FileName();

    // The owner's one chart over source, from the module at path (empty: the program's own),
    // shown and raised. When the module cannot be used, prompts say why and nothing opens.
    static QWidget* Open(const QString& path, QWidget* owner, TradeOffSource* source,
                         Prompts& prompts);
    // The chart of a comparison window, a child of parent, from the module at path (empty: the
    // program's own). When the module cannot be used, prompts say why and there is none.
    static ComparisonPlot* MakeComparisonPlot(const QString& path, QWidget* parent,
                                              Prompts& prompts);
};
