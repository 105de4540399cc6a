// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_layout.h"

#include <algorithm>

// Cuts the text of a table into lines of trimmed values and tells them to a sink. Nothing is
// copied on the way: each value is a view into the text passed in. A line is taken off, cut at the
// separator and measured against the field count that the first line sets. A text refused under
// the strict rules is read again from its start under looser ones, so a sink must drop what it
// holds at begin().
QStringView TrimSpaces(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

namespace {

// Cuts a line at every occurrence of the whole separator; an empty line has no value, an empty
// separator leaves the line whole. The parts are trimmed.
void CutLine(QStringView line, QStringView seperator, QList<QStringView>& parts) {
    parts.clear();
    if (line.isEmpty())
        return;
    if (seperator.isEmpty()) {
        parts.append(TrimSpaces(line));
        return;
    }
    qsizetype start = 0;
    for (;;) {
        // A longer separator matches only whole, from the left: with ";;" the line "a;;;b" gives
        // "a" and ";b".
        const qsizetype at = seperator.size() == 1 ? line.indexOf(seperator.front(), start)
                                                   : line.indexOf(seperator, start);
        if (at < 0)
            break;
        parts.append(TrimSpaces(line.sliced(start, at - start)));
        start = at + seperator.size();
    }
    // What follows the last separator is a value even when empty, so "a,b," gives three values.
    parts.append(TrimSpaces(line.sliced(start)));
}

// The next line from position start, and where the one after it begins.
QStringView NextLine(QStringView text, qsizetype& start, QChar lineEnd) {
    const qsizetype end = text.indexOf(lineEnd, start);
    if (end < 0) {
        QStringView line = text.sliced(start);
        start = text.size();
        return line;
    }
    QStringView line = text.sliced(start, end - start);
    start = end + 1;
    // CR LF counts as one line end; otherwise the LF would open the next line and stick to its
    // first value.
    if (lineEnd == QLatin1Char('\r') && start < text.size() && text[start] == QLatin1Char('\n'))
        ++start;
    return line;
}

} // namespace

LayoutOutcome ReadLayout(QStringView text, const LayoutRules& rules, LayoutSink& sink) {
    using Error = LayoutOutcome::Error;
    LayoutOutcome outcome;
    outcome.lineEnd = rules.lineEnd;
    bool headerDue = rules.headerLine;
    int records = 0;
    QList<QStringView> parts;
    qsizetype start = 0;
    sink.begin();
    for (int line = 1; start < text.size(); ++line) {
        const QStringView lineText = NextLine(text, start, rules.lineEnd);
        // Only an empty line that uses up the text passes here; an earlier one has no values and
        // fails below as EmptyLine.
        if (lineText.isEmpty() && rules.trailingBlank && start >= text.size()) {
            outcome.trailingBlank = true;
            break;
        }
        CutLine(lineText, rules.seperator, parts);
        // Capped at one above the limit, which keeps the narrowing to int in range and still shows
        // that there are too many.
        const int k = int(std::min<qsizetype>(parts.size(), MaxTableFields + 1));
        const auto fail = [&](Error error) {
            outcome.error = error;
            outcome.line = line;
            return outcome;
        };
        if (k == 0)
            return fail(Error::EmptyLine);
        if (outcome.fieldCount == 0) {
            if (k > MaxTableFields)
                return fail(Error::TooManyFields);
            outcome.fieldCount = k;
            if (headerDue) {
                headerDue = false;
                sink.header(parts);
                continue;
            }
        }
        // Only too few values are refused: with three fields, a line of two fails and a line of
        // five goes on whole.
        if (k < outcome.fieldCount)
            return fail(Error::FewerCells);
        sink.record(parts);
        ++records;
    }
    if (records == 0) {
        outcome.error = Error::NoRecords;
        outcome.line = 0;
    }
    return outcome;
}

LayoutOutcome ReadTableLayout(QStringView text, const QString& seperator, bool headerLine,
                              LayoutSink& sink) {
    LayoutRules rules;
    rules.seperator = seperator;
    rules.headerLine = headerLine;
    const LayoutOutcome asAlways = ReadLayout(text, rules, sink);
    if (asAlways.ok())
        return asAlways;
    // With a header line, "a,b LF 1,2" is first taken as one header of three values without
    // records and refused; this reading then finds two lines.
    rules.lineEnd = text.contains(QLatin1Char('\r')) ? QLatin1Char('\r') : QLatin1Char('\n');
    rules.trailingBlank = true;
    return ReadLayout(text, rules, sink);
}
