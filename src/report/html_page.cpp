// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_page.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocale>
#include <QStringList>

namespace {

// Kept free of carriage returns: a browser hashes the text as parsed, with line ends as LF.
const char kStyle[] = R"css(
:root { color-scheme: light; }
body {
  margin: 24px; color: #1d2125; background: #fff; font-size: 14px; line-height: 1.45;
  font-family: "Noto Sans CJK JP", "Noto Sans JP", "Noto Sans", "DejaVu Sans", sans-serif;
}
h1 { font-size: 22px; margin: 0 0 12px; }
h2 { font-size: 17px; margin: 28px 0 8px; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: 2px 16px; margin: 0; }
dl.facts dt { font-weight: 600; }
dl.facts dd { margin: 0; }
table.facts { border-collapse: collapse; }
table.facts th, table.facts td { padding: 1px 16px 1px 0; vertical-align: top; text-align: left; }
table.facts tbody th { font-weight: 600; white-space: nowrap; }
table.facts td.note { color: #8a4b00; }
.note { color: #8a4b00; }
.hint { color: #5b6470; font-size: 13px; }
.side-by-side { display: flex; flex-wrap: wrap; gap: 0 40px; align-items: flex-start; }
.side-by-side > section { flex: 0 1 auto; max-width: 760px; }
.side-by-side > section + section { max-width: 480px; }
figure { margin: 0; }
figcaption { color: #5b6470; font-size: 13px; max-width: 760px; }
svg.chart { display: block; max-width: 100%; height: auto; }
ul.picks, ul.notes { margin: 0; padding-left: 20px; }
.scroll { overflow-x: auto; }
table.sortable { border-collapse: collapse; font-size: 13px; }
table.sortable th, table.sortable td {
  border: 1px solid #d3d8de; padding: 3px 6px; vertical-align: top; text-align: left;
}
table.sortable td { white-space: pre-line; overflow-wrap: anywhere; }
table.sortable thead th { background: #eef1f5; position: sticky; top: 0; white-space: nowrap; }
table.sortable th button {
  font: inherit; font-weight: 600; color: inherit; background: none; border: 0; padding: 0;
  cursor: pointer; text-align: inherit;
}
table.sortable th[aria-sort="ascending"] button::after { content: " \25B2"; font-size: 10px; }
table.sortable th[aria-sort="descending"] button::after { content: " \25BC"; font-size: 10px; }
table.sortable .number { text-align: right; white-space: pre; font-variant-numeric: tabular-nums; }
table.sortable td.code {
  font-family: "Noto Sans Mono", "DejaVu Sans Mono", monospace; white-space: pre-wrap;
  min-width: 14em;
}
table.sortable td.label { white-space: nowrap; }
table.sortable tr.failed td { background: #fde8e8; }
table.sortable tr.differs td { background: #fff0c8; }
table.sortable tr.slower td { background: #f9d7d3; }
table.sortable tr.faster td { background: #d8f0dc; }
)css";

// Sorts in place, so a click keeps what the page holds; a row's data-place is where it was
// written, which keeps equal rows in that order.
const char kScript[] = R"js(
"use strict";
(function () {
  var collator = new Intl.Collator(undefined, { numeric: true });
  function keyOf(row, column, number) {
    var cell = row.cells[column];
    if (!number)
      return cell.textContent === "" ? null : cell.textContent;
    var value = cell.getAttribute("data-value");
    return value === null ? null : Number(value);
  }
  function sortTable(table, column, descending) {
    var head = table.tHead.rows[0].cells;
    var number = head[column].classList.contains("number");
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var failedA = a.classList.contains("failed"), failedB = b.classList.contains("failed");
      if (failedA !== failedB)
        return failedA ? 1 : -1;
      var ka = keyOf(a, column, number), kb = keyOf(b, column, number);
      if ((ka === null) !== (kb === null))
        return ka === null ? 1 : -1;
      var order = ka === null ? 0 : number ? ka - kb : collator.compare(ka, kb);
      if (order !== 0)
        return descending ? -order : order;
      return Number(a.getAttribute("data-place")) - Number(b.getAttribute("data-place"));
    });
    rows.forEach(function (row) { body.appendChild(row); });
    for (var i = 0; i < head.length; ++i)
      head[i].setAttribute("aria-sort", i !== column ? "none" : descending ? "descending" : "ascending");
  }
  document.addEventListener("DOMContentLoaded", function () {
    var tables = document.querySelectorAll("table.sortable");
    tables.forEach(function (table) {
      Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, column) {
        th.querySelector("button").addEventListener("click", function () {
          sortTable(table, column, th.getAttribute("aria-sort") === "ascending");
        });
      });
    });
    var asked = Number(new URLSearchParams(location.search).get("sort"));
    var column = Math.abs(asked) - 1;
    if (tables.length > 0 && Number.isInteger(asked) && column >= 0 &&
        column < tables[0].tHead.rows[0].cells.length)
      sortTable(tables[0], column, asked < 0);
  });
})();
)js";

// Builds a source expression for the policy: the algorithm, a dash and the Base64 digest, in
// single quotes that belong to the syntax. The digest covers the whole literal, including the line
// break it starts with, so the element in the page must hold exactly the same characters.
QString HashSource(const char* text) {
    const QByteArray hash = QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Sha256);
    return QStringLiteral("'sha256-%1'").arg(QString::fromLatin1(hash.toBase64()));
}

// Returns the attribute with its leading space, ready to follow a tag name, or nothing for plain
// text. The class number is more than looks: on a header cell it tells the script to compare
// data-value instead of the text.
QString KindClass(HtmlTable::Kind kind) {
    switch (kind) {
    case HtmlTable::Kind::Text:
        break;
    case HtmlTable::Kind::Number:
        return QStringLiteral(" class=\"number\"");
    case HtmlTable::Kind::Code:
        return QStringLiteral(" class=\"code\"");
    case HtmlTable::Kind::Label:
        return QStringLiteral(" class=\"label\"");
    }
    return QString();
}

// The script reads the class failed to keep those rows last in both directions; the other marks
// only choose a tint in the style sheet.
QString MarkClass(HtmlTable::RowMark mark) {
    switch (mark) {
    case HtmlTable::RowMark::None:
        break;
    case HtmlTable::RowMark::Failed:
        return QStringLiteral(" class=\"failed\"");
    case HtmlTable::RowMark::Differs:
        return QStringLiteral(" class=\"differs\"");
    case HtmlTable::RowMark::Slower:
        return QStringLiteral(" class=\"slower\"");
    case HtmlTable::RowMark::Faster:
        return QStringLiteral(" class=\"faster\"");
    }
    return QString();
}

// The value as the script reads it back: JavaScript's Number() takes the shortest form.
QString ValueAttribute(const std::optional<double>& value) {
    // An unknown value gets no attribute at all. The script sees null and puts the row after the
    // known ones, while an empty attribute would turn into 0 through Number().
    if (!value)
        return QString();
    return QStringLiteral(" data-value=\"%1\"")
        .arg(QString::number(*value, 'g', QLocale::FloatingPointShortest));
}

} // namespace

// Works in one pass over the characters, so the ampersand of a reference just written is not
// escaped again: "a<b" becomes "a&lt;b". Already escaped text must not be passed in, as its
// ampersands would be escaped a second time.
QString HtmlEscaped(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Escapes the title itself but inserts body as it is, so escaping the body's texts is up to the
// caller. The hashes are computed on each call from the same constants that are written into the
// page, so an edit to the style or the script needs no hash updated by hand.
QByteArray HtmlPage(const QString& title, const QString& body) {
    // The values are set in single quotes, which lets the whole policy stand inside a
    // double-quoted content attribute.
    const QString policy = QStringLiteral("default-src 'none'; style-src %1; script-src %2; "
                                          "base-uri 'none'; form-action 'none'")
                               .arg(HashSource(kStyle), HashSource(kScript));
    // Order matters in the head: a policy in a meta element governs only what comes after it, so
    // it precedes the style and the script. Those two are joined to their tags without any added
    // space or line break, because one extra character would change the hash and the browser would
    // then refuse the element.
    const QStringList lines{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"%1\">")
            .arg(
                QCoreApplication::translate("report", "ja", "the language of the texts, for HTML")),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">").arg(policy),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
        QStringLiteral("<title>%1</title>").arg(HtmlEscaped(title)),
        QStringLiteral("<style>") + QString::fromUtf8(kStyle) + QStringLiteral("</style>"),
        QStringLiteral("<script>") + QString::fromUtf8(kScript) + QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// Cells are matched to columns by position when the table is written, so the order of these calls
// fixes which cell each title stands over.
void HtmlTable::AddColumn(const QString& title, Kind kind) {
    m_columns.append({title, kind});
}

void HtmlTable::AddRow(const QList<Cell>& cells, RowMark mark) {
    m_rows.append({cells, mark});
}

// Writes the structure the page's script relies on: the class sortable, a single header row and a
// single body. The script takes the first row of the head and the first body without checking for
// them.
QString HtmlTable::Html() const {
    QStringList lines{QStringLiteral("<table class=\"sortable\">"), QStringLiteral("<thead><tr>")};
    // Every header needs its button, since the script attaches the click to it. Only Number is
    // passed on as a class here; code and label are styled for body cells alone.
    for (const Column& column : m_columns)
        lines << QStringLiteral("<th%1><button type=\"button\">%2</button></th>")
                     .arg(KindClass(column.kind == Kind::Number ? Kind::Number : Kind::Text),
                          HtmlEscaped(column.title));
    lines << QStringLiteral("</tr></thead>") << QStringLiteral("<tbody>");
    // The index is written out as data-place because sorting moves the rows within the page. It is
    // the last thing compared, so equal rows return to the order they were added in, whichever
    // column was sorted before.
    for (int place = 0; place < m_rows.size(); ++place) {
        const Row& row = m_rows[place];
        QString line =
            QStringLiteral("<tr%1 data-place=\"%2\">").arg(MarkClass(row.mark)).arg(place);
        // Runs over the columns, not the row's cells, so each row is as wide as the header and the
        // script finds a cell at every column index.
        for (int at = 0; at < m_columns.size(); ++at) {
            // value() gives an empty cell when the row is shorter than the header, where an index
            // would be out of range. Cells beyond the last column are not written.
            const Cell cell = row.cells.value(at);
            const Kind kind = m_columns[at].kind;
            // All three parts go in through one arg() call, which doesn't look for markers in what
            // it has inserted: a command line containing "%1" stays as it is. A value in a column
            // that is not Number is left out, as the script sorts those by text.
            line += QStringLiteral("<td%1%2>%3</td>")
                        .arg(KindClass(kind),
                             kind == Kind::Number ? ValueAttribute(cell.value) : QString(),
                             HtmlEscaped(cell.text));
        }
        lines << line + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>");
    return lines.join(u'\n');
}
