// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The line layout of a table file: lines of values cut at a separator, no quoting. The same
// reader serves the load and the check that a save reads back as the table it came from.
struct LayoutRules {
    QString seperator = QStringLiteral(",");
    bool headerLine = true;
    // '\r': a line ends at CR LF or a lone CR, and a lone LF is a character of the line.
    // '\n': a line ends at LF (for files without any CR).
    QChar lineEnd = QLatin1Char('\r');
    // One empty line at the very end (an editor's extra line end) is allowed.
    bool trailingBlank = false;
};

// The text without the spaces (U+0020 only) at both ends: every trimming of the table's values.
QStringView TrimSpaces(QStringView text);

// What the lines hold, told line by line; the values are trimmed of their end spaces. The views
// are valid during the call only.
class LayoutSink {
public:
    virtual ~LayoutSink() = default;
    // A reading starts; what an earlier reading told is void.
    virtual void begin() = 0;
    // The names of a header line (not called without one).
    virtual void header(const QList<QStringView>& names) = 0;
    // The values of one record line, every one of them, also those beyond the field count.
    virtual void record(const QList<QStringView>& cells) = 0;
};

struct LayoutOutcome {
    enum class Error { None, EmptyLine, FewerCells, TooManyFields, NoRecords };
    Error error = Error::None;
    int line = 0; // the 1-based line where the error was found
    int fieldCount = 0;
    bool trailingBlank = false;
    QChar lineEnd = QLatin1Char('\r');
    bool ok() const { return error == Error::None; }
};

inline constexpr int MaxTableFields = 32767;

// Reads the text with the given rules.
LayoutOutcome ReadLayout(QStringView text, const LayoutRules& rules, LayoutSink& sink);

// Reads the text as the store always has (CR line ends, no blank line at all); a text that those
// rules refuse gets a second reading with LF line ends when it holds no CR at all, and with one
// blank line allowed at its end. The sink is told both readings, each after begin().
LayoutOutcome ReadTableLayout(QStringView text, const QString& seperator, bool headerLine,
                              LayoutSink& sink);
