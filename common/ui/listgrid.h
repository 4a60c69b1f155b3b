#pragma once

#include <QTableWidget>

// The list grid the list windows use: the design's rows and columns, fixed leading rows and
// columns (shaded, not scrolled), column widths in twips, a column alignment for the cells outside
// the fixed rows, a current row and column with the text of the current cell, and the insertion of
// a tab-separated row at an index (the rows at and below it move down, the grid grows by one).
class ListGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    void setRows(int rows);
    int rows() const { return rowCount(); }
    void setCols(int cols);
    int cols() const { return columnCount(); }
    void setFixedRows(int fixedRows);
    void setFixedCols(int fixedCols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    void setColWidthTwips(int col, int twips);
    void setColAlignment(int col, Qt::Alignment alignment);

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
    void styleRow(int row);
    void styleCell(int row, int col);
    void style(QTableWidgetItem* cell, int row, int col) const;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    QHash<int, Qt::Alignment> m_alignment;
};
