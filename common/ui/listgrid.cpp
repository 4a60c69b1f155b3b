/*
 * Keeps the list as one tab-separated string a row in a single table model, and shows that model
 * through four table views: the grid itself for the scrolling cells and three overlaid parts for
 * the fixed ones. Changes go through the model, whose insert and remove signals make the grid hide
 * its fixed rows and columns again. Layout runs from the corner's sizes to the extents of two
 * blank headers, then to the rectangles of the parts. Scrolling runs from the grid's headers to
 * the parts as pixel offsets. The model must be set before the parts are made, and the corner part
 * is made last, since the layout code tests it to know that construction is over.
 */
#include "listgrid.h"

#include "twips.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QColor fixedShade(0xC0, 0xC0, 0xC0);

// The cells of a row from its text: the col-th tab-separated piece, empty beyond the last tab.
QStringView cellOf(const QString& row, int col)
{
    // For "a\tbb\tc" and column 1 the loop leaves start at 2 and the next tab is at 4, so the
    // piece is "bb". The result is a view into row, so the caller must copy it before that string
    // changes or goes.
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
    // With 4 columns "a\t\tb\t\t" splits into five cells, is cut to four, loses its empty last one
    // and becomes "a\t\tb". Empty cells between filled ones stay, as they hold the later ones in
    // their columns. A row of empty cells becomes the empty string.
    QStringList cells = row.split(QLatin1Char('\t'));
    if (cells.size() > cols)
        cells.resize(qMax(0, cols));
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
        // A table has no children below its cells, so a valid parent has no rows.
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
        // Fixed cells can't be selected, but they stay enabled: a view emits pressed only for
        // enabled items, and the grid takes its current cell from that signal.
        return fixed(index.row(), index.column()) ? Qt::ItemIsEnabled
                                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QString cell(int row, int col) const
    {
        // The grid's current row and column may be set to any number, so a place outside the table
        // reads as empty text instead of reaching into the list.
        if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_cols)
            return {};
        return cellOf(m_rows.at(row), col).toString();
    }

    void setCell(int row, int col, const QString& text)
    {
        // The row must exist; setText checks that before it calls. A stored row can be shorter
        // than the column asked for, so it is padded first: writing "x" to column 3 of "a" gives
        // "a\t\t\tx".
        QStringList cells = m_rows.at(row).split(QLatin1Char('\t'));
        while (cells.size() <= col)
            cells.append(QString());
        cells[col] = text;
        m_rows[row] = fitted(cells.join(QLatin1Char('\t')), m_cols);
        const QModelIndex changed = index(row, col);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
    }

    void insert(int row, const QString& text)
    {
        // Qt requires the announcement before the list changes and the closing call after it. The
        // row may equal the row count, which appends.
        beginInsertRows({}, row, row);
        m_rows.insert(row, fitted(text, m_cols));
        endInsertRows();
    }

    void setRows(int rows)
    {
        const int before = int(m_rows.size());
        // The announced range is inclusive: going from 3 rows to 5 inserts 3 to 4, and going back
        // removes 3 to 4. An equal count signals nothing.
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
        // Growing leaves the stored rows alone, because cells past a row's last tab already read
        // as empty. Shrinking must cut them, or the dropped text would come back when the columns
        // grow again: "a\tb\tc" cut to 2 columns and widened to 3 has an empty third cell.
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
        // The counts may exceed the rows and columns there are, so code that loops over the fixed
        // ones caps them.
        m_fixedRows = fixedRows;
        m_fixedCols = fixedCols;
        restyle();
    }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    void setAlignment(int col, Qt::Alignment alignment)
    {
        // Kept by column number and not checked against the column count, so an alignment may be
        // set before its column exists and outlasts its removal.
        m_alignment.insert(col, alignment);
        restyle();
    }

    bool fixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    Qt::Alignment alignment(int row, int col) const
    {
        // Cells in the fixed rows ignore the column's alignment; those in the fixed columns below
        // them follow it.
        return row >= m_fixedRows && m_alignment.contains(col) ? m_alignment.value(col)
                                                               : Qt::AlignLeft | Qt::AlignVCenter;
    }

