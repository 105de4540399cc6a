// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/trade_off.h"

#include "report/result_texts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Turns the rows' measurements into points of size against time, then finds the Pareto front and
// the picks among them and words those picks. Results name points by their place in the list, so
// RecommendationTexts needs the same list that Recommend was given. Before settles the order in
// both searches, with the place as its last tie-break. Points whose archive differs stay in the
// list, so places do not shift, but the front and the picks pass over them.
constexpr double kBytesPerMB = 1e6;

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TradeOff)
};

// a before b: less of the first measure, then of the second, then the earlier place.
template <typename First, typename Second> bool Before(int a, int b, First first, Second second) {
    const auto fa = first(a), fb = first(b);
    // Compared exactly, with no tolerance: two times that differ by a rounding step count as
    // different, and the second measure is then not looked at.
    if (fa != fb)
        return fa < fb;
    const auto sa = second(a), sb = second(b);
    if (sa != sb)
        return sa < sb;
    // Places are unique, so no two entries compare equal; std::sort, which is not stable, still
    // gives one definite order.
    return a < b;
}

QString SecondsWord(double seconds) {
    return Texts::tr("%1 秒").arg(SecondsText(seconds));
}

// "10", "2.5", "0.25": the speed as the user typed it.
QString SpeedWord(double megabytesPerSecond) {
    // Six significant digits without trailing zeros; a speed of 1234567 would read 1.23457e+06.
    return QString::number(megabytesPerSecond, 'g', 6);
}

} // namespace

std::optional<TradeOffPoint> TradeOffPointOf(const RowResult& result, const RowMeasures& measures) {
    if (result.failed() || !measures.sizeBytes || !measures.wallSeconds)
        return std::nullopt;
    TradeOffPoint point;
    point.format = result.ext;
    point.sizeBytes = *measures.sizeBytes;
    point.compressSeconds = *measures.wallSeconds;
    point.ratioPercent = measures.ratioPercent;
    // The row's own extraction time wins over the other reading whenever it is there; the flag
    // records which of the two extractSeconds holds, and extractSeconds stays empty if both are
    // missing.
    point.ownExtraction = measures.unpackSeconds.has_value();
    point.extractSeconds = point.ownExtraction ? measures.unpackSeconds : measures.extractSeconds;
    point.differs = result.verification.result == Verification::Result::Differs;
    point.tableRow = result.tableRow;
    point.settings = ParametersText(result.parameters);
    return point;
}

std::optional<double> TimeOf(const TradeOffPoint& point, TradeOffTime time) {
    switch (time) {
    case TradeOffTime::Compress:
        return point.compressSeconds;
    case TradeOffTime::Extract:
        return point.extractSeconds;
    case TradeOffTime::CompressAndExtract:
        if (!point.extractSeconds)
            return std::nullopt;
        return point.compressSeconds + *point.extractSeconds;
    }
    // Reached only when time holds a value outside the enumerators.
    return std::nullopt;
}

QList<int> ParetoFront(const QList<TradeOffPoint>& points, TradeOffTime time) {
    QList<int> places;
    // Indexed by place in points, not by position in places. Points left out keep 0.0, which is
    // never read because places lacks them.
    QList<double> times(points.size(), 0.0);
    for (int i = 0; i < points.size(); ++i) {
        if (points[i].differs)
            continue;
        if (const std::optional<double> t = TimeOf(points[i], time)) {
            times[i] = *t;
            places.append(i);
        }
    }
    const auto timeAt = [&](int i) { return times[i]; };
    const auto sizeAt = [&](int i) { return points[i].sizeBytes; };
    std::sort(places.begin(), places.end(),
              [&](int a, int b) { return Before(a, b, timeAt, sizeAt); });

    // Swept by time: a point is on the front when it is smaller than every faster point. Of the
    // points of one time only the smallest can be, with its equals.
    QList<int> front;
    // Example with (seconds, bytes): (1, 50), (1, 40), (2, 40), (3, 30). The group at 1 s puts 40
    // on the front, 2 s fails because 40 is not below 40, and 3 s joins with 30.
    std::optional<qint64> smallestFaster;
    // No step here: the inner loop moves at past the whole group of equal times.
    for (int at = 0; at < places.size();) {
        const double t = times[places[at]];
        // Within one time the places are sorted by size, so the group's first has its least size.
        const qint64 least = points[places[at]].sizeBytes;
        // Decided before smallestFaster takes in this group; afterwards the group would be
        // compared with itself and never qualify.
        const bool onFront = !smallestFaster || least < *smallestFaster;
        for (; at < places.size() && times[places[at]] == t; ++at)
            if (onFront && points[places[at]].sizeBytes == least)
                front.append(places[at]);
        if (!smallestFaster || least < *smallestFaster)
            smallestFaster = least;
    }
    return front;
}

