// SPDX-License-Identifier: GPL-3.0-or-later
// Loads any bytes as a command table, toggles a value as the window does, saves and loads again.
//
// Always: a save that succeeds wrote bytes that load back as exactly the table held (names, every
// value of every record, trimmed as the load trims them, and every record's count of values); a
// save that is refused leaves the file's bytes as they were.

#include "table/csvdbs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool holds, const char* rule) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz_table: broken rule: %s\n", rule);
    std::abort();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString Trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// The table as the load sees it: names, and per record its count of values and its fields.
QStringList Shape(const CSVDBS& table) {
    QStringList shape;
    const QStringList names = table.GetFieldList();
    for (const QString& name : names)
        shape.append(Trimmed(name));
    // Field access goes by name, so a copy gets distinct names; the values stay in place.
    CSVDBS copy = table;
    QStringList distinct;
    for (qsizetype j = 1; j <= names.size(); ++j)
        distinct.append(QStringLiteral("F%1").arg(j));
    if (!distinct.isEmpty())
        copy.DefineFields(distinct, 1);
    for (int r = 1; r <= table.RecordCount(); ++r) {
        shape.append(QStringLiteral("#%1").arg(table.CellCount(r)));
        for (const QString& name : distinct)
            shape.append(Trimmed(copy.GetField(name, r).toText()));
    }
    return shape;
}

// The window's toggle: the "select"-like first field of a record between "True" and "False".
void Toggle(CSVDBS& table, unsigned pick) {
    if (table.RecordCount() < 1 || table.GetFieldList().isEmpty())
        return;
    const int record = 1 + int(pick % unsigned(table.RecordCount()));
    const QString field = table.GetFieldList().first();
    const bool on = table.GetField(field, record).toText() == QStringLiteral("True");
    table.SetField(field, CellValue(!on), record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_table";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        return 0;

    const QString path = dir.filePath(QStringLiteral("table.csv"));
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(input) != input.size())
            return 0;
    }
    CSVDBS table;
    table.setFileName(path);
    // The first byte, when there is one, also picks the separator rules now and then.
    if (size > 0 && data[0] == ';')
        table.setSeperator(QStringLiteral(";"));
    if (!table.LoadFile())
        return 0;
    Check(table.errorString().isEmpty(), "a load that succeeds leaves no error");
    Toggle(table, size > 1 ? data[1] : 0);
    const QStringList held = Shape(table);

    if (!table.WriteFile()) {
        Check(!table.errorString().isEmpty(), "a refused save says why");
        Check(FileBytes(path) == input, "a refused save leaves the file as it was");
        return 0;
    }
    const QByteArray written = FileBytes(path);
    CSVDBS again;
    again.setFileName(path);
    again.setSeperator(table.Seperator());
    Check(again.LoadFile(), "what a save wrote loads again");
    Check(Shape(again) == held, "what a save wrote loads back as the table held");
    // Saved once more without a change, the bytes stay the same.
    Check(again.WriteFile(), "a table just loaded from a save can be saved");
    Check(FileBytes(path) == written, "a second save writes the same bytes");
    return 0;
}
