#pragma once

#include <QTableView>

class ListGridModel;

// The list grid the list windows use: the design's rows and columns, fixed leading rows and
// columns (shaded), column widths in twips, a column alignment for the cells outside the fixed
// rows, a current row and column with the text of the current cell, and the insertion of a
// tab-separated row at an index (the rows at and below it move down, the grid grows by one row).
// A row is kept as its one line of text, so that a list of a hundred thousand rows stays small;
// screen readers read the cells through the table's accessibility interface.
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

    // Any width the design gives is kept, also one narrower than the header's usual minimum.
    void setColWidthTwips(int col, int twips);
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

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitRowHeight();
    ListGridModel* m_model = nullptr;
    int m_row = 0;
    int m_col = 0;
};
