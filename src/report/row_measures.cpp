#include "row_measures.h"

namespace {

constexpr double kBytesPerMB = 1e6;

std::optional<double> Known(qint64 value, double scale) {
    if (value < 0)
        return std::nullopt;
    return double(value) / scale;
}

} // namespace

RowMeasures MeasureRow(const RowResult& result, qint64 inputBytes) {
    RowMeasures measures;
    if (result.sizeBytes >= 0)
        measures.sizeBytes = result.sizeBytes;
    measures.wallSeconds = Known(result.wallNs, 1e9);
    if (result.userCpuUs >= 0 && result.sysCpuUs >= 0)
        measures.cpuSeconds = double(result.userCpuUs + result.sysCpuUs) / 1e6;
    measures.peakMB = Known(result.peakRssKb, kBytesPerMB / 1024.0);
    // A failed row's archive and time say nothing about the archiver's ratio or speed.
    if (result.failed() || inputBytes < 0)
        return measures;
    if (inputBytes > 0 && result.sizeBytes >= 0)
        measures.ratioPercent = 100.0 * double(result.sizeBytes) / double(inputBytes);
    if (result.wallNs > 0)
        measures.speedMBps = (double(inputBytes) / kBytesPerMB) / (double(result.wallNs) / 1e9);
    return measures;
}
