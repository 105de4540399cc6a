// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// hyperfine run from a benchmark, for the other side of a comparison.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Each run's time in milliseconds as hyperfine measured it, with its options (e.g. -N, --runs 10,
// --prepare ...) before the command; nothing when hyperfine is missing or failed.
inline std::optional<QList<double>> HyperfineTimesMs(const QStringList& options,
                                                     const QString& command) {
    const QString hyperfine = QStandardPaths::findExecutable(QStringLiteral("hyperfine"));
    if (hyperfine.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("result.json"));
    QProcess process;
    process.start(hyperfine, QStringList{"--style", "none", "--export-json", json} + options +
                                 QStringList{command});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return std::nullopt;
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonArray results = QJsonDocument::fromJson(file.readAll())["results"].toArray();
    if (results.isEmpty())
        return std::nullopt;
    QList<double> times;
    for (const QJsonValue& time : results.at(0)["times"].toArray())
        times << time.toDouble() * 1000.0;
    return times;
}

// Their mean, as hyperfine reports it.
inline std::optional<double> HyperfineMeanMs(const QStringList& options, const QString& command) {
    const std::optional<QList<double>> times = HyperfineTimesMs(options, command);
    if (!times || times->isEmpty())
        return std::nullopt;
    double sum = 0;
    for (double time : *times)
        sum += time;
    return sum / double(times->size());
}
