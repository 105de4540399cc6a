#include "file_ops.h"

#include <QFile>
#include <QStringList>

namespace platform {
namespace {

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
QString TailOfFile(const QString& path, int maxLines, qint64 maxBytes) {
    QFile file(path);
    if (maxLines <= 0 || maxBytes <= 0 || !file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    const qint64 start = size > maxBytes ? size - maxBytes : 0;
    if (!file.seek(start))
        return QString();
    QByteArray chunk = file.read(maxBytes);
    if (start > 0)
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

} // namespace platform
