// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/history_listing.h"

#include "cli/cli_texts.h"
#include "common/terminal_width.h"

#include "report/record_texts.h"
#include "report/result_export.h"
#include "report/result_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <array>

namespace {

// Formats history entries as a text table, csv, json or markdown; HistoryListing picks the form.
// The text and markdown tables share TextCells, so they show the same rounded, readable cells,
// with a dash for what is missing. Json and csv go back to the entry's own fields and write plain
// numbers, with null or an empty field for a gap. The order of the entries is kept as given.
QString DateCell(const HistoryEntry& entry) {
    return entry.date.isValid() ? entry.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                : QStringLiteral("-");
}

// Without settings the format stands alone, with no space after it: "zip" with "level 9" gives
// "zip level 9", with none just "zip".
QString Format(const HistoryPick& pick) {
    return pick.settings.isEmpty() ? pick.format : pick.format + u' ' + pick.settings;
}

// The pick is optional and is read only after the test; an entry without one gets a dash.
QString SmallestCell(const HistoryEntry& entry) {
    if (!entry.smallest)
        return QStringLiteral("-");
    return CliTexts::tr("%1 (%2 B)")
        .arg(Format(*entry.smallest), GroupedText(entry.smallest->sizeBytes));
}

QString FastestCell(const HistoryEntry& entry) {
    if (!entry.fastest)
        return QStringLiteral("-");
    return CliTexts::tr("%1 (%2 s)")
        .arg(Format(*entry.fastest), SecondsText(entry.fastest->seconds));
}

// A run that was cancelled keeps its count and is marked: 12 rows read "12, stopped".
QString RowsCell(const HistoryEntry& entry) {
    return entry.cancelled ? CliTexts::tr("%1, stopped").arg(entry.rows)
                           : QString::number(entry.rows);
}

QString OrDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Sizes the cells and the widths alike. A new column also needs a title in TextOf, a cell in
// TextCells and a place in both header lines of MarkdownOf; the right-aligned indexes in TextOf
// count from the same order.
constexpr int kColumns = 7;
using Cells = std::array<QString, kColumns>;

Cells TextCells(const HistoryEntry& entry) {
    return {QString::number(entry.id), DateCell(entry), OrDash(entry.folderName),
            OrDash(entry.machine()),   RowsCell(entry), SmallestCell(entry),
            FastestCell(entry)};
}

// The id and the rows right-aligned, the rest left; the last column not padded.
QByteArray TextOf(const QList<HistoryEntry>& entries) {
    // The titles are the first line of the table, so they are measured and padded like the others,
    // and an empty history still prints them.
    QList<Cells> lines{{CliTexts::tr("id"), CliTexts::tr("date"), CliTexts::tr("folder"),
                        CliTexts::tr("machine"), CliTexts::tr("rows"), CliTexts::tr("smallest"),
                        CliTexts::tr("fastest")}};
    for (const HistoryEntry& entry : entries)
        lines << TextCells(entry);
    // Starts at zero and grows to the widest cell of each column. TerminalWidth is used instead of
    // the text's length because some characters, Japanese ones for example, fill two terminal
    // columns. With ids 7 and 120 the first column is 3 wide, and 7 gets two spaces before it.
    std::array<int, kColumns> widths{};
    for (const Cells& cells : lines)
        for (int c = 0; c < kColumns; ++c)
            widths[c] = std::max(widths[c], TerminalWidth(cells[c]));
    QString text;
    for (const Cells& cells : lines) {
        QStringList padded;
        for (int c = 0; c < kColumns; ++c) {
            // 0 and 4 are the places of the id and the rows in TextCells; reordering the cells
            // means changing them here.
            const bool right = c == 0 || c == 4;
            padded << (c == kColumns - 1 ? cells[c]
                       : right           ? PaddedLeft(cells[c], widths[c])
                                         : PaddedRight(cells[c], widths[c]));
        }
        text += padded.join(QStringLiteral("  ")) + u'\n';
    }
    return text.toUtf8();
}

// Lets a reader of the json tell a value that is not known from a text.
QJsonValue TextOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// size chooses the one measure written beside the format: size_bytes for the smallest archive,
// wall_s for the fastest row. No pick gives null in place of the object.
QJsonValue PickJson(const std::optional<HistoryPick>& pick, bool size) {
    if (!pick)
        return QJsonValue::Null;
    QJsonObject object{{QStringLiteral("format"), pick->format},
                       {QStringLiteral("settings"), pick->settings}};
    if (size)
        object.insert(QStringLiteral("size_bytes"), pick->sizeBytes);
    else
        object.insert(QStringLiteral("wall_s"), pick->seconds);
    return object;
}

// An empty history gives an empty "runs" array, so the shape stays the same. The folder's name is
// written as a string even when empty, unlike the fields that pass through TextOrNull.
QByteArray JsonOf(const QList<HistoryEntry>& entries) {
    QJsonArray runs;
    for (const HistoryEntry& entry : entries)
        runs.append(QJsonObject{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("date"), entry.date.isValid() ? QJsonValue(RecordDateText(entry.date))
                                                          : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("folder"), entry.folderName},
            {QStringLiteral("folder_path"), TextOrNull(entry.folderPath)},
            {QStringLiteral("machine"), TextOrNull(entry.machine())},
            {QStringLiteral("host"), TextOrNull(entry.host)},
            {QStringLiteral("cpu_model"), TextOrNull(entry.cpuModel)},
            {QStringLiteral("rows"), entry.rows},
            {QStringLiteral("cancelled"), entry.cancelled},
            {QStringLiteral("smallest"), PickJson(entry.smallest, true)},
            {QStringLiteral("fastest"), PickJson(entry.fastest, false)},
        });
    return QJsonDocument(QJsonObject{{QStringLiteral("runs"), runs}})
        .toJson(QJsonDocument::Indented);
}

