/*
 * Shows a table whose rows are each stored as one tab-separated string, with a table view in front
 * of an item model. The model cuts a cell out of its row when the view asks for it, and an edit
 * splits, changes and rejoins the row. The current row and column are plain numbers in the view
 * class, apart from Qt's own current index, and reading or writing the current text goes through
 * them. The column count has to be set before rows are added, because text beyond it is cut off on
 * the way in.
 */
#include "listgrid.h"

#include "twips.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>

namespace {

const QColor fixedShade(0xC0, 0xC0, 0xC0);

// The cells of a row from its text: the col-th tab-separated piece, empty beyond the last tab.
QStringView cellOf(const QString& row, int col)
{
    // Skips col tabs, then takes the text up to the next tab. In "A\t\tC" column 1 starts and ends
    // at 2 and is empty, column 2 is "C", and column 3 finds no further tab. The result points
    // into the row's own text, so it must not outlive that string.
    qsizetype start = 0;
    for (int i = 0; i < col; ++i) {
        const qsizetype tab = row.indexOf(QLatin1Char('\t'), start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    const qsizetype end = row.indexOf(QLatin1Char('\t'), start);
    return QStringView(row).mid(start, end < 0 ? row.size() - start : end - start);
}

// The row's text cut to the grid's columns, without trailing empty cells.
QString fitted(const QString& row, int cols)
{
    QStringList cells = row.split(QLatin1Char('\t'));
    if (cells.size() > cols)
        cells.resize(qMax(0, cols));
    // Cells missing at the end read as empty anyway, so dropping them loses nothing: "a\tb\t\t"
    // cut to 3 columns is kept as "a\tb".
    while (!cells.isEmpty() && cells.constLast().isEmpty())
        cells.removeLast();
    return cells.join(QLatin1Char('\t'));
}

} // namespace

class ListGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat, so a valid parent, which is a cell, has no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return cell(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(index.row(), index.column()));
        case Qt::BackgroundRole:
            return fixed(index.row(), index.column()) ? QVariant(QBrush(fixedShade)) : QVariant();
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return fixed(index.row(), index.column()) ? Qt::ItemIsEnabled
                                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QString cell(int row, int col) const
    {
        if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_cols)
            return {};
        return cellOf(m_rows.at(row), col).toString();
    }

    // The row must exist and col must lie within the columns; nothing is checked here, setText()
    // does that first.
    void setCell(int row, int col, const QString& text)
    {
        QStringList cells = m_rows.at(row).split(QLatin1Char('\t'));
        // The stored row may be shorter than the grid is wide: writing column 2 of "a" first pads
        // it to three cells.
        while (cells.size() <= col)
            cells.append(QString());
        cells[col] = text;
        m_rows[row] = fitted(cells.join(QLatin1Char('\t')), m_cols);
        const QModelIndex changed = index(row, col);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
    }

    // Takes a row from 0 to the row count, the count itself meaning append; addItem() keeps it in
    // that range.
    void insert(int row, const QString& text)
    {
        beginInsertRows({}, row, row);
        m_rows.insert(row, fitted(text, m_cols));
        endInsertRows();
    }

    void setRows(int rows)
    {
        const int before = int(m_rows.size());
        // The view has to hear the exact range around the change: going from 3 rows to 5 inserts 3
        // to 4, going back removes 3 to 4. An equal count signals nothing.
        if (rows > before) {
            beginInsertRows({}, before, rows - 1);
            m_rows.resize(rows);
            endInsertRows();
        } else if (rows < before) {
            beginRemoveRows({}, rows, before - 1);
            m_rows.resize(rows);
            endRemoveRows();
        }
    }

    void setCols(int cols)
    {
        // Growing leaves the row texts alone, since the new cells read as empty. Shrinking cuts
        // them for good, so widening again later brings back empty columns.
        if (cols > m_cols) {
            beginInsertColumns({}, m_cols, cols - 1);
            m_cols = cols;
            endInsertColumns();
        } else if (cols < m_cols) {
            beginRemoveColumns({}, cols, m_cols - 1);
            m_cols = cols;
            for (QString& row : m_rows)
                row = fitted(row, m_cols);
            endRemoveColumns();
        }
    }

