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

QString ChartModule::FileName() {
    return QStringLiteral("libkalvento_chart.so");
}

// Loading a module that is loaded already only counts it again, so nothing is kept here; the
// module stays loaded for the rest of the program (QLibrary never unloads on its own).
QWidget* ChartModule::Open(const QString& path, QWidget* owner, TradeOffSource* source,
                           Prompts& prompts) {
    const QString file = path.isEmpty() ? platform::ModulePath(FileName()) : path;
    QString why;
    OpenChartEntry open = nullptr;
    QLibrary library(file);
    if (!QFileInfo::exists(file)) {
        why = tr("%1 がありません。").arg(file);
    } else if (!library.load()) {
        why = library.errorString();
    } else {
        const auto version =
            reinterpret_cast<ChartVersionEntry>(library.resolve(kChartVersionEntry));
        open = reinterpret_cast<OpenChartEntry>(library.resolve(kOpenChartEntry));
        if (!version || !open)
            why = tr("%1 に %2 がありません。")
                      .arg(file, QLatin1String(version ? kOpenChartEntry : kChartVersionEntry));
        else if (QByteArrayView(version()) != QByteArrayView(KALVENTO_VERSION))
            why = tr("%1 は Kalvento %2 のもので、このプログラムは %3 です。")
                      .arg(file, QString::fromUtf8(version()), QStringLiteral(KALVENTO_VERSION));
    }
    if (!why.isEmpty()) {
        prompts.MessageBox(tr("グラフの部品を読み込めないため、グラフを開けません。") +
                               WhyText(why),
                           QString(), Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return nullptr;
    }
    return open(owner, source, &prompts);
}