private:
    void restyle()
    {
        // An empty table has no corner cells to make the signal's range from.
        if (!m_rows.isEmpty() && m_cols > 0)
            Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_cols - 1),
                               {Qt::TextAlignmentRole, Qt::BackgroundRole});
    }

    QList<QString> m_rows;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QHash<int, Qt::Alignment> m_alignment;
};

// The room the grid keeps above and left of the cells that scroll: its own headers, as tall as
// the fixed rows and as wide as the fixed columns. They show nothing; the fixed parts lie over
// them.
class ListGridBand : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    void setExtent(int extent)
    {
        // The layout code sets the extent on every pass, so an unchanged one must not ask for yet
        // another layout.
        if (extent == m_extent)
            return;
        m_extent = extent;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        // Only the thickness differs from an ordinary header: it is the height of the horizontal
        // band and the width of the vertical one. The table view sets its viewport margins from
        // this hint.
        return orientation() == Qt::Horizontal ? QSize(length(), m_extent)
                                               : QSize(m_extent, length());
    }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    int m_extent = 0;
};

// A fixed part of the grid: the grid's own model, shown over the room the grid keeps for it. It
// never scrolls by itself: the grid hands it its offsets, and the wheel over it scrolls the grid.
class ListGridPart : public QTableView {
    Q_OBJECT
public:
    ListGridPart(ListGrid* grid, const QString& name) : QTableView(grid), m_grid(grid)
    {
        setObjectName(name);
        // The grid must already have its model here; sharing it is what lets an index from a part
        // be used in the grid unchanged.
        setModel(grid->model());
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Offsets in pixels: any offset the grid scrolls to, by rows or by columns.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setAutoScroll(false);
        setWordWrap(false);
        setTextElideMode(grid->textElideMode());
        setShowGrid(grid->showGrid());
    }

    // A view scrolls to its current item by itself; here that would pull the part out of step with
    // the grid.
    void scrollTo(const QModelIndex&, ScrollHint) override {}
    void setOffsets(int x, int y)
    {
        // The bars are hidden but still hold the offset, and they clamp it to their range.
        horizontalScrollBar()->setValue(x);
        verticalScrollBar()->setValue(y);
    }

Q_SIGNALS:
    // Its scroll ranges are set afresh: the grid's offsets are to be handed again.
    void laidOut();

protected:
    void updateGeometries() override
    {
        // The base call may change the scroll ranges and so clamp the offsets, hence the signal
        // comes after it.
        QTableView::updateGeometries();
        Q_EMIT laidOut();
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // The larger movement picks the bar, and a tie goes to the vertical one.
        const bool across = qAbs(event->angleDelta().x()) > qAbs(event->angleDelta().y());
        QCoreApplication::sendEvent(
            across ? m_grid->horizontalScrollBar() : m_grid->verticalScrollBar(), event);
    }

private:
    ListGrid* m_grid;
};