// The names in the header and the fields below are matched by position alone, 13 of each, so a
// change to one list needs the same change in the other.
QByteArray CsvOf(const QList<HistoryEntry>& entries) {
    QStringList lines{QStringLiteral(
        "id,date,folder,folder_path,machine,rows,cancelled,smallest_format,smallest_settings,"
        "smallest_bytes,fastest_format,fastest_settings,fastest_wall_s")};
    for (const HistoryEntry& entry : entries) {
        const std::optional<HistoryPick>& small = entry.smallest;
        const std::optional<HistoryPick>& fast = entry.fastest;
        // A missing pick still fills its three places with empty fields; leaving them out would
        // shift the fastest row's values under the smallest one's names.
        const QStringList fields{
            QString::number(entry.id),
            entry.date.isValid() ? RecordDateText(entry.date) : QString(),
            entry.folderName,
            entry.folderPath,
            entry.machine(),
            QString::number(entry.rows),
            entry.cancelled ? QStringLiteral("true") : QStringLiteral("false"),
            small ? small->format : QString(),
            small ? small->settings : QString(),
            small ? QString::number(small->sizeBytes) : QString(),
            fast ? fast->format : QString(),
            fast ? fast->settings : QString(),
            fast ? ShortestNumber(fast->seconds) : QString(),
        };
        QStringList quoted;
        // Each field goes through CsvField before the join, so that a comma within a folder's name
        // is not taken for a separator.
        for (const QString& field : fields)
            quoted << CsvField(field);
        lines << quoted.join(u',');
    }
    // join puts line ends only between the lines, so the last one is added by hand. With no
    // entries the result is the header alone.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The second line sets the alignment: "--:" puts ID and Rows to the right, as in the text table.
QByteArray MarkdownOf(const QList<HistoryEntry>& entries) {
    QStringList lines{
        CliTexts::tr("| ID | Date | Folder | Machine | Rows | Smallest | Fastest |"),
        QStringLiteral("|--:|---|---|---|--:|---|---|"),
    };
    for (const HistoryEntry& entry : entries) {
        QStringList cells;
        // Cells are escaped one by one before they are joined, so the bars added below remain the
        // only column borders.
        for (const QString& cell : TextCells(entry))
            cells << MarkdownCell(cell);
        lines << QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

QByteArray HistoryListing(const QList<HistoryEntry>& entries, std::optional<ExportFormat> format) {
    if (!format)
        return TextOf(entries);
    // Json leaves the switch for the return at the end, and so would Html, so each format yields
    // some listing.
    switch (*format) {
    case ExportFormat::Csv:
        return CsvOf(entries);
    case ExportFormat::Json:
    case ExportFormat::Html: // refused before: a listing has no report
        break;
    case ExportFormat::Markdown:
        return MarkdownOf(entries);
    }
    return JsonOf(entries);
}
