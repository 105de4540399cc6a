// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>

// One line on a terminal that tells which run of which row is going and about how long the rest
// will take, redrawn in place; it shows nothing when it is off (the stream is no terminal, or
// --quiet). Other output to the terminal clears it first and redraws it after.
class ProgressLine {
public:
    ProgressLine(std::FILE* stream, bool shown);

    // totalRuns: the runs of all rows, warm-ups included.
    void SetTotalRuns(std::int64_t totalRuns) { m_totalRuns = totalRuns; }
    void RunStarted(int ordinal, int rowCount, int sample, int samples, const QString& format);

    void Clear();
    void Redraw();

    // "1:05", "1:02:03"
    static QString DurationText(std::int64_t ns);

private:
    std::FILE* m_stream;
    bool m_shown;
    bool m_drawn = false;
    std::int64_t m_totalRuns = 0;
    std::int64_t m_runsStarted = 0;
    std::int64_t m_firstStartNs = 0;
    QString m_text;
};
