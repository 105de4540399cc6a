// SPDX-License-Identifier: GPL-3.0-or-later
// CSVDBS: the file behind the table: loading it, and writing it back without losing anything.
#include "table/csvdbs.h"

#include "table/table_messages.h"
#include "table/table_save.h"
#include "table/yield.h"

#include "common/whole_file_reader.h"
#include <QByteArray>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Keeps what the lines hold as the table's names and records. Every value of a line is kept,
// also those beyond the field count, so that a save gives the line back whole.
class TableBuilder : public LayoutSink {
public:
    explicit TableBuilder(bool headerLine) : m_headerLine(headerLine) {}

    void begin() override {
        fieldNames.clear();
        records.clear();
    }
    void header(const QList<QStringView>& names) override {
        for (const QStringView name : names)
            fieldNames.append(name.toString());
        Yield();
    }
    void record(const QList<QStringView>& cells) override {
        if (!m_headerLine && records.isEmpty()) {
            // Without a header, the first record's count of values names the fields.
            for (qsizetype j = 1; j <= cells.size(); ++j)
                fieldNames.append(QStringLiteral("Field %1").arg(j));
        }
        QList<CellValue> record;
        record.reserve(cells.size());
        for (const QStringView cell : cells)
            record.append(CellValue(cell));
        records.append(std::move(record));
        Yield();
    }

    QStringList fieldNames;
    QList<QList<CellValue>> records;

private:
    bool m_headerLine;
};

} // namespace

bool CSVDBS::LoadFile() {
    WholeFileReader reader(kMaxFileBytes);
    std::optional<QByteArray> read = reader.Read(m_fileName);
    if (!read) {
        using Failure = WholeFileReader::Failure;
        switch (reader.failure()) {
        case Failure::NoFileName:
            return Fail(TableMessages::NoFileName());
        case Failure::IsFolder:
            return Fail(TableMessages::IsFolder());
        case Failure::NotRegular:
            return Fail(TableMessages::NotRegular());
        case Failure::TooLarge:
            return Fail(TableMessages::TooLarge(reader.limit()));
        case Failure::CannotRead:
            return Fail(TableMessages::CannotRead());
        case Failure::None:
        case Failure::NotFound:
        case Failure::CannotOpen:
            break;
        }
        return Fail(TableMessages::CannotOpen());
    }
    QByteArray bytes = std::move(*read);
    DecodedTable decoded;
    if (!DecodeTableBytes(bytes, decoded))
        return Fail(TableMessages::NoCp932());
    bytes = QByteArray(); // the text holds it all now; not kept while the records are made

    // The file is read into a fresh table that replaces this one only when the load succeeds, so
    // a failed load leaves the object exactly as it was.
    TableBuilder table(m_headerLine);
    const LayoutOutcome outcome = ReadTableLayout(decoded.text, m_seperator, m_headerLine, table);
    if (!outcome.ok())
        return Fail(TableMessages::Layout(outcome, m_headerLine));

    m_fieldNames = std::move(table.fieldNames);
    m_fieldCount = outcome.fieldCount;
    m_records = std::move(table.records);
    m_recordCount = static_cast<int>(m_records.size());
    m_currentRecord = m_recordCount > 0 ? 1 : -1;
    m_encoding = decoded.encoding;
    m_bom = decoded.bom;
    m_lineEnd = outcome.lineEnd;
    m_trailingBlank = outcome.trailingBlank;
    m_notSavable = decoded.exact ? QString() : TableMessages::NotExactText(decoded.clean);
    m_changesMade = false;
    m_errorString.clear();
    return true;
}

bool CSVDBS::WriteFile() {
    if (!m_notSavable.isEmpty())
        return Fail(m_notSavable);
    // Written back in the encoding it was read in. A value that CP932 cannot hold would be lost,
    // so such a table is written as UTF-8 instead, which the next load recognises.
    TableEncoding encoding = m_encoding;
    QByteArray bytes;
    if (!EncodeTable(encoding, bytes)) {
        encoding = TableEncoding::Utf8;
        if (!EncodeTable(encoding, bytes))
            return Fail(TableMessages::WouldChange(0));
    }
    // Only what the next load gives back as this very table is written.
    QString reason;
    if (!ReadsBackAsHeld(bytes, reason))
        return Fail(reason);
    if (!WriteTableFile(m_fileName, bytes, reason))
        return Fail(reason);
    m_encoding = encoding;
    m_changesMade = false;
    m_errorString.clear();
    return true;
}

bool CSVDBS::EncodeTable(TableEncoding encoding, QByteArray& bytes) const {
    TableEncoder encoder(encoding);
    if (!encoder.isValid())
        return false;
    const QString lineEnd =
        m_lineEnd == QLatin1Char('\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    bytes.clear();
    if (m_bom)
        bytes.append("\xEF\xBB\xBF");
    if (m_headerLine) {
        for (int j = 0; j < m_fieldCount && j < m_fieldNames.size(); ++j) {
            if (j > 0)
                encoder.append(bytes, m_seperator);
            encoder.append(bytes, m_fieldNames.at(j));
        }
        encoder.append(bytes, lineEnd);
    }
    const int count = m_recordCount; // taken once, before the first record
    for (int r = 1; r <= count && r <= m_records.size(); ++r) {
        const QList<CellValue>& record = m_records.at(r - 1);
        for (qsizetype c = 0; c < record.size(); ++c) {
            if (c > 0)
                encoder.append(bytes, m_seperator);
            const CellValue& cell = record.at(c);
            if (cell.isText())
                encoder.append(bytes, cell.textView());
            else
                encoder.append(bytes, cell.toText());
        }
        encoder.append(bytes, lineEnd);
        Yield();
    }
    if (m_trailingBlank)
        encoder.append(bytes, lineEnd);
    return !encoder.hasError();
}

QString CSVDBS::errorString() const {
    return m_errorString;
}

int CSVDBS::CellCount(int RecordNumber) const {
    const int record = SelectRecord(RecordNumber);
    if (!HoldsRecord(record) || record > m_records.size())
        return -1;
    return static_cast<int>(m_records.at(record - 1).size());
}

bool CSVDBS::HoldsLineFeed(int RecordNumber) const {
    const int record = SelectRecord(RecordNumber);
    if (!HoldsRecord(record) || record > m_records.size())
        return false;
    const QList<CellValue>& cells = m_records.at(record - 1);
    return std::any_of(cells.begin(), cells.end(), [](const CellValue& cell) {
        return cell.toText().contains(QLatin1Char('\n'));
    });
}

bool CSVDBS::Fail(const QString& reason) {
    m_errorString = reason;
    return false;
}
