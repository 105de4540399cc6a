// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers shared by the table store's tests: real files in a temporary folder, and a
// readable form of a table's records.

#include "table/csvdbs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CellValue)

// How QCOMPARE shows a cell: its kind and its text form.
inline char* toString(const CellValue& value) {
    static const char* const kinds[] = {"empty", "text", "bool", "number"};
    const QString shown =
        QStringLiteral("%1 \"%2\"")
            .arg(QLatin1String(kinds[static_cast<int>(value.kind())]), value.toText());
    return QTest::toString(shown);
}

// Writes bytes to a file in the folder and returns its path (empty when it could not be written).
inline QString putFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    if (file.write(bytes) != bytes.size())
        return QString();
    return path;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Loads the bytes into the table through a real file.
inline bool loadBytes(CSVDBS& table, const QTemporaryDir& dir, const QByteArray& bytes,
                      const QString& seperator = QStringLiteral(","), bool headerLine = true,
                      const QString& name = QStringLiteral("table.csv")) {
    table.setFileName(putFile(dir, name, bytes));
    table.setSeperator(seperator);
    table.setHeaderLine(headerLine);
    return table.LoadFile();
}

// The records as "v1,v2|v3,v4", by field position (a copy of the table gets the names F1..Fn,
// which leaves the cells in place), so blank or repeated field names do not get in the way.
inline QString recordsText(const CSVDBS& table) {
    CSVDBS copy = table;
    const int fields = static_cast<int>(table.GetFieldList().size());
    QStringList names;
    for (int j = 1; j <= fields; ++j)
        names.append(QStringLiteral("F%1").arg(j));
    if (fields > 0)
        copy.DefineFields(names, 1);
    QStringList records;
    for (int r = 1; r <= table.RecordCount(); ++r) {
        QStringList values;
        for (int j = 1; j <= fields; ++j)
            values.append(copy.GetField(names.at(j - 1), r).toText());
        records.append(values.join(QLatin1Char(',')));
    }
    return records.join(QLatin1Char('|'));
}

// Lines joined with CR LF, each ended by it, as the table writes them.
inline QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
