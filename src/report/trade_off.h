// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/row_measures.h"
#include "run/row_result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// How small against how fast: the rows that succeeded as points, the ones no other row beats on
// both counts, and the rows to pick for a purpose. Numbers in, numbers out; the texts are made by
// RecommendationTexts alone.

// One row that succeeded.
struct TradeOffPoint {
    int row = -1; // the results row it stands for
    QString format;
    qint64 sizeBytes = 0;
    double compressSeconds = 0;
    // The archiver's own extraction where the row has one that ran well, else libarchive's
    // reading; empty: not measured.
    std::optional<double> extractSeconds;
    bool ownExtraction = false;         // extractSeconds is the archiver's own
    std::optional<double> ratioPercent; // archive / input bytes; empty: input not known
    bool differs = false; // read back, the archive does not hold the folder: never picked
    int tableRow = 0;     // the table's row; the points of one sweep share it
    QString settings;     // a sweep's values, "level=19"; empty for a row without a sweep
};

// The point of a row that succeeded with an archive and a time, measured as the window shows it;
// empty for any other row. Its row is left for the caller to set.
std::optional<TradeOffPoint> TradeOffPointOf(const RowResult& result, const RowMeasures& measures);

// The time a point is weighed by.
enum class TradeOffTime { Compress, Extract, CompressAndExtract };

// The point's time of that kind; empty when it needs an extraction time the point lacks.
std::optional<double> TimeOf(const TradeOffPoint& point, TradeOffTime time);

// The places (in points) of the Pareto front over size and time: a point is on it when no other
// point is at most as large and at most as slow and better in one of the two. Points that are
// equal in both are on it together. Points without the time are left out. Ordered by time, then
// size, then place. Points whose archive differs from the folder are never on it.
QList<int> ParetoFront(const QList<TradeOffPoint>& points,
                       TradeOffTime time = TradeOffTime::Compress);

// The row that takes least time to make, send and unpack at a given transfer speed.
struct TransferPick {
    int place = -1;
    double compressSeconds = 0;
    double transferSeconds = 0; // size / speed
    double extractSeconds = 0;  // 0 when not measured
    bool extractKnown = false;
    double totalSeconds = 0;
};

// Places in points, -1 for none. Ties go to the one better in the other measure, then to the
// earlier place. Points whose archive differs from the folder are not picked.
struct TradeOffPicks {
    int smallest = -1; // the least bytes
    int fastest = -1;  // the least compression time
    std::optional<TransferPick> transfer;
};

// The transfer speed the picks are made for until the user sets another, in MB/s.
inline constexpr double kDefaultTransferMBps = 10;

// transferMBps in MB/s (1 MB = 1,000,000 bytes); a speed that is not above 0 picks no transfer.
TradeOffPicks Recommend(const QList<TradeOffPoint>& points, double transferMBps);

// One line per pick, in the order smallest, fastest, transfer:
// "最小の書庫: tar.xz（1,234,567 バイト、圧縮率 12.3%）", "最速: zip（0.123 秒）",
// "転送 10 MB/s なら: tar.gz（圧縮 0.500 秒 + 転送 1.200 秒 + 展開 0.100 秒 = 1.800 秒）".
QStringList RecommendationTexts(const QList<TradeOffPoint>& points, const TradeOffPicks& picks,
                                double transferMBps);
