// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/row_detail.h"

#include <QStringList>

namespace {

void AddLine(QString& detail, const QString& line) {
    if (line.isEmpty())
        return;
    if (!detail.isEmpty())
        detail += u'\n';
    detail += line;
}

} // namespace

void AddDetail(RowResult& result, const QString& line) {
    AddLine(result.detail, line);
}

void AddDetail(UnpackResult& result, const QString& line) {
    AddLine(result.detail, line);
}

namespace {

// At most this much of the output's end goes into the detail.
constexpr qsizetype kDetailBytes = 4096;

// Drops the line the cut fell into, or, when the cut falls in the only line, the partial UTF-8
// sequence at its start.
QByteArray DropCutStart(const QByteArray& chunk) {
    const qsizetype newline = chunk.indexOf('\n');
    if (newline >= 0)
        return chunk.mid(newline + 1);
    qsizetype start = 0;
    while (start < chunk.size() && (static_cast<unsigned char>(chunk[start]) & 0xC0) == 0x80)
        ++start;
    return chunk.mid(start);
}

} // namespace

// Blank lines are left out, and a carriage return (progress output) ends a line too.
QString LastOutputLines(const QByteArray& output, bool cut, int maxLines) {
    if (maxLines <= 0 || output.isEmpty())
        return QString();
    QByteArray chunk = output;
    if (chunk.size() > kDetailBytes) {
        chunk = chunk.right(kDetailBytes);
        cut = true;
    }
    if (cut)
        chunk = DropCutStart(chunk);
    QString text = QString::fromUtf8(chunk); // invalid sequences become U+FFFD
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines.mid(qMax<qsizetype>(0, lines.size() - maxLines)).join(QLatin1Char('\n'));
}
