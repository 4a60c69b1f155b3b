#pragma once

#include <QTableView>

class ListGridBand;
class ListGridModel;
class ListGridPart;

// The list grid the list windows use: the design's rows and columns, fixed leading rows and
// columns (shaded), column widths in twips, a column alignment for the cells outside the fixed
// rows, a current row and column with the text of the current cell, and the insertion of a
// tab-separated row at an index (the rows at and below it move down, the grid grows by one row).
// A row is kept as its one line of text, so that a list of a hundred thousand rows stays small;
// screen readers read the cells through the table's accessibility interface.
//
// The fixed rows stay at the top and the fixed columns at the left whatever the scrolling: the
// grid keeps room for them above and left of the cells that scroll, among which they are hidden,
// and three views of the same model lie over that room: the fixed rows, which follow the grid's
// horizontal offset, the fixed columns, which follow its vertical one, and their corner, which
// stays. A cell too narrow for its text cuts it at its edge, in the fixed parts too.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);
    ~ListGrid() override;

    void setRows(int rows); // new rows are empty; rows past the count are dropped
    int rows() const;
    void setCols(int cols);
    int cols() const;
    void setFixedRows(int fixedRows);
    void setFixedCols(int fixedCols);
    int fixedRows() const;
    int fixedCols() const;

    // Any width the design gives is kept, also one narrower than the header's usual minimum. It
    // applies to the column's fixed cells and to the cells below them alike.
    void setColWidthTwips(int col, int twips);
    // The width the column shows, a fixed column's too (the scrolling cells hide those).
    int columnWidth(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment cellAlignment(int row, int col) const;
    bool isFixedCell(int row, int col) const;

    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) { m_col = col; }
    QString text() const; // of the current cell
    void setText(const QString& text);
    QString cellText(int row, int col) const;

    void addItem(const QString& tabSeparatedRow, int index);
    // Every row's cells joined by tabs, for tests and for printing.
    QString rowText(int row) const;

    // A fixed cell is where its fixed part shows it, so that screen readers find it there.
    QRect visualRect(const QModelIndex& index) const override;

protected:
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QList<QTableView*> views(); // the scrolling cells' and the fixed parts'
    void fitRowHeight();
    void cellPressed(const QModelIndex& index);
    // Hides the fixed rows and columns where they would scroll, from the first up to the limits.
    void hideFixed(int rowLimit, int colLimit);
    void followScrolling();
    const ListGridPart* partShowing(const QModelIndex& index) const;

    ListGridModel* m_model = nullptr;
    ListGridBand* m_top = nullptr;  // the room of the fixed rows
    ListGridBand* m_left = nullptr; // the room of the fixed columns
    ListGridPart* m_fixedRows = nullptr;
    ListGridPart* m_fixedCols = nullptr;
    ListGridPart* m_corner = nullptr; // also keeps every row's height and column's width
    int m_row = 0;
    int m_col = 0;
};
