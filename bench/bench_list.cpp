// SPDX-License-Identifier: GPL-3.0-or-later
// bench_list [rows] [runs]: kalvento-cli --list on a table of many rows (default 100,000: the
// default table's rows over and over, programs and libraries, found and not) beside --list on the
// default table itself, taking turns; the medians, and what each further row costs. Target: the
// big table well under a second.

#include "bench_median.h"
#include "platform/steady_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The wall time of kalvento-cli --list on the table, in milliseconds; -1 when it failed.
double ListMs(const QString& cli, const QString& table, const QString& folder) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 start = platform::SteadyNowNs();
    process.start(cli, {QStringLiteral("--list"), QStringLiteral("--table"), table, folder});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return double(platform::SteadyNowNs() - start) / 1e6;
}

// The default table's header, then its rows again and again up to rows of them.
bool WriteBigTable(const QString& defaultTable, const QString& path, int rows, int* defaultRows) {
    QFile source(defaultTable);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = source.readAll().split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    if (lines.size() < 2)
        return false;
    *defaultRows = int(lines.size()) - 1;
    QByteArray bytes = lines.first() + "\r\n";
    for (int row = 0; row < rows; ++row)
        bytes += lines.at(1 + row % *defaultRows) + "\r\n";
    QFile big(path);
    return big.open(QIODevice::WriteOnly) && big.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString cli = bin + QStringLiteral("/kalvento-cli");
    const QString defaultTable = bin + QStringLiteral("/KalventoCommandLines.csv");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    const QString table = dir.filePath(QStringLiteral("big.csv"));
    int defaultRows = 0;
    if (!dir.isValid() || !QDir().mkpath(folder) ||
        !WriteBigTable(defaultTable, table, rows, &defaultRows)) {
        std::fprintf(stderr, "bench_list: cannot make the table (is %s there?)\n",
                     qPrintable(defaultTable));
        return 1;
    }
    ListMs(cli, table, folder); // warms the page cache
    QList<double> bigMs, smallMs;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool big = (turn == 0) == (run % 2 == 0);
            const double ms = ListMs(cli, big ? table : defaultTable, folder);
            if (ms < 0)
                ++failed;
            else
                (big ? bigMs : smallMs) << ms;
        }
    }
    const double bigMedian = Median(bigMs);
    const double smallMedian = Median(smallMs);
    std::printf("kalvento-cli --list, %d runs each\n", runs);
    std::printf("  %7d rows %12.1f ms   (target: well under 1,000 ms)\n", rows, bigMedian);
    std::printf("  %7d rows %12.1f ms   (the default table)\n", defaultRows, smallMedian);
    std::printf("  ratio %17.1f      each further row %.2f us\n", bigMedian / smallMedian,
                (bigMedian - smallMedian) * 1000.0 / std::max(1, rows - defaultRows));
    if (failed > 0)
        std::printf("%d runs failed: the figures are not of the runs wanted\n", failed);
    return 0;
}
