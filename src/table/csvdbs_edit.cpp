// SPDX-License-Identifier: GPL-3.0-or-later
// CSVDBS: changing the shape of the table in memory, records and fields.
#include "table/csvdbs.h"

#include "table/yield.h"

#include <algorithm>

// Gives a record newCount cells for its fields. Values that a line held beyond the field count
// (oldCount) stay after the fields, so that a save still writes them.
void CSVDBS::ResizeFields(QList<CellValue>& record, int oldCount, int newCount) {
    const qsizetype fields = std::min<qsizetype>(oldCount, record.size());
    const QList<CellValue> beyond = record.mid(fields);
    record.resize(fields);
    record.resize(newCount);
    record.append(beyond);
}

bool CSVDBS::NewRecord() {
    m_changesMade = true;
    // The new record always goes at the end; -1 marks a table without records.
    m_currentRecord = m_currentRecord == -1 ? 1 : static_cast<int>(m_records.size()) + 1;
    m_records.resize(m_currentRecord);
    m_records[m_currentRecord - 1] = QList<CellValue>(m_fieldCount);

    bool done = true;
    if (m_autoGenerateKey) {
        const int keyPosition = m_keyField.isEmpty() ? -1 : FieldIndex(m_keyField);
        if (keyPosition < 1) {
            // Taken back; a table that held no record keeps the empty one.
            --m_currentRecord;
            if (m_currentRecord >= 1)
                m_records.resize(m_currentRecord);
            done = false;
        } else {
            // GenerateKey checks records 1..RecordCount as they were, without the new one.
            const QString key = GenerateKey();
            const qsizetype last = m_records.size() - 1;
            if (last >= 0 && keyPosition <= m_records.at(last).size())
                m_records[last][keyPosition - 1] = CellValue(key);
        }
    }
    m_recordCount = static_cast<int>(m_records.size());
    return done;
}

bool CSVDBS::DeleteRecord(int RecordNumber) {
    if (m_recordCount < 1)
        return false;
    int p = SelectRecord(RecordNumber);
    if (p < 1 || p > m_recordCount)
        return false;
    // Every later record moves down one place; the last one, now copied down, is dropped. The
    // last record itself (also the only one) has nothing to move and is simply removed.
    while (p < m_recordCount && p < m_records.size()) {
        m_records[p - 1] = m_records.at(p);
        Yield();
        ++p;
    }
    --m_recordCount;
    m_records.resize(std::max(m_recordCount, 0));
    m_changesMade = true;
    return true;
}

bool CSVDBS::DefineFields(const QStringList& Elements, int LowerBound) {
    // The bounds rule is on the upper index; a list without elements is refused as well. More
    // names than field positions hold are refused too.
    const qint64 upperBound = qint64(LowerBound) + Elements.size() - 1;
    if (Elements.isEmpty() || upperBound < 1 || Elements.size() > MaxFields)
        return false;

    const int oldCount = m_fieldCount;
    m_fieldCount = static_cast<int>(Elements.size());
    QStringList names;
    names.reserve(m_fieldCount);
    for (const QString& element : Elements)
        names.append(TrimSpaces(element).toUpper());
    m_fieldNames = names;
    for (QList<CellValue>& record : m_records)
        ResizeFields(record, oldCount, m_fieldCount);
    return true;
}

bool CSVDBS::ChangeFieldName(const QString& OldKey, const QString& NewKey) {
    const int k = FieldIndex(OldKey);
    if (k < 1 || k > m_fieldNames.size())
        return false;
    m_fieldNames[k - 1] = TrimSpaces(NewKey); // keeps its letter case
    return true;
}

bool CSVDBS::AddField(const QString& NewKey, const CellValue& DefaultValue) {
    if (FieldIndex(NewKey) != -1 || m_fieldCount >= MaxFields)
        return false;
    ++m_fieldCount;
    m_fieldNames.append(TrimSpaces(NewKey).toUpper());
    const int count = m_recordCount; // read once
    for (int r = 1; r <= count && r <= m_records.size(); ++r) {
        QList<CellValue>& record = m_records[r - 1];
        ResizeFields(record, m_fieldCount - 1, m_fieldCount);
        record[m_fieldCount - 1] = DefaultValue;
        Yield();
    }
    m_changesMade = true;
    return true;
}

bool CSVDBS::DeleteField(const QString& FieldName) {
    const int k = FieldIndex(FieldName);
    if (k == -1 || k > m_fieldNames.size())
        return false;
    m_fieldNames.removeAt(k - 1);
    --m_fieldCount;
    const int count = m_recordCount; // read once
    for (int r = 1; r <= count && r <= m_records.size(); ++r) {
        QList<CellValue>& record = m_records[r - 1];
        if (k <= record.size())
            record.removeAt(k - 1);
        else
            ResizeFields(record, m_fieldCount + 1, m_fieldCount);
        Yield();
    }
    m_changesMade = true;
    return true;
}
