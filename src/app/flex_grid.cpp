/*
 * Lets callers read and write a table through a cursor cell, m_row and m_col, which they set first
 * and then act on. The view's current cell moves the cursor through a signal and mouse presses
 * move it directly, but setting it by code leaves the view's current cell alone. Data cells get an
 * item when first written or aligned, so a reader takes a missing item as empty text. A press on
 * row 0 selects that column's data rows, and the sort later works on that selection with the
 * cursor's column as key.
 */
#include "flex_grid.h"

#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <optional>

namespace {

// Room left and right of a header text, so the text never touches the grid lines.
constexpr int kCellPadding = 8;

Qt::Alignment ToQtAlignment(int alignment) {
    static const Qt::Alignment table[] = {Qt::AlignLeft | Qt::AlignTop,
                                          Qt::AlignLeft | Qt::AlignVCenter,
                                          Qt::AlignLeft | Qt::AlignBottom,
                                          Qt::AlignHCenter | Qt::AlignTop,
                                          Qt::AlignCenter,
                                          Qt::AlignHCenter | Qt::AlignBottom,
                                          Qt::AlignRight | Qt::AlignTop,
                                          Qt::AlignRight | Qt::AlignVCenter,
                                          Qt::AlignRight | Qt::AlignBottom,
                                          Qt::AlignLeft | Qt::AlignVCenter};
    // Values outside the table fall back to the general entry: -1 and 12 both become 9, left and
    // vertically centred.
    if (alignment < 0 || alignment > 9)
        alignment = 9;
    return table[alignment];
}

// Reads in the C locale, so the result does not change with the user's settings. The whole trimmed
// text must be a number: " 12 " gives 12, while "12 MB" and an empty text give none.
std::optional<double> AsNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Numbers by value and before texts; texts by their characters.
bool GenericLess(const QString& a, const QString& b) {
    const std::optional<double> na = AsNumber(a);
    const std::optional<double> nb = AsNumber(b);
    // By value 9 comes before 10; compared as texts, "10" would come first.
    if (na && nb)
        return *na < *nb;
    // Exactly one of the two is a number here, so a is less just when it is that one: "10" goes
    // before "abc", never after.
    if (na || nb)
        return na.has_value();
    return a.compare(b) < 0;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    // Keyboard moves reach the cursor this way too, not only clicks.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { OnCurrentCellChanged(row, col); });
}

void FlexGrid::Clear() {
    // Texts go, and with them any marking of a cell; the header row keeps its look.
    clearContents();
    StyleHeaderRow();
}

void FlexGrid::setRows(int rows) {
    setRowCount(std::max(0, rows));
    // Shrinking may leave the cursor past the end: with m_row at 7, five rows put it at 4. With no
    // rows it rests at 0, which is then no valid cell, so the writing methods check the bounds
    // again.
    m_row = std::clamp(m_row, 0, std::max(0, rowCount() - 1));
    StyleHeaderRow();
}

void FlexGrid::setCols(int cols) {
    setColumnCount(std::max(0, cols));
    m_col = std::clamp(m_col, 0, std::max(0, columnCount() - 1));
    StyleHeaderRow();
}

void FlexGrid::setFormatString(const QString& format) {
    const QStringList headers = format.split(QLatin1Char('|'));
    // The grid only grows here: "A|B|C" turns two columns into three, but leaves a fourth column
    // and its text as they are.
    if (columnCount() < headers.size())
        setCols(headers.size());
    if (rowCount() < 1)
        setRows(1);
    for (int c = 0; c < headers.size(); ++c) {
        CellItem(0, c)->setText(headers[c]);
        setColumnWidth(c, WidthForText(headers[c]));
    }
    StyleHeaderRow();
}

void FlexGrid::setRow(int row) {
    // A row out of range is ignored, not clamped, so the cursor stays where it was.
    if (row >= 0 && row < rowCount())
        m_row = row;
}

void FlexGrid::setCol(int col) {
    if (col >= 0 && col < columnCount())
        m_col = col;
}

void FlexGrid::setCellAlignment(int alignment) {
    if (m_row < rowCount() && m_col < columnCount())
        CellItem(m_row, m_col)->setTextAlignment(ToQtAlignment(alignment));
}

QString FlexGrid::Text() const {
    const QTableWidgetItem* cell = item(m_row, m_col);
    return cell ? cell->text() : QString();
}

void FlexGrid::setText(const QString& text) {
    if (m_row < rowCount() && m_col < columnCount())
        CellItem(m_row, m_col)->setText(text);
}

void FlexGrid::RemoveItem(int row) {
    if (row < 0 || row >= rowCount())
        return;
    removeRow(row);
    // If the cursor was on the last row, it moves up to the new last one.
    m_row = std::clamp(m_row, 0, std::max(0, rowCount() - 1));
}

void FlexGrid::SortGenericAscending() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    // Only the first selected range is sorted, and row 0 is cut from it: a selection of rows 0 to
    // 3 sorts rows 1 to 3.
    const int first = std::max(1, ranges.first().topRow());
    const int last = std::min(rowCount() - 1, ranges.first().bottomRow());
    if (last <= first)
        return;
    const int key = m_col;
    QList<QList<QTableWidgetItem*>> rows;
    for (int r = first; r <= last; ++r) {
        QList<QTableWidgetItem*> cells;
        // takeItem hands the item over without deleting it, so whole rows move with their
        // alignment and marking. The list holds them until setItem gives them back to the table;
        // cells without an item stay null.
        for (int c = 0; c < columnCount(); ++c)
            cells.append(takeItem(r, c));
        rows.append(cells);
    }
    const auto textOf = [key](const QList<QTableWidgetItem*>& cells) {
        return cells[key] ? cells[key]->text() : QString();
    };
    // Stable, so rows with equal keys keep their earlier order.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return GenericLess(textOf(a), textOf(b));
    });
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, rows[r - first][c]);
}

