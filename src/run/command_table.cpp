#include "command_table.h"

#include "csvdbs.h"

namespace {

// A column the header lacks reads as the boolean false; as text it is empty, not "False".
QString TextCell(const CSVDBS& table, const QString& name) {
    const CellValue value = table.GetField(name);
    return value.isBool() ? QString() : value.toText();
}

bool TruthCell(const CSVDBS& table, const QString& name) {
    return ToTruthValue(table.GetField(name)).value_or(false);
}

} // namespace

std::optional<bool> ToTruthValue(const CellValue& value) {
    if (value.isBool() || value.isNumber())
        return value.toNumber() != 0.0;
    const QString text = value.toText().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber)
        return number != 0.0;
    return std::nullopt;
}

bool IsLibraryKeyword(const QString& exe) {
    return exe == QLatin1String("Unlha") || exe == QLatin1String("zip") ||
           exe == QLatin1String("cab");
}

CommandRow ReadCommandRow(const CSVDBS& table) {
    CommandRow row;
    row.select = TruthCell(table, column::Select);
    row.ext = TextCell(table, column::Ext);
    row.option = TextCell(table, column::Option);
    row.doc = TextCell(table, column::Doc);
    row.to = TextCell(table, column::To);
    row.exe = TextCell(table, column::Exe);
    row.from = TextCell(table, column::From);
    // Only a program row with an output template makes an archive inside the folder to move.
    row.move = TruthCell(table, column::Move) && !row.to.isEmpty() && !row.runsInLibrary();
    return row;
}

int CountSelectedRows(const CSVDBS& table) {
    int count = 0;
    for (int record = 1; record <= table.RecordCount(); ++record)
        count += ToTruthValue(table.GetField(column::Select, record)).value_or(false) ? 1 : 0;
    return count;
}
