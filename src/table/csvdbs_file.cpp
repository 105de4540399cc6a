// CSVDBS: the file behind the table, its text encoding and its line layout.
#include "csvdbs.h"

#include "yield.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>

#include <algorithm>
#include <optional>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

// The file's text: UTF-8 (a byte-order mark is skipped), else the Windows form of Shift-JIS, as
// a table made on a Japanese Windows system is. Nothing when CP932 is not available.
struct DecodedText {
    QString text;
    bool cp932 = false;
};

std::optional<DecodedText> decodeFileText(QByteArray bytes) {
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        bytes.remove(0, 3);
    // ConvertInitialBom: only the one mark removed above is skipped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    // After a byte-order mark the file says it is UTF-8; a bad sequence there is replaced.
    if (!utf8.hasError() || bom)
        return DecodedText{text, false};
    QStringDecoder cp932("CP932");
    if (!cp932.isValid())
        return std::nullopt;
    return DecodedText{cp932.decode(bytes), true};
}

// Lines end at CR LF or at a lone CR; a lone LF is an ordinary character; the end of the text
// ends the last line.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0) {
            lines.append(text.mid(start));
            break;
        }
        lines.append(text.mid(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

// Cuts a line at every occurrence of the whole separator; an empty line has no value, an empty
// separator leaves the line whole.
QStringList cutLine(const QString& line, const QString& seperator) {
    if (line.isEmpty())
        return {};
    if (seperator.isEmpty())
        return {line};
    return line.split(seperator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace

bool CSVDBS::WriteFile() {
    QString text;
    if (m_headerLine)
        text += m_fieldNames.mid(0, m_fieldCount).join(m_seperator) + lineEnd;
    const int count = m_recordCount; // taken once, before the first record
    for (int r = 1; r <= count && r <= m_records.size(); ++r) {
        const QList<CellValue>& record = m_records.at(r - 1);
        QStringList values;
        values.reserve(record.size());
        for (const CellValue& cell : record)
            values.append(cell.toText());
        text += values.join(m_seperator) + lineEnd;
        Yield();
    }

    // Written back in the encoding it was read in. A value that CP932 cannot hold would be lost,
    // so such a table is written as UTF-8 instead, which the next load recognises.
    Encoding encoding = m_encoding;
    QByteArray bytes;
    if (encoding == Encoding::Cp932) {
        QStringEncoder cp932("CP932");
        if (cp932.isValid()) {
            bytes = cp932.encode(text);
            if (cp932.hasError())
                encoding = Encoding::Utf8;
        } else {
            encoding = Encoding::Utf8;
        }
    }
    if (encoding == Encoding::Utf8)
        bytes = text.toUtf8();

    // A temporary file beside the target replaces it only when it was written whole. Unbuffered,
    // so that a short write (disk full, file size limit) shows in write()'s count: a buffered
    // QSaveFile can lose it and commit a truncated file.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    m_encoding = encoding;
    m_changesMade = false;
    return true;
}

bool CSVDBS::LoadFile() {
    if (m_fileName.isEmpty() || QFileInfo(m_fileName).isDir())
        return false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError;
    file.close();
    if (!readWhole)
        return false;
    const std::optional<DecodedText> decoded = decodeFileText(bytes);
    if (!decoded)
        return false;

    // The file is read into a fresh table that replaces this one only when the load succeeds, so
    // a failed load leaves the object exactly as it was.
    QStringList fieldNames;
    int fieldCount = 0;
    QList<QList<CellValue>> records;
    int state = m_headerLine ? -1 : 0; // -1: header next; n >= 0: n records stored

    for (const QString& line : splitLines(decoded->text)) {
        const QStringList parts = cutLine(line, m_seperator);
        const int k = static_cast<int>(std::min<qsizetype>(parts.size(), MaxFields + 1));
        if (state == -1) {
            if (k == 0 || k > MaxFields)
                return false;
            fieldCount = k;
            for (const QString& part : parts)
                fieldNames.append(TrimSpaces(part));
            state = 0;
        } else {
            if (fieldCount < 1) {
                if (k == 0 || k > MaxFields)
                    return false;
                fieldCount = k;
                for (int j = 1; j <= k; ++j)
                    fieldNames.append(QStringLiteral("Field %1").arg(j));
            }
            if (k < fieldCount)
                return false;
            QList<CellValue> record;
            record.reserve(fieldCount);
            for (int j = 0; j < fieldCount; ++j)
                record.append(CellValue(TrimSpaces(parts.at(j))));
            records.append(record);
            ++state;
        }
        Yield();
    }
    // Without a record line there is nothing to load, also on a table that held records before.
    if (records.isEmpty())
        return false;

    m_fieldNames = fieldNames;
    m_fieldCount = fieldCount;
    m_records = records;
    m_recordCount = static_cast<int>(records.size());
    m_currentRecord = m_recordCount > 0 ? 1 : -1;
    m_encoding = decoded->cp932 ? Encoding::Cp932 : Encoding::Utf8;
    m_changesMade = false;
    return true;
}