    void setFixed(int fixedRows, int fixedCols)
    {
        m_fixedRows = fixedRows;
        m_fixedCols = fixedCols;
        restyle();
    }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    void setAlignment(int col, Qt::Alignment alignment)
    {
        m_alignment.insert(col, alignment);
        restyle();
    }

    bool fixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Fixed rows stay left-aligned whatever their column has; fixed columns below them do follow
    // the column's alignment.
    Qt::Alignment alignment(int row, int col) const
    {
        return row >= m_fixedRows && m_alignment.contains(col) ? m_alignment.value(col)
                                                               : Qt::AlignLeft | Qt::AlignVCenter;
    }

private:
    void restyle()
    {
        // With no rows or no columns there is no valid corner index to announce.
        if (!m_rows.isEmpty() && m_cols > 0)
            Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_cols - 1),
                               {Qt::TextAlignmentRole, Qt::BackgroundRole});
    }

    // No row holds more than m_cols cells or ends in an empty one; new text passes through
    // fitted() to keep it so.
    QList<QString> m_rows;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QHash<int, Qt::Alignment> m_alignment;
};

// The model is a child of the grid, which deletes it.
ListGrid::ListGrid(QWidget* parent) : QTableView(parent), m_model(new ListGridModel(this))
{
    setModel(m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The design has columns far narrower than a header section's usual minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitRowHeight();
    // A click makes the cell current, as code does with setRow/setCol.
    connect(this, &QTableView::pressed, this, [this](const QModelIndex& index) {
        m_row = index.row();
        m_col = index.column();
    });
}

ListGrid::~ListGrid() = default;

void ListGrid::setRows(int rows)
{
    m_model->setRows(qMax(0, rows));
}

int ListGrid::rows() const
{
    return m_model->rowCount();
}

void ListGrid::setCols(int cols)
{
    m_model->setCols(qMax(0, cols));
}

int ListGrid::cols() const
{
    return m_model->columnCount();
}

void ListGrid::setFixedRows(int fixedRows)
{
    m_model->setFixed(qMax(0, fixedRows), m_model->fixedCols());
}

void ListGrid::setFixedCols(int fixedCols)
{
    m_model->setFixed(m_model->fixedRows(), qMax(0, fixedCols));
}

int ListGrid::fixedRows() const
{
    return m_model->fixedRows();
}

int ListGrid::fixedCols() const
{
    return m_model->fixedCols();
}

void ListGrid::setColWidthTwips(int col, int twips)
{
    // The column must already exist, as the header ignores a width for a section it doesn't have;
    // call setCols() first.
    setColumnWidth(col, twipsToPixelsX(twips));
}

void ListGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    // A horizontal flag alone would lose the vertical centring the other cells have, so AlignRight
    // is stored as AlignRight | AlignVCenter.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_model->setAlignment(col, alignment);
}

Qt::Alignment ListGrid::cellAlignment(int row, int col) const
{
    return m_model->alignment(row, col);
}

bool ListGrid::isFixedCell(int row, int col) const
{
    return m_model->fixed(row, col);
}

QString ListGrid::text() const
{
    return cellText(m_row, m_col);
}

void ListGrid::setText(const QString& text)
{
    // setRow() and setCol() take any number, and a shrinking grid can leave the current cell
    // outside it; the text is then dropped silently, just as text() gives an empty string.
    if (m_row < 0 || m_row >= rows() || m_col < 0 || m_col >= cols())
        return;
    m_model->setCell(m_row, m_col, text);
}

QString ListGrid::cellText(int row, int col) const
{
    return m_model->cell(row, col);
}

void ListGrid::addItem(const QString& tabSeparatedRow, int index)
{
    // With 5 rows, index 9 appends at 5 and -1 inserts at 0. The current row number doesn't move
    // along, so after an insertion at or above it, it names a different row's text.
    m_model->insert(qBound(0, index, rows()), tabSeparatedRow);
}

QString ListGrid::rowText(int row) const
{
    // Goes by the column count rather than the stored text, so the trailing empty cells come back:
    // "a\tb" in a grid of 4 columns gives "a\tb\t\t".
    QStringList cells;
    for (int col = 0; col < cols(); ++col)
        cells.append(cellText(row, col));
    return cells.join(QLatin1Char('\t'));
}

void ListGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void ListGrid::fitRowHeight()
{
    // The minimum comes down first so that it can't hold rows taller than a small font needs. A
    // font 13 pixels high gives rows of 17.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}
