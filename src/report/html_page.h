// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Pages that need nothing but themselves: one file, its style sheet and its script inline, and a
// Content-Security-Policy that lets the browser run those two alone and fetch nothing at all. The
// run's report is one, a comparison's another.

// The text with &, <, >, " and ' as character references: for an element's text or an attribute
// in double quotes.
QString HtmlEscaped(const QString& text);

// A whole page, UTF-8, around body (markup made by the caller, every text from data escaped).
// The policy names the page's one <style> and one <script> by their SHA-256 hashes and allows
// nothing else (default-src 'none'), so a body that named an image, a font or a script elsewhere
// would still make no request; markup must therefore carry no style attributes and no event
// handler attributes. The script sorts every table.sortable (see HtmlTable) and reads the page
// address's ?sort=N (the first such table sorted by its Nth column, counted from 1; -N
// descending).
QByteArray HtmlPage(const QString& title, const QString& body);

// A table for HtmlPage whose rows sort by a click on a column's header: numbers by their values,
// texts as text (digits in them by their value), ascending, then descending on a second click;
// unknown values go after the known ones, failed rows last, each kept in the order it was added
// among its equals. A row's mark tints it: failed pale red, differs amber, slower red, faster
// green.
class HtmlTable {
public:
    enum class Kind {
        Text,
        Number, // set to the right, sorted by its cells' values, broken at line ends only
        Code,   // a command line or a path: shown as written, broken anywhere
        Label,  // a short text (a format, a verdict) kept on one line
    };
    enum class RowMark { None, Failed, Differs, Slower, Faster };
    struct Cell {
        QString text;
        std::optional<double> value; // what a Number column sorts by; empty: not known
    };

    void AddColumn(const QString& title, Kind kind);
    // One cell per column.
    void AddRow(const QList<Cell>& cells, RowMark mark = RowMark::None);
    QString Html() const;

private:
    struct Column {
        QString title;
        Kind kind;
    };
    struct Row {
        QList<Cell> cells;
        RowMark mark;
    };
    QList<Column> m_columns;
    QList<Row> m_rows;
};