int FlexGrid::WidthForText(const QString& text) const {
    // Padding counts on both sides: a text 40 pixels wide needs 56.
    return QFontMetrics(font()).horizontalAdvance(text) + 2 * kCellPadding;
}

void FlexGrid::WidenColumnFor(const QString& text) {
    const int needed = WidthForText(text);
    if (m_col >= 0 && m_col < columnCount() && columnWidth(m_col) < needed)
        setColumnWidth(m_col, needed);
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    // The row height was derived from the font in the constructor and has to be worked out again.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || index.row() != 0) {
        QTableWidget::mousePressEvent(event);
        // The click makes its cell current even when the view's own current cell did not move.
        if (index.isValid()) {
            m_row = index.row();
            m_col = index.column();
        }
        return;
    }
    // A press on the fixed header row selects the column's data rows; the current row stays.
    setCol(index.column());
    SelectColumnData(index.column());
    emit Clicked();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mouseReleaseEvent(event);
    // Row 0 is left out because its click was already signalled on the press.
    if (index.isValid() && index.row() > 0 && event->button() == Qt::LeftButton)
        emit Clicked();
    // The event's position is relative to the viewport, so the viewport's offset inside the grid
    // is added.
    const QPointF offset = viewport()->mapTo(this, QPoint(0, 0));
    emit MouseUp(event->button(), event->position() + offset, index.isValid() ? index.row() : -1);
}

QTableWidgetItem* FlexGrid::CellItem(int row, int col) {
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
        // StyleHeaderRow makes missing items itself instead of calling back here, so this cannot
        // recurse.
        if (row == 0)
            StyleHeaderRow();
    }
    return cell;
}

void FlexGrid::StyleHeaderRow() {
    if (rowCount() < 1)
        return;
    const QBrush headerBrush = palette().button();
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* cell = item(0, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            setItem(0, c, cell);
        }
        // Enabled alone leaves out selectable and editable, which keeps header cells out of a
        // selection.
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(headerBrush);
    }
}

void FlexGrid::SelectColumnData(int col) {
    // Cleared first so that this column is the only range the sort finds.
    clearSelection();
    if (rowCount() < 2)
        return;
    setRangeSelected(QTableWidgetSelectionRange(1, col, rowCount() - 1, col), true);
}

void FlexGrid::OnCurrentCellChanged(int row, int col) {
    // A negative index means the view has no current cell; the cursor then keeps its last place.
    if (row >= 0)
        m_row = row;
    if (col >= 0)
        m_col = col;
}