TradeOffPicks Recommend(const QList<TradeOffPoint>& points, double transferMBps) {
    TradeOffPicks picks;
    const auto sizeAt = [&](int i) { return points[i].sizeBytes; };
    const auto compressAt = [&](int i) { return points[i].compressSeconds; };
    for (int i = 0; i < points.size(); ++i) {
        if (points[i].differs)
            continue;
        if (picks.smallest < 0 || Before(i, picks.smallest, sizeAt, compressAt))
            picks.smallest = i;
        if (picks.fastest < 0 || Before(i, picks.fastest, compressAt, sizeAt))
            picks.fastest = i;
    }
    // Written as a negation so that NaN is refused too, as no comparison with NaN is true. The
    // smallest and the fastest need no speed and are returned all the same.
    if (!(transferMBps > 0) || !std::isfinite(transferMBps))
        return picks;
    QList<TransferPick> costs;
    for (int i = 0; i < points.size(); ++i) {
        const TradeOffPoint& p = points[i];
        if (p.differs)
            continue;
        TransferPick cost;
        cost.place = i;
        cost.compressSeconds = p.compressSeconds;
        // 12,000,000 bytes at 10 MB/s give 12,000,000 / (10 * 1,000,000) = 1.2 seconds.
        cost.transferSeconds = double(p.sizeBytes) / (transferMBps * kBytesPerMB);
        cost.extractKnown = p.extractSeconds.has_value();
        // An unmeasured extraction adds 0 to the total; extractKnown carries that on, so that the
        // text can say the sum leaves it out.
        cost.extractSeconds = p.extractSeconds.value_or(0.0);
        cost.totalSeconds = cost.compressSeconds + cost.transferSeconds + cost.extractSeconds;
        costs.append(cost);
    }
    // From here i counts in costs, which is shorter than points when some differ; place leads back
    // to the point. Costs keep the order of points, so a full tie still goes to the earlier place.
    const auto totalAt = [&](int i) { return costs[i].totalSeconds; };
    const auto costSizeAt = [&](int i) { return points[costs[i].place].sizeBytes; };
    int best = -1;
    for (int i = 0; i < costs.size(); ++i)
        if (best < 0 || Before(i, best, totalAt, costSizeAt))
            best = i;
    if (best >= 0)
        picks.transfer = costs[best];
    return picks;
}

QStringList RecommendationTexts(const QList<TradeOffPoint>& points, const TradeOffPicks& picks,
                                double transferMBps) {
    QStringList lines;
    // A pick of -1, or one beyond this list, drops its line instead of reading outside the list.
    if (picks.smallest >= 0 && picks.smallest < points.size()) {
        const TradeOffPoint& p = points[picks.smallest];
        const QString bytes = GroupedText(p.sizeBytes);
        lines << (p.ratioPercent ? Texts::tr("最小の書庫: %1（%2 バイト、圧縮率 %3）")
                                       .arg(p.format, bytes, PercentText(p.ratioPercent))
                                 : Texts::tr("最小の書庫: %1（%2 バイト）").arg(p.format, bytes));
    }
    if (picks.fastest >= 0 && picks.fastest < points.size()) {
        const TradeOffPoint& p = points[picks.fastest];
        lines << Texts::tr("最速: %1（%2）").arg(p.format, SecondsWord(p.compressSeconds));
    }
    if (picks.transfer && picks.transfer->place >= 0 && picks.transfer->place < points.size()) {
        const TransferPick& t = *picks.transfer;
        const QString format = points[t.place].format;
        const QString speed = SpeedWord(transferMBps);
        // The values go into one arg call, which replaces all markers in a single pass; a percent
        // sign with a digit inside a format is therefore not taken for a marker.
        if (t.extractKnown)
            lines << Texts::tr("転送 %1 MB/s なら: %2（圧縮 %3 + 転送 %4 + 展開 %5 = %6）")
                         .arg(speed, format, SecondsWord(t.compressSeconds),
                              SecondsWord(t.transferSeconds), SecondsWord(t.extractSeconds),
                              SecondsWord(t.totalSeconds));
        else
            lines << Texts::tr(
                         "転送 %1 MB/s なら: %2（圧縮 %3 + 転送 %4 = %5、展開時間は測っていないので"
                         "含めていません）")
                         .arg(speed, format, SecondsWord(t.compressSeconds),
                              SecondsWord(t.transferSeconds), SecondsWord(t.totalSeconds));
    }
    return lines;
}
