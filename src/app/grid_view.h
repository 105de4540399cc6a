// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QTableView>

// The view both of the window's lists use: a table under a real header that stays in place when
// the rows scroll, no row numbers, nothing editable. Tab leaves it for the next control; the arrow
// keys move its current cell.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Each column as wide as its header text (and the sort mark, where the header shows one);
    // full-width spaces in a header widen its column.
    void SizeColumnsToHeaders();
    int HeaderWidth(int column) const;
    // The width a column gets for a text, in the grid's font, or in its bold.
    int WidthForText(const QString& text, bool bold = false) const;
    // Makes a column at least this wide, never narrower than it is.
    void WidenColumn(int column, int width);
    // How wide the grid would be with every column shown in full: the columns shown, its frame
    // and room for a vertical scroll bar.
    int FullWidth() const;

signals:
    // A mouse button was released over the rows (never over the header); the position is measured
    // from the grid's own top-left corner, its frame and header included; row is the row under
    // the pointer, -1 below the last.
    void MouseUp(Qt::MouseButton button, QPointF position, int row);

public slots:
    void reset() override;

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    void SetRowHeight();
    // From the keyboard the grid always has a current cell in sight: its first row when it has
    // none.
    void EnsureCurrentCell(bool reveal);
};
