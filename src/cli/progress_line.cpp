// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_line.h"
#include "cli/cli_texts.h"

#include "platform/steady_clock.h"

// Keeps one status line on a stream and rewrites it in place. RunStarted counts the run, builds
// the text and hands it to Redraw; Clear wipes the line but keeps the text, so a later Redraw
// brings it back. Without a total set beforehand, no time left is shown.
ProgressLine::ProgressLine(std::FILE* stream, bool shown) : m_stream(stream), m_shown(shown) {}

QString ProgressLine::DurationText(std::int64_t ns) {
    // Rounds to the nearest second: 1499999999 ns gives 1, 1500000000 ns gives 2.
    const std::int64_t seconds = (ns + 500000000) / 1000000000;
    const auto two = [](std::int64_t n) { return QString::number(n).rightJustified(2, u'0'); };
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(two(seconds / 60 % 60), two(seconds % 60));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(two(seconds % 60));
}

// The time left is the time per run so far, for the runs still to come.
void ProgressLine::RunStarted(int ordinal, int rowCount, int sample, int samples,
                              const QString& format) {
    const std::int64_t now = platform::SteadyNowNs();
    if (m_runsStarted == 0)
        m_firstStartNs = now;
    const std::int64_t done = m_runsStarted++;
    m_text = CliTexts::tr("row %1/%2 %3").arg(ordinal).arg(rowCount).arg(format);
    if (samples > 1)
        m_text += CliTexts::tr(", run %1/%2").arg(sample).arg(samples);
    if (done > 0 && m_totalRuns > done) {
        const std::int64_t elapsed = now - m_firstStartNs;
        // The run starting now still counts as to come: 90 s over 3 runs, 10 in total, gives 30 s
        // * 7 = 210 s, "3:30".
        const std::int64_t left = elapsed / done * (m_totalRuns - done);
        m_text += CliTexts::tr(", %1 elapsed, about %2 left")
                      .arg(DurationText(elapsed), DurationText(left));
    }
    Redraw();
}

void ProgressLine::Clear() {
    if (!m_drawn)
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_drawn = false;
}

void ProgressLine::Redraw() {
    if (!m_shown || m_text.isEmpty())
        return;
    // Back to the first column and erase to the end, so a shorter text leaves no tail of a longer
    // one.
    std::fputs("\r\033[K", m_stream);
    std::fputs(m_text.toUtf8().constData(), m_stream);
    std::fflush(m_stream);
    m_drawn = true;
}
