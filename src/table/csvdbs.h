// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/cell_value.h"
#include "table/table_encoding.h"
#include "table/table_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Prompts;

// A general table of named fields and records, held in memory and stored as a delimited text
// file, with a record cursor. Positions of records and fields count from 1; -1 means none or, as
// a record number, the current record. No member raises a failure: operations answer true/false.
class CSVDBS {
public:
    CSVDBS() = default;

    bool ChangesMade() const;
    int CurrentRecord() const;
    int RecordCount() const;
    void setSeperator(const QString& vData);
    QString Seperator() const;
    void setHeaderLine(bool vData);
    bool HeaderLine() const;
    void setFileName(const QString& vData);
    QString FileName() const;
    void setKeyField(const QString& vData);
    QString KeyField() const;
    void setAutoGenerateKey(bool vData);
    bool AutoGenerateKey() const;

    // Asks the user for the file, its separator and whether its first line holds the field names.
    bool AskForFile();
    // Tells whether a file (not a folder) exists at the given path, or at FileName when the
    // argument is empty or only spaces.
    bool FileExists(const QString& FileName = QString()) const;
    // Searches a field (the key field when no name of two characters or more is given) for a
    // value; returns the record number and moves the cursor there, or -1.
    int Find(const CellValue& FieldValue, const QString& FieldName = QString());
    // Appends an empty record (keyed when AutoGenerateKey is set) and makes it current.
    bool NewRecord();
    /// Moves the index pointer to the given record.  If successful it returns TRUE, otherwise it
    /// returns FALSE
    bool GotoRecord(int RecordNumber);
    /// Will attempt to write the values back to the CSV file, overwriting the current values.  If
    /// successful it returns TRUE, otherwise it returns FALSE.
    bool WriteFile();
    /// Will attempt to load the CSV file's information into memory.  If successful it returns
    /// TRUE, otherwise it returns FALSE.
    bool LoadFile();
    // Removes a record (the current one for -1); later records move down one place.
    bool DeleteRecord(int RecordNumber = -1);
    /// Moves the index pointer to the last record in memory.  If successful it returns TRUE,
    /// otherwise it returns FALSE.
    bool BottomRecord();
    /// Moves the index pointer to the first record in memory.  If successful it returns TRUE,
    /// otherwise it returns FALSE.
    bool FirstRecord();
    /// Subtracts 1 from the pointer.  If successful it returns TRUE, otherwise FALSE
    bool LastRecord();
    /// Will add 1 to the index counter.  If successful it returns TRUE, otherwise it returns
    /// FALSE.
    bool NextRecord();
    // Stores a value in a field of a record (the current one for -1).
    bool SetField(const QString& FieldName = QString(), const CellValue& FieldValue = CellValue(""),
                  int RecordNumber = -1);
    // A copy of a field's value; the boolean false when the field or record does not exist.
    CellValue GetField(const QString& FieldName, int RecordNumber = -1) const;
    // The same, but nothing where the field or the record does not exist.
    std::optional<CellValue> FindField(const QString& FieldName, int RecordNumber = -1) const;
    /// Defines the list of fields used within the records, thereby allowing the user to call the
    /// field by name rather than array position.  If successful it returns TRUE, otherwise it
    /// returns FALSE.
    // Elements holds the names; LowerBound is the index of its first element.
    bool DefineFields(const QStringList& Elements, int LowerBound = 0);
    // Puts the records in the order of one field: Direction 1 ascending, 2 descending.
    bool SortData(int Direction = 1, const QString& FieldName = QString());
    // A copy of the field names, field 1 first.
    QStringList GetFieldList() const;
    // Renames a field; the new name keeps its letter case.
    bool ChangeFieldName(const QString& OldKey, const QString& NewKey);
    // Appends a field, giving every record a copy of DefaultValue in it.
    bool AddField(const QString& NewKey, const CellValue& DefaultValue = CellValue(""));
    // Removes a field and its cells from every record.
    bool DeleteField(const QString& FieldName);

    // Why the last LoadFile or WriteFile failed (the line and the reason, for the user to read);
    // empty after one that succeeded.
    QString errorString() const;
    // How many values a record had on its line in the file (more than the field count when a
    // value held the separator), or the field count for a record made in memory; -1 when the
    // number selects no record. Values beyond the field count are kept and written back.
    int CellCount(int RecordNumber = -1) const;
    // Whether a value of a record holds a line feed: in a table whose lines end at CR LF, a line
    // that ends at a lone LF (one appended by a tool that writes LF) is read into the line before.
    bool HoldsLineFeed(int RecordNumber = -1) const;

    // Where AskForFile asks its questions; without prompts it answers false at once.
    void setPrompts(Prompts* prompts) { m_prompts = prompts; }

private:
    QString ShowOpenDialog(const QString& filter, const QString& title,
                           const QString& initialFolder) const;
    int FieldIndex(const QString& name) const;
    QString GenerateKey() const;
    void SwapRecords(QList<CellValue>& first, QList<CellValue>& second);
    bool Fail(const QString& reason);
    static void ResizeFields(QList<CellValue>& record, int oldCount, int newCount);
    // The file's bytes for the table; false when a value has no code in the encoding.
    bool EncodeTable(TableEncoding encoding, QByteArray& bytes) const;
    // Whether the bytes read back, with the rules of LoadFile, as the table held; else why not.
    bool ReadsBackAsHeld(const QByteArray& bytes, QString& reason) const;

    // The most fields a table holds: field positions are 16-bit.
    static constexpr int MaxFields = MaxTableFields;
    // The largest file LoadFile reads: a command table is some kilobytes; this is room for a
    // million rows, and a bound on what a device or a mistaken file can make it hold.
    static constexpr qint64 kMaxFileBytes = qint64(256) << 20;
    // Removes the spaces (U+0020 only) at both ends, as every trimming of the table does.
    static QString TrimSpaces(const QString& text);
    // The cell at 1-based positions, or nullptr when either lies outside what the table holds.
    const CellValue* CellAt(int recordNumber, int fieldPosition) const;
    // The record number that -1 stands for (the cursor), and whether a number selects a record.
    int SelectRecord(int recordNumber) const;
    bool HoldsRecord(int recordNumber) const;

    // A table without a names list and one with an empty list behave alike, so an empty list
    // stands for "no list"; likewise for the records.
    QStringList m_fieldNames;
    int m_fieldCount = 0;
    QList<QList<CellValue>> m_records;
    int m_recordCount = -1;
    int m_currentRecord = -1;
    bool m_changesMade = false;
    QString m_keyField;
    QString m_fileName;
    bool m_headerLine = true;
    QString m_seperator = QStringLiteral(",");
    bool m_autoGenerateKey = false;
    // How the file was written, so that WriteFile writes it back the same way.
    TableEncoding m_encoding = TableEncoding::Utf8;
    bool m_bom = false;
    QChar m_lineEnd = QLatin1Char('\r'); // '\r' is written as CR LF
    bool m_trailingBlank = false;
    // Set when the loaded text does not give back the file's bytes: why the table is not saved.
    QString m_notSavable;
    QString m_errorString;
    Prompts* m_prompts = nullptr;
};
