#pragma once

#include <QPointF>
#include <QTableWidget>

// The grid both of the window's lists use. Row 0 is a real, fixed header row inside the table, so
// callers number rows as the window always did: row 0 the header, data from row 1. The grid keeps
// a current row and column of its own; Text and CellAlignment work on that cell.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Empties every cell (text and marking), the header row's included; rows and columns stay.
    void Clear();
    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    // "|"-separated header texts, written into row 0; each column becomes as wide as its text.
    void setFormatString(const QString& format);

    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);

    // 0 left-top, 1 left-centre, 2 left-bottom, 3..5 centre, 6..8 right, 9 the grid's general.
    void setCellAlignment(int alignment);
    QString Text() const;
    void setText(const QString& text);

    void RemoveItem(int row);

    // Sorts the selected data rows ascending by the current column: cells that read as numbers
    // by value and before the others, other texts as text. The header row never moves.
    void SortGenericAscending();

    // The width a column gets for a header text, in the grid's font.
    int WidthForText(const QString& text) const;
    // Makes the current column wide enough for a text, never narrower than it is.
    void WidenColumnFor(const QString& text);

signals:
    // A mouse button was released over the grid; the position is measured from the grid's own
    // top-left corner, its frame included; row is the row under the pointer, -1 below the last.
    void MouseUp(Qt::MouseButton button, QPointF position, int row);
    // A click on a cell (the header row's included), after the current cell has moved there.
    void Clicked();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTableWidgetItem* CellItem(int row, int col);
    void StyleHeaderRow();
    void SelectColumnData(int col);
    void OnCurrentCellChanged(int row, int col);

    int m_row = 0;
    int m_col = 0;
};
