// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_view.h"

#include "app/grid_header.h"

#include <QHeaderView>
#include <QMouseEvent>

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
    SetRowHeight();
}

void GridView::SizeColumnsToHeaders() {
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnWidth(c, WidthForText(model()->headerData(c, Qt::Horizontal).toString()));
}

int GridView::WidthForText(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text) + 2 * kCellPadding;
}

void GridView::WidenColumnFor(int column, const QString& text) {
    const int needed = WidthForText(text);
    if (columnWidth(column) < needed)
        setColumnWidth(column, needed);
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetRowHeight();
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
