#include "listgrid.h"

#include "twips.h"

#include <QEvent>
#include <QHeaderView>

namespace {
const QColor fixedShade(0xC0, 0xC0, 0xC0);
}

ListGrid::ListGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The designs have columns narrower than a header section's usual minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitRowHeight();
    // A click makes the cell current, as code does with setRow/setCol.
    connect(this, &QTableWidget::cellPressed, this, [this](int row, int col) {
        m_row = row;
        m_col = col;
    });
}

void ListGrid::setRows(int rows)
{
    const int before = rowCount();
    setRowCount(qMax(0, rows));
    for (int row = before; row < rowCount(); ++row)
        styleRow(row);
}

void ListGrid::setCols(int cols)
{
    const int before = columnCount();
    setColumnCount(qMax(0, cols));
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = before; col < columnCount(); ++col)
            styleCell(row, col);
    }
}

void ListGrid::setFixedRows(int fixedRows)
{
    m_fixedRows = qMax(0, fixedRows);
    for (int row = 0; row < rowCount(); ++row)
        styleRow(row);
}

void ListGrid::setFixedCols(int fixedCols)
{
    m_fixedCols = qMax(0, fixedCols);
    for (int row = 0; row < rowCount(); ++row)
        styleRow(row);
}

void ListGrid::setColWidthTwips(int col, int twips)
{
    setColumnWidth(col, twipsToPixelsX(twips));
}

void ListGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_alignment.insert(col, alignment);
    for (int row = m_fixedRows; row < rowCount(); ++row)
        styleCell(row, col);
}

QString ListGrid::text() const
{
    return cellText(m_row, m_col);
}

void ListGrid::setText(const QString& text)
{
    if (m_row < 0 || m_row >= rowCount() || m_col < 0 || m_col >= columnCount())
        return;
    styleCell(m_row, m_col);
    item(m_row, m_col)->setText(text);
}

QString ListGrid::cellText(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void ListGrid::addItem(const QString& tabSeparatedRow, int index)
{
    index = qBound(0, index, rowCount());
    insertRow(index);
    const QStringList cells = tabSeparatedRow.split(QLatin1Char('\t'));
    // Each cell is made whole before it goes in: a list of thousands of rows is added at once.
    for (int col = 0; col < columnCount(); ++col) {
        auto* cell = new QTableWidgetItem(cells.value(col));
        style(cell, index, col);
        setItem(index, col, cell);
    }
    // Rows that moved from the fixed rows into the body (or back) take their new look.
    for (int row = index + 1; row <= qMin(rowCount() - 1, m_fixedRows); ++row)
        styleRow(row);
}

QString ListGrid::rowText(int row) const
{
    QStringList cells;
    for (int col = 0; col < columnCount(); ++col)
        cells.append(cellText(row, col));
    return cells.join(QLatin1Char('\t'));
}

void ListGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void ListGrid::fitRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ListGrid::styleRow(int row)
{
    for (int col = 0; col < columnCount(); ++col)
        styleCell(row, col);
}

void ListGrid::styleCell(int row, int col)
{
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        style(cell, row, col);
        setItem(row, col, cell);
        return;
    }
    style(cell, row, col);
}

void ListGrid::style(QTableWidgetItem* cell, int row, int col) const
{
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    if (fixed) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(fixedShade);
    } else {
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setBackground(QBrush());
    }
    const Qt::Alignment alignment = row >= m_fixedRows && m_alignment.contains(col)
                                        ? m_alignment.value(col)
                                        : Qt::AlignLeft | Qt::AlignVCenter;
    cell->setTextAlignment(alignment);
}
