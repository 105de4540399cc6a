// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_view.h"

#include "app/grid_header.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace {

// Room left and right of a text, so it never touches the grid lines.
constexpr int kCellPadding = 8;

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab goes to the next control, as in the rest of the window, not to the next cell.
    setTabKeyNavigation(false);
    SetRowHeight();
}

void GridView::SizeColumnsToHeaders() {
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnWidth(c, HeaderWidth(c));
}

// The header's own measure counts the room of the sort mark; a hidden column has none.
int GridView::HeaderWidth(int column) const {
    const int text = WidthForText(model()->headerData(column, Qt::Horizontal).toString());
    return std::max(text, horizontalHeader()->sectionSizeHint(column));
}

int GridView::WidthForText(const QString& text, bool bold) const {
    QFont measured = font();
    measured.setBold(bold);
    return QFontMetrics(measured).horizontalAdvance(text) + 2 * kCellPadding;
}

void GridView::WidenColumn(int column, int width) {
    if (columnWidth(column) < width)
        setColumnWidth(column, width);
}

int GridView::FullWidth() const {
    return horizontalHeader()->length() + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetRowHeight();
}

void GridView::reset() {
    QTableView::reset();
    if (hasFocus())
        EnsureCurrentCell(false);
}

// A click sets the current cell itself, where the pointer is; scrolling first would move the row
// away from under it.
void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        EnsureCurrentCell(true);
}

void GridView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    if (hasFocus())
        EnsureCurrentCell(false);
}

// Rows arriving keep the view where the user scrolled it; only a new current cell is brought into
// sight, or the current one when the grid gets the focus.
void GridView::EnsureCurrentCell(bool reveal) {
    if (!model() || model()->rowCount() == 0)
        return;
    if (!currentIndex().isValid()) {
        int column = 0;
        while (column < model()->columnCount() - 1 && isColumnHidden(column))
            ++column;
        setCurrentIndex(model()->index(0, column));
        reveal = true;
    }
    if (reveal)
        scrollTo(currentIndex());
}

void GridView::SetRowHeight() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

// Releases over the header go to the header itself and never reach here.
void GridView::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseReleaseEvent(event);
    const QPointF offset = viewport()->mapTo(this, QPoint(0, 0));
    emit MouseUp(event->button(), event->position() + offset, index.isValid() ? index.row() : -1);
}