namespace {

// A fixed part as screen readers meet it: nothing at all. The grid's own table reads every cell,
// the fixed ones included, once.
class HiddenPart : public QAccessibleWidget {
public:
    explicit HiddenPart(QWidget* part) : QAccessibleWidget(part, QAccessible::Pane) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* fixedPartAccessible(const QString& className, QObject* object)
{
    // Qt asks the factories about an object's class and then its base classes, so every other name
    // must get null for the usual interfaces to be found.
    if (className == QLatin1String(ListGridPart::staticMetaObject.className()) &&
        object->isWidgetType())
        return new HiddenPart(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), m_model(new ListGridModel(this))
{
    // A static local, so that the factory is installed once for the process however many grids are
    // made.
    static const bool partsHidden = [] {
        QAccessible::installFactory(fixedPartAccessible);
        return true;
    }();
    Q_UNUSED(partsHidden);

    m_top = new ListGridBand(Qt::Horizontal, this);
    m_left = new ListGridBand(Qt::Vertical, this);
    setHorizontalHeader(m_top);
    setVerticalHeader(m_left);
    setCornerButtonEnabled(false);
    // Must come before the parts, which take the model from the grid, and before the connections
    // below: slots run in the order they were connected, so the views update first.
    setModel(m_model);
    // The design has columns far narrower than a header section's usual minimum.
    m_top->setMinimumSectionSize(1);
    m_left->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    // A cell too narrow for its text cuts it at its edge, as the printed lists do: an ellipsis
    // would hide more of it, and of a right-aligned amount its digits.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_fixedRows = new ListGridPart(this, QStringLiteral("fixedRows"));
    m_fixedCols = new ListGridPart(this, QStringLiteral("fixedCols"));
    // Made last: once this pointer is set, the other two parts exist as well.
    m_corner = new ListGridPart(this, QStringLiteral("fixedCorner"));
    // A click makes the cell current, as code does with setRow/setCol; a fixed one too.
    connect(this, &QTableView::pressed, this, &ListGrid::cellPressed);
    for (ListGridPart* part : {m_fixedRows, m_fixedCols, m_corner}) {
        connect(part, &QTableView::pressed, this, &ListGrid::cellPressed);
        connect(part, &ListGridPart::laidOut, this, &ListGrid::followScrolling);
    }
    // After the views have taken the change: a hidden row or column moves with its neighbours.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // The limit reaches past the fixed rows by the number inserted. With 1 fixed row
                // and a row inserted at 0, the limit is 2: new row 0 gets hidden and the old fixed
                // row, now row 1 and still hidden, is shown again.
                hideFixed(fixedRows() + last - first + 1, 0);
            });
    // A removal can only bring shown rows up into the fixed range, so checking the fixed rows is
    // enough.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { hideFixed(fixedRows(), 0); });
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                hideFixed(0, fixedCols() + last - first + 1);
            });
    connect(m_model, &QAbstractItemModel::columnsRemoved, this,
            [this] { hideFixed(0, fixedCols()); });
    fitRowHeight();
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
    const int before = this->fixedRows();
    m_model->setFixed(qMax(0, fixedRows), m_model->fixedCols());
    // The larger of the old and new counts is needed: going from 3 fixed rows to 1 must show rows
    // 1 and 2 again. The model is changed first because hideFixed reads the new count from it.
    hideFixed(qMax(before, this->fixedRows()), 0);
    updateGeometries();
}

void ListGrid::setFixedCols(int fixedCols)
{
    const int before = this->fixedCols();
    m_model->setFixed(m_model->fixedRows(), qMax(0, fixedCols));
    hideFixed(0, qMax(before, this->fixedCols()));
    updateGeometries();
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
    // At 96 DPI 1440 twips give 96 pixels. Each view gets the width, so that the columns of the
    // fixed rows stay in line with the cells below them.
    const int width = twipsToPixelsX(twips);
    for (QTableView* view : views())
        view->setColumnWidth(col, width);
    // A fixed column's width is the room left of the cells that scroll.
    updateGeometries();
}

int ListGrid::columnWidth(int col) const
{
    // The grid itself would report 0 for a fixed column, as it hides it; the corner hides none.
    return m_corner->columnWidth(col);
}

void ListGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    // A bare AlignRight would otherwise lose the vertical centring that cells have by default.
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
    // An index below 0 inserts at the top and one past the end appends.
    m_model->insert(qBound(0, index, rows()), tabSeparatedRow);
}

QString ListGrid::rowText(int row) const
{
    // Unlike the stored text this keeps the trailing empty cells: a row "a" in a grid of 3 columns
    // gives "a\t\t".
    QStringList cells;
    for (int col = 0; col < cols(); ++col)
        cells.append(cellText(row, col));
    return cells.join(QLatin1Char('\t'));
}

QRect ListGrid::visualRect(const QModelIndex& index) const
{
    const ListGridPart* part = partShowing(index);
    if (!part)
        return QTableView::visualRect(index);
    // Each viewport has its own origin, so both are mapped to the grid and subtracted. With the
    // grid's viewport at (51, 21) and the corner's at (1, 1) the shift is (-50, -20): fixed cells
    // get negative coordinates, left of or above the viewport.
    const QPoint shift =
        part->viewport()->mapTo(this, QPoint()) - viewport()->mapTo(this, QPoint());
    return part->visualRect(index).translated(shift);
}

void ListGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void ListGrid::updateGeometries()
{
    if (!m_corner) { // while the grid is being made
        QTableView::updateGeometries();
        return;
    }
    // Measured in the corner, because the grid hides these rows and would count them as 0.
    int height = 0;
    for (int row = 0; row < qMin(fixedRows(), rows()); ++row)
        height += m_corner->rowHeight(row);
    int width = 0;
    for (int col = 0; col < qMin(fixedCols(), cols()); ++col)
        width += m_corner->columnWidth(col);
    // The extents must be set before the base call, which sizes the headers from their hints; the
    // header rectangles read below are right only after it.
    m_top->setExtent(height);
    m_left->setExtent(width);
    QTableView::updateGeometries();

    const QRect top = m_top->geometry();
    const QRect left = m_left->geometry();
    m_fixedRows->setGeometry(top);
    m_fixedCols->setGeometry(left);
    m_corner->setGeometry(left.x(), top.y(), left.width(), top.height());
    followScrolling();
}

void ListGrid::scrollContentsBy(int dx, int dy)
{
    // The base call moves the headers' offsets, which the parts then copy.
    QTableView::scrollContentsBy(dx, dy);
    followScrolling();
}

QList<QTableView*> ListGrid::views()
{
    return {this, m_fixedRows, m_fixedCols, m_corner};
}

void ListGrid::fitRowHeight()
{
    // The font's height and 4 pixels more, the same in the four views, or the rows of the fixed
    // columns would drift from the cells beside them.
    const int height = fontMetrics().height() + 4;
    for (QTableView* view : views()) {
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setDefaultSectionSize(height);
    }
    updateGeometries();
}

void ListGrid::cellPressed(const QModelIndex& index)
{
    // Rows and columns are counted from the grid's first, fixed ones included. This place is kept
    // apart from the view's own current index, which setRow and setCol do not move.
    m_row = index.row();
    m_col = index.column();
}

void ListGrid::hideFixed(int rowLimit, int colLimit)
{
    // A row or column shown again takes the size it has in the corner, which hides none.
    for (int row = 0; row < qMin(rowLimit, rows()); ++row) {
        // The grid hides both kinds, the fixed columns' part hides the fixed rows and the fixed
        // rows' part hides the fixed columns, so each cell shows in one view. A limit of 0 leaves
        // that direction alone.
        const bool hide = row < fixedRows();
        for (QTableView* view : std::initializer_list<QTableView*>{this, m_fixedCols}) {
            if (view->isRowHidden(row) == hide)
                continue;
            view->setRowHidden(row, hide);
            if (!hide)
                view->setRowHeight(row, m_corner->rowHeight(row));
        }
    }
    for (int col = 0; col < qMin(colLimit, cols()); ++col) {
        const bool hide = col < fixedCols();
        for (QTableView* view : std::initializer_list<QTableView*>{this, m_fixedRows}) {
            if (view->isColumnHidden(col) == hide)
                continue;
            view->setColumnHidden(col, hide);
            if (!hide)
                view->setColumnWidth(col, m_corner->columnWidth(col));
        }
    }
}

void ListGrid::followScrolling()
{
    if (!m_corner)
        return;
    // Taken from the headers, whose offsets are in pixels, as the grid's scroll bars may count
    // rows or columns instead. The offsets match because the grid and the part hide the same fixed
    // columns.
    m_fixedRows->setOffsets(m_top->offset(), 0);
    m_fixedCols->setOffsets(0, m_left->offset());
    m_corner->setOffsets(0, 0);
}

const ListGridPart* ListGrid::partShowing(const QModelIndex& index) const
{
    // Null means that the grid itself shows the cell, or that the index is not one of this
    // model's.
    if (!m_corner || !index.isValid() || index.model() != m_model)
        return nullptr;
    const bool fixedRow = index.row() < fixedRows();
    const bool fixedCol = index.column() < fixedCols();
    if (fixedRow && fixedCol)
        return m_corner;
    if (fixedRow)
        return m_fixedRows;
    if (fixedCol)
        return m_fixedCols;
    return nullptr;
}

#include "listgrid.moc"
