// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart_module.h"

#include "chart/chart_entry.h"
#include "common/prompts.h"
#include "platform/install_layout.h"

#include <QFileInfo>
#include <QLibrary>

#ifndef KALVENTO_VERSION
#error "KALVENTO_VERSION comes from the project's version"
#endif

namespace {

// The entry of that name from the module at path, of this program's version; null, with why,
// when there is none to use. Loading a module that is loaded already only counts it again, so
// nothing is kept here; the module stays loaded for the rest of the program (QLibrary never
// unloads on its own).
QFunctionPointer Entry(const QString& path, const char* name, QString* why) {
    const QString file = path.isEmpty() ? platform::ModulePath(ChartModule::FileName()) : path;
    QLibrary library(file);
    if (!QFileInfo::exists(file)) {
        *why = ChartModule::tr("%1 がありません。").arg(file);
        return nullptr;
    }
    if (!library.load()) {
        *why = library.errorString();
        return nullptr;
    }
    const auto version = reinterpret_cast<ChartVersionEntry>(library.resolve(kChartVersionEntry));
    const QFunctionPointer entry = library.resolve(name);
    if (!version || !entry) {
        *why = ChartModule::tr("%1 に %2 がありません。")
                   .arg(file, QLatin1String(version ? name : kChartVersionEntry));
        return nullptr;
    }
    if (QByteArrayView(version()) != QByteArrayView(KALVENTO_VERSION)) {
        *why = ChartModule::tr("%1 は Kalvento %2 のもので、このプログラムは %3 です。")
                   .arg(file, QString::fromUtf8(version()), QStringLiteral(KALVENTO_VERSION));
        return nullptr;
    }
    return entry;
}

} // namespace

QString ChartModule::FileName() {
    return QStringLiteral("libkalvento_chart.so");
}

QWidget* ChartModule::Open(const QString& path, QWidget* owner, TradeOffSource* source,
                           Prompts& prompts) {
    QString why;
    const auto open = reinterpret_cast<OpenChartEntry>(Entry(path, kOpenChartEntry, &why));
    if (!open) {
        prompts.MessageBox(tr("グラフの部品を読み込めないため、グラフを開けません。") +
                               WhyText(why),
                           QString(), Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return nullptr;
    }
    return open(owner, source, &prompts);
}

ComparisonPlot* ChartModule::MakeComparisonPlot(const QString& path, QWidget* parent,
                                                Prompts& prompts) {
    QString why;
    const auto make =
        reinterpret_cast<ComparisonPlotEntry>(Entry(path, kComparisonPlotEntry, &why));
    if (!make) {
        prompts.MessageBox(tr("グラフの部品を読み込めないため、比較はグラフなしで開きます。") +
                               WhyText(why),
                           QString(), Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return nullptr;
    }
    return make(parent);
}
