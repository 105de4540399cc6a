// SPDX-License-Identifier: GPL-3.0-or-later
// CSVDBS: properties, the record cursor, access to values by field name, and key generation.
// File load and save, editing, sorting and prompts live in csvdbs_*.cpp.
#include "table/csvdbs.h"

#include "table/yield.h"

#include <QChar>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>

namespace {

// Whether a field's name, trimmed and upper-cased, is wanted (trimmed and upper-cased already).
// A name of plain ASCII, as headers nearly always are, is compared in place: reading a table of
// 100,000 rows by field name would otherwise make two strings per field and lookup, eight lookups
// a row. Other names go through toUpper itself, whose mappings (ß to SS, ı to I) this would miss.
bool NameReads(QStringView name, const QString& wanted) {
    name = TrimSpaces(name);
    for (const QChar c : name)
        if (c.unicode() >= 0x80)
            return name.toString().toUpper() == wanted;
    if (name.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != wanted[i].unicode())
            return false;
    }
    return true;
}

} // namespace

bool CSVDBS::ChangesMade() const {
    return m_changesMade;
}

int CSVDBS::CurrentRecord() const {
    return m_currentRecord;
}

int CSVDBS::RecordCount() const {
    return m_recordCount;
}

void CSVDBS::setSeperator(const QString& vData) {
    m_seperator = vData;
}

QString CSVDBS::Seperator() const {
    return m_seperator;
}

void CSVDBS::setHeaderLine(bool vData) {
    m_headerLine = vData;
}

bool CSVDBS::HeaderLine() const {
    return m_headerLine;
}

void CSVDBS::setFileName(const QString& vData) {
    m_fileName = vData;
}

QString CSVDBS::FileName() const {
    return m_fileName;
}

void CSVDBS::setKeyField(const QString& vData) {
    m_keyField = vData;
}

// The stored name stays as written; only the read is trimmed and upper-cased.
QString CSVDBS::KeyField() const {
    return TrimSpaces(m_keyField).toUpper();
}

void CSVDBS::setAutoGenerateKey(bool vData) {
    m_autoGenerateKey = vData;
}

bool CSVDBS::AutoGenerateKey() const {
    return m_autoGenerateKey;
}

int CSVDBS::Find(const CellValue& FieldValue, const QString& FieldName) {
    // A name of one character is never looked up: the key field is searched instead.
    int position;
    if (FieldName.size() >= 2) {
        position = FieldIndex(FieldName);
    } else {
        if (m_keyField.isEmpty())
            return -1;
        position = FieldIndex(m_keyField);
    }
    if (position == -1)
        return -1;

    const QString wanted = TrimSpaces(FieldValue.toText()).toUpper();
    for (int i = 1; i <= m_recordCount; ++i) {
        const CellValue* cell = CellAt(i, position);
        const bool equal = cell && TrimSpaces(cell->toText()).toUpper() == wanted;
        if (equal)
            m_currentRecord = i;
        Yield();
        if (equal)
            return i;
    }
    return -1;
}

bool CSVDBS::GotoRecord(int RecordNumber) {
    if (RecordNumber < 1 || RecordNumber > m_recordCount)
        return false;
    m_currentRecord = RecordNumber;
    return true;
}

bool CSVDBS::BottomRecord() {
    m_currentRecord = m_recordCount;
    return m_recordCount >= 1;
}

bool CSVDBS::FirstRecord() {
    m_currentRecord = 1;
    return m_recordCount >= 1;
}

bool CSVDBS::LastRecord() {
    if (m_currentRecord > 1)
        --m_currentRecord;
    return m_recordCount >= 1;
}

bool CSVDBS::NextRecord() {
    if (m_currentRecord < m_recordCount)
        ++m_currentRecord;
    return m_recordCount >= 1;
}

bool CSVDBS::SetField(const QString& FieldName, const CellValue& FieldValue, int RecordNumber) {
    const QString name = TrimSpaces(FieldName);
    const int position = FieldIndex(name.isEmpty() ? m_keyField : name);
    const int record = SelectRecord(RecordNumber);
    if (position == -1 || !HoldsRecord(record) || !CellAt(record, position))
        return false;

    CellValue& cell = m_records[record - 1][position - 1];
    if (!FieldValue.toText().isEmpty()) {
        cell = FieldValue;
    } else if (m_autoGenerateKey) {
        // Whichever field is selected receives the key; without a key field that is "".
        const QString key = GenerateKey();
        if (!CellAt(record, position)) // the key's yields may have let the table shrink
            return false;
        m_records[record - 1][position - 1] = CellValue(key);
    } else {
        return false;
    }
    m_changesMade = true;
    return true;
}

CellValue CSVDBS::GetField(const QString& FieldName, int RecordNumber) const {
    return FindField(FieldName, RecordNumber).value_or(CellValue(false));
}

std::optional<CellValue> CSVDBS::FindField(const QString& FieldName, int RecordNumber) const {
    const QString name = TrimSpaces(FieldName);
    const int position = FieldIndex(name.isEmpty() ? m_keyField : name);
    const int record = SelectRecord(RecordNumber);
    const CellValue* cell =
        position == -1 || !HoldsRecord(record) ? nullptr : CellAt(record, position);
    if (!cell)
        return std::nullopt;
    return *cell;
}

QStringList CSVDBS::GetFieldList() const {
    return m_fieldNames;
}

int CSVDBS::FieldIndex(const QString& name) const {
    const QString wanted = TrimSpaces(name).toUpper();
    // The size is read again before each step: a yield may change the names.
    for (int i = 1; i <= m_fieldNames.size(); ++i) {
        const bool equal = NameReads(m_fieldNames.at(i - 1), wanted);
        Yield();
        if (equal)
            return i;
    }
    return -1;
}

QString CSVDBS::GenerateKey() const {
    // Seeded anew on every call from the clock; the counter keeps two calls within one clock tick
    // apart.
    static std::atomic<std::uint64_t> calls{0};
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint64_t>(ticks), calls.fetch_add(1)};
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);

    const int position = FieldIndex(m_keyField);
    if (position < 1)
        return QString();

    for (;;) {
        QString candidate;
        candidate.reserve(12);
        for (int c = 0; c < 12; ++c) {
            const bool digit = 2.0 * uniform(generator) < 1.0;
            const double s = uniform(generator);
            if (digit)
                candidate.append(QChar(u'0' + std::min(static_cast<int>(10.0 * s), 9)));
            else
                candidate.append(QChar(u'A' + std::min(static_cast<int>(26.0 * s), 25)));
        }
        bool taken = false;
        const int count = m_recordCount;
        for (int i = 1; i <= count && !taken; ++i) {
            const CellValue* cell = CellAt(i, position);
            taken = cell && cell->toText() == candidate;
            if (!taken)
                Yield();
        }
        if (!taken)
            return candidate;
    }
}

QString CSVDBS::TrimSpaces(const QString& text) {
    const QStringView trimmed = ::TrimSpaces(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

const CellValue* CSVDBS::CellAt(int recordNumber, int fieldPosition) const {
    if (recordNumber < 1 || recordNumber > m_records.size())
        return nullptr;
    const QList<CellValue>& record = m_records.at(recordNumber - 1);
    if (fieldPosition < 1 || fieldPosition > record.size())
        return nullptr;
    return &record.at(fieldPosition - 1);
}

int CSVDBS::SelectRecord(int recordNumber) const {
    return recordNumber == -1 ? m_currentRecord : recordNumber;
}

bool CSVDBS::HoldsRecord(int recordNumber) const {
    return recordNumber >= 1 && recordNumber <= m_recordCount;
}
