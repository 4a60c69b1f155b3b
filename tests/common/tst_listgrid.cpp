/*
 * Checks a grid whose heading rows and columns stay in place while the other cells scroll. Most
 * tests fill a grid larger than its window with cells named after their row and column, show it,
 * scroll or change it, and then ask which cell is visible at chosen points. As the names carry the
 * position, the expected heading or first cell can be worked out from any visible cell. Other
 * tests work on the grid's contents, on its accessibility interface or on grabbed pixels. Tests
 * that look at the screen wait until the window is exposed before they measure.
 */
#include "testsupport.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

namespace {

// The ways to reach the last row and column. scrollToTheEnd() carries them out, and after each one
// fixedPartsStay() expects the same picture.
enum class Scroll {
    BottomAndRight,
    ScrollBars,
    CtrlEnd,
    PageDownAndEnd,
    Wheel,
    WheelOverFixedParts
};

const QString Title = QStringLiteral("All Coupons");
// Counts the title and heading rows too, so the rows that scroll are 2 to 199.
constexpr int ListRows = 200;
constexpr int FixedWidth = 1600; // twips, of column 0

// A list of the coupon window's shape, larger than the grid both ways: the title, a heading over
// each column ("H3") and cells named after their row and column ("17:3").
void fillList(ListGrid& grid)
{
    grid.setRows(ListRows);
    grid.setCols(7);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    // In twips, 1440 to the inch. Together they make 9250, about 617 pixels at 96 dots an inch,
    // well over the 420 pixels the grid gets below.
    const int widths[] = {FixedWidth, 350, 1200, 2000, 2100, 600, 1400};
    for (int col = 0; col < 7; ++col)
        grid.setColWidthTwips(col, widths[col]);
    // setText() writes to the current cell, so row and column are chosen first. The other cells of
    // row 0 stay empty, and verifyFixedPartsInPlace() counts on that.
    grid.setRow(0);
    grid.setCol(0);
    grid.setText(Title);
    for (int row = 1; row < ListRows; ++row) {
        grid.setRow(row);
        for (int col = 0; col < 7; ++col) {
            grid.setCol(col);
            // Row 1 gets "H0" to "H6", and later rows names such as "17:3", from which the tests
            // split off the row or the column.
            grid.setText(row == 1 ? QStringLiteral("H%1").arg(col)
                                  : QStringLiteral("%1:%2").arg(row).arg(col));
        }
    }
    grid.resize(420, 300);
    grid.show();
}

// What the user sees at a point of the grid: the cell of the view that lies on top there.
QString shownAt(ListGrid& grid, QPoint point)
{
    // The fixed parts are views of their own inside the grid. childAt() finds the widget on top at
    // the point, which for a cell is the viewport of one of these views or of the grid itself.
    QWidget* under = grid.childAt(point);
    auto* view = under ? qobject_cast<QAbstractItemView*>(under->parentWidget()) : nullptr;
    // A header, a scroll bar or a point outside has no view's viewport there, and gets a text no
    // cell contains.
    if (!view || view->viewport() != under)
        return QStringLiteral("(no cell)");
    // indexAt() expects viewport coordinates, so the point is converted from the grid's. An empty
    // cell and a spot beyond the last cell both give an empty string.
    return view->indexAt(under->mapFrom(&grid, point)).data().toString();
}

// One height serves for all rows, as the tests leave row heights at the default.
int rowHeight(ListGrid& grid)
{
    return grid.verticalHeader()->defaultSectionSize();
}

// Over the cells that scroll, the title row and the heading of each column shown below it; left
// of them, the first cell of each row shown right of it; in the corner, the title.
void verifyFixedPartsInPlace(ListGrid& grid)
{
    // The viewport holds only the cells that scroll, so its geometry within the grid shows where
    // the fixed parts end: above its top and left of its left edge.
    const QRect cells = grid.viewport()->geometry();
    const int height = rowHeight(grid);
    // Three pixels into the row just above the cells. With cells starting at 40 and rows 20 high,
    // the headings are probed at 23 and the title at 3.
    const int headings = cells.top() - height + 3;
    QCOMPARE(shownAt(grid, QPoint(cells.left() - 3, cells.top() - 2 * height + 3)), Title);
    QCOMPARE(shownAt(grid, QPoint(cells.left() - twipsToPixelsX(FixedWidth) + 3, headings)),
             QStringLiteral("H0"));
    // Small steps reach each column in view, including those partly scrolled out at an edge. Where
    // "17:3" is shown below, the heading must be "H3" and the title row blank.
    for (int x = cells.left() + 1; x < cells.right(); x += 5) {
        const QString below = shownAt(grid, QPoint(x, cells.top() + 3));
        QCOMPARE(shownAt(grid, QPoint(x, headings)), QStringLiteral("H") + below.section(':', 1));
        QCOMPARE(shownAt(grid, QPoint(x, cells.top() - 2 * height + 3)), QString());
    }
    // The same check down the side: next to "17:1" the fixed column must show "17:0".
    for (int y = cells.top() + 1; y < cells.bottom(); y += 4) {
        const QString right = shownAt(grid, QPoint(cells.left() + 3, y));
        QCOMPARE(shownAt(grid, QPoint(cells.left() - 3, y)), right.section(':', 0, 0) + ":0");
    }
}

// Turns the wheel over a widget until the given scroll bar is at its end. The limit of 500 turns
// stops the loop if the widget doesn't pass the wheel on; the caller's checks then fail.
void wheel(QWidget* over, QPoint angle, const QScrollBar* until)
{
    for (int i = 0; i < 500 && until->value() < until->maximum(); ++i) {
        const QPointF at(over->rect().center());
        // The pixel delta is left null, so the view scrolls by the angle. A turn of -120 is one
        // notch down or to the right, depending on which coordinate holds it.
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers at once, so the loop condition already sees the new scroll
        // position.
        QCoreApplication::sendEvent(over, &event);
    }
}

// Each case must leave both scroll bars at their ends, whether it moves them directly or through
// the current cell.
void scrollToTheEnd(ListGrid& grid, Scroll scroll)
{
    QScrollBar* down = grid.verticalScrollBar();
    QScrollBar* across = grid.horizontalScrollBar();
    switch (scroll) {
    case Scroll::BottomAndRight:
        // This moves only vertically; the call after it brings the last column into view.
        grid.scrollToBottom();
        grid.scrollTo(grid.model()->index(ListRows - 1, 6));
        break;
    case Scroll::ScrollBars:
        down->setValue(down->maximum());
        across->setValue(across->maximum());
        break;
    case Scroll::CtrlEnd:
        // In a table view Ctrl+End goes to the last cell of the last row, so one key press covers
        // both directions.
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        break;
    case Scroll::PageDownAndEnd:
        // Limited by the number of rows, so a key that moves nothing can't keep the loop running.
        for (int i = 0; i < ListRows && down->value() < down->maximum(); ++i)
            QTest::keyClick(&grid, Qt::Key_PageDown);
        // Without Ctrl, End moves to the last column of the current row, which supplies the
        // horizontal half.
        QTest::keyClick(&grid, Qt::Key_End);
        break;
    case Scroll::Wheel:
        wheel(grid.viewport(), QPoint(0, -120), down);
        wheel(grid.viewport(), QPoint(-120, 0), across);
        break;
    case Scroll::WheelOverFixedParts:
        // The events go to the fixed views, found by object name, but the scroll bars watched are
        // the grid's own. The fixed column is used for scrolling down and the fixed rows for
        // scrolling across.
        wheel(grid.findChild<QAbstractItemView*>("fixedCols")->viewport(), QPoint(0, -120), down);
        wheel(grid.findChild<QAbstractItemView*>("fixedRows")->viewport(), QPoint(-120, 0), across);
        break;
    }
    QCoreApplication::processEvents();
}

} // namespace

// Lets the enum be a column of test data. The macro has to stand at global scope, outside the
// unnamed namespace, and before the enum's first use in addColumn().
Q_DECLARE_METATYPE(Scroll)

class TstListGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void insertion_data()
    {
        // Tabs separate the cells of a row. The expected texts have three tabs because the grid
        // has four columns, and cells not given stay empty.
        QTest::addColumn<QStringList>("rows");   // inserted in this order
        QTest::addColumn<QList<int>>("indexes"); // at these indexes
        QTest::addColumn<QStringList>("expected");
        // The blank row that was at index 2 is pushed down twice and follows the two new ones.
        QTest::newRow("appended under the fixed rows")
            << QStringList{"A\t1", "B\t2"} << QList<int>{2, 3}
            << QStringList{"A\t1\t\t", "B\t2\t\t", "\t\t\t"};
        // "A" goes in at 2, then "B" at 2 as well, which moves "A" to 3.
        QTest::newRow("inserted above moves rows down")
            << QStringList{"A", "B"} << QList<int>{2, 2}
            << QStringList{"B\t\t\t", "A\t\t\t", "\t\t\t"};
        // Four columns take the first four values; 5 and 6 are dropped and no column is added.
        QTest::newRow("extra cells ignored") << QStringList{"1\t2\t3\t4\t5\t6"} << QList<int>{2}
                                             << QStringList{"1\t2\t3\t4", "\t\t\t"};
        // The grid begins with rows 0 to 4, so index 5 is one past the last row and the new row is
        // appended.
        QTest::newRow("at the very end") << QStringList{"Z"} << QList<int>{5}
                                         << QStringList{"\t\t\t", "\t\t\t", "\t\t\t", "Z\t\t\t"};
    }
    void insertion()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, expected);
        ListGrid grid;
        grid.setRows(5);
        grid.setCols(4);
        grid.setFixedRows(2);
        grid.setFixedCols(1);
        grid.setRow(0);
        grid.setCol(0);
        grid.setText(QStringLiteral("Title"));
        for (int i = 0; i < rows.size(); ++i)
            grid.addItem(rows.at(i), indexes.at(i));
        // Each inserted row makes the grid longer by one, as none of the existing blank rows is
        // filled or replaced.
        QCOMPARE(grid.rows(), 5 + rows.size());
        QCOMPARE(grid.cellText(0, 0), QStringLiteral("Title"));
        // Compared from row 2 on, below the two fixed rows; the title above was checked
        // separately.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(grid.rowText(2 + i), expected.at(i));
    }

    void fixedCellsAndAlignment()
    {
        ListGrid grid;
        grid.setRows(25);
        grid.setCols(7);
        grid.setFixedRows(2);
        grid.setFixedCols(1);
        grid.setColWidthTwips(3, 2000);
        // Set before the row is inserted, so the checks below show that the alignment belongs to
        // the column: it holds for the new row 2 and for the still empty row 20.
        grid.setColAlignment(5, Qt::AlignRight);
        // The leading tab leaves the fixed column empty, so "Tea" falls in column 3 and the amount
        // in column 5.
        grid.addItem(QStringLiteral("\t1\tbox\tTea\tAcme\t0.50\t12/31/2024"), 2);

        QCOMPARE(grid.columnWidth(3), twipsToPixelsX(2000));
        QVERIFY(grid.cellAlignment(1, 5) & Qt::AlignLeft); // heading row keeps the default
        QVERIFY(grid.cellAlignment(2, 5) & Qt::AlignRight);
        QVERIFY(grid.cellAlignment(20, 5) & Qt::AlignRight);
        QVERIFY(grid.cellAlignment(2, 4) & Qt::AlignLeft);

        const QAbstractItemModel* model = grid.model();
        // A cell is fixed by its row or by its column. The first of these lies in a fixed row, the
        // second in the fixed column, and neither can be selected.
        QVERIFY(!(model->flags(model->index(0, 3)) & Qt::ItemIsSelectable));
        QVERIFY(!(model->flags(model->index(2, 0)) & Qt::ItemIsSelectable));
        QVERIFY(model->flags(model->index(2, 3)) & Qt::ItemIsSelectable);
        QVERIFY(!(model->flags(model->index(2, 3)) & Qt::ItemIsEditable));
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        // Only a difference in background is required here; fixedPartsStay() checks the shade
        // itself.
        QVERIFY(model->data(model->index(0, 3), Qt::BackgroundRole) !=
                model->data(model->index(2, 3), Qt::BackgroundRole));
        QCOMPARE(model->data(model->index(2, 3)).toString(), QStringLiteral("Tea"));
    }

    // The narrowest design columns keep their width: the header's minimum would widen them.
    void narrowColumns()
    {
        ListGrid grid;
        grid.setCols(7);
        // At 96 dots an inch 25 twips is about 1.7 pixels and 35 twips about 2.3.
        grid.setColWidthTwips(1, 25);
        grid.setColWidthTwips(6, 35);
        QCOMPARE(grid.columnWidth(1), twipsToPixelsX(25));
        QCOMPARE(grid.columnWidth(6), twipsToPixelsX(35));
    }

    // Screen readers reach every cell's text through the table's accessibility interface.
    void cellsReadable()
    {
        ListGrid grid;
        grid.setRows(4);
        grid.setCols(3);
        grid.addItem(QStringLiteral("Snacks\t2\t0.75"), 1);
        grid.resize(400, 200);
        grid.show();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(table && table->tableInterface());
        // Four rows to begin with and one inserted.
        QCOMPARE(table->tableInterface()->rowCount(), 5);
        QCOMPARE(table->tableInterface()->columnCount(), 3);
        // Row 1 is the inserted one, and column 2 holds the third of its tab-separated values.
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("0.75"));
    }

    void fixedPartsStay_data()
    {
        QTest::addColumn<Scroll>("scroll");
        QTest::newRow("scrollToBottom, then scrollTo the last column") << Scroll::BottomAndRight;
        QTest::newRow("scroll bars set to their ends") << Scroll::ScrollBars;
        QTest::newRow("Ctrl+End") << Scroll::CtrlEnd;
        QTest::newRow("PageDown, then End") << Scroll::PageDownAndEnd;
        QTest::newRow("wheel over the cells") << Scroll::Wheel;
        QTest::newRow("wheel over the fixed column and rows") << Scroll::WheelOverFixedParts;
    }
    void fixedPartsStay()
    {
        QFETCH(Scroll, scroll);
        ListGrid grid;
        fillList(grid);
        // Positions and pixels count only once the window is on screen, so nothing is measured
        // before this.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Starts in the first cell that scrolls, so the key presses of every data row begin from
        // the same place.
        grid.setCurrentIndex(grid.model()->index(2, 1));
        const QRect cells = grid.viewport()->geometry();
        // Nothing of the list hides under the fixed parts.
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(3, 3)), QStringLiteral("2:1"));
        verifyFixedPartsInPlace(grid);
        // The fixed column's width by two rows' height, ending where the scrolling cells begin. It
        // is grabbed before and after scrolling and must not change by a single pixel.
        const QRect corner(cells.left() - twipsToPixelsX(FixedWidth),
                           cells.top() - 2 * rowHeight(grid), twipsToPixelsX(FixedWidth),
                           2 * rowHeight(grid));
        const QImage cornerBefore = grid.grab(corner).toImage();

        scrollToTheEnd(grid, scroll);
        // Uses the geometry measured before scrolling, which still applies because the viewport
        // must not move. The cell at the bottom right has to be "199:6".
        QCOMPARE(shownAt(grid, cells.bottomRight() - QPoint(3, 3)),
                 QStringLiteral("%1:6").arg(ListRows - 1));
        verifyFixedPartsInPlace(grid);
        QCOMPARE(grid.grab(corner).toImage(), cornerBefore);
        // Still shaded: an empty cell of the title row.
        const QImage shown = grid.grab().toImage();
        // The point is in the title row over an empty cell, so the pixel is plain background and
        // not part of a letter.
        QCOMPARE(shown.pixelColor(cells.left() + 10, cells.top() - 2 * rowHeight(grid) + 5),
                 QColor(0xC0, 0xC0, 0xC0));
    }

    // A width set after the list is shown applies to the fixed parts and the cells alike, a fixed
    // column's width to the room left of the cells.
    void columnWidthsShared()
    {
        ListGrid grid;
        fillList(grid);
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Moves the list off its left end first, so the new widths have to reach the fixed rows
        // while they are scrolled sideways.
        grid.horizontalScrollBar()->setValue(1);
        grid.setColWidthTwips(0, 1000);
        grid.setColWidthTwips(3, 900);
        grid.setColWidthTwips(4, 3000);
        QCoreApplication::processEvents();
        QCOMPARE(grid.columnWidth(0), twipsToPixelsX(1000));
        QCOMPARE(grid.columnWidth(4), twipsToPixelsX(3000));
        // The cells begin right after the frame and the fixed column, so their left edge must
        // follow the new width of column 0.
        QCOMPARE(grid.viewport()->geometry().left(), grid.frameWidth() + twipsToPixelsX(1000));
        const QRect cells = grid.viewport()->geometry();
        // Probes the heading of column 0 near its left and its right end, to show that it fills
        // the whole new width.
        QCOMPARE(shownAt(grid, QPoint(cells.left() - twipsToPixelsX(1000) + 2, cells.top() - 5)),
                 QStringLiteral("H0"));
        QCOMPARE(shownAt(grid, QPoint(cells.left() - 2, cells.top() - 5)), QStringLiteral("H0"));
        // Compares headings with cells all the way across; a width applied to only one of the
        // views would put them out of line.
        for (int x = cells.left() + 1; x < cells.right(); x += 5) {
            const QString below = shownAt(grid, QPoint(x, cells.top() + 3));
            QCOMPARE(shownAt(grid, QPoint(x, cells.top() - 5)),
                     QStringLiteral("H") + below.section(':', 1));
        }
    }

    // A click makes the cell under it current, a fixed one too, at any scroll position.
    void clickMakesCellCurrent_data()
    {
        QTest::addColumn<bool>("inFixedColumn");
        QTest::addColumn<int>("rowsDown"); // from the top of the cells that scroll
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // Two rows above the scrolling cells is row 0, whatever the scroll position.
        QTest::newRow("the title") << true << -2 << 0 << 0;
        QTest::newRow("a heading") << false << -1 << 1 << 1;
        QTest::newRow("a cell of the fixed column") << true << 1 << 13 << 0;
        // With row 12 on top, one row down is row 13.
        QTest::newRow("a cell") << false << 1 << 13 << 1;
    }
    void clickMakesCellCurrent()
    {
        QFETCH(bool, inFixedColumn);
        QFETCH(int, rowsDown);
        QFETCH(int, row);
        QFETCH(int, col);
        ListGrid grid;
        fillList(grid);
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The scroll bar counts rows here, and the two fixed rows are not among those it moves: 10
        // + 2 = 12.
        grid.verticalScrollBar()->setValue(10); // row 12 on top
        QCoreApplication::processEvents();
        const QRect cells = grid.viewport()->geometry();
        // Three pixels left of the cells is inside the fixed column, three pixels right is inside
        // column 1, as the list isn't scrolled sideways.
        const QPoint at(cells.left() + (inFixedColumn ? -3 : 3),
                        cells.top() + rowsDown * rowHeight(grid) + 3);
        QWidget* under = grid.childAt(at);
        QVERIFY(under);
        // The click goes to the view that is really on top, in that view's own coordinates, as a
        // user's click would.
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&grid, at));
        QCOMPARE(grid.row(), row);
        QCOMPARE(grid.col(), col);
        // text() reads the current cell, so this shows that the click also changed which cell
        // later reads and writes use.
        QCOMPARE(grid.text(), grid.cellText(row, col));
    }

    // A row inserted among the fixed rows moves them down; the one that leaves them scrolls with
    // the rest, as tall as the others.
    void insertAmongFixedRows()
    {
        ListGrid grid;
        fillList(grid);
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The number of fixed rows stays at two: the new row becomes 0, the old title 1, and the
        // headings become row 2, the first that scrolls.
        grid.addItem(QStringLiteral("New title"), 0);
        QCoreApplication::processEvents();
        const QRect cells = grid.viewport()->geometry();
        const int height = rowHeight(grid);
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(-3, 3 - 2 * height)),
                 QStringLiteral("New title"));
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(-3, 3 - height)), Title);
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(3, 3)), QStringLiteral("H1"));
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(-3, 3)), QStringLiteral("H0"));
        // One row height further down the old row 2 must appear, so the former heading row has the
        // height of any other row.
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(3, 3 + height)), QStringLiteral("2:1"));
        QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(-3, 3 + height)), QStringLiteral("2:0"));
    }

    // One table, every cell in it once, the fixed cells where they are shown; the views that show
    // the fixed parts are no tables of their own.
    void cellsReadableOnce()
    {
        ListGrid grid;
        fillList(grid);
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), ListRows);
        QCOMPARE(table->tableInterface()->columnCount(), 7);
        // The title, the headings, the first row that scrolls and the last one: fixed and
        // scrolling cells, both in view and out of it.
        for (int row : {0, 1, 2, ListRows - 1}) {
            for (int col = 0; col < 7; ++col)
                QCOMPARE(table->tableInterface()->cellAt(row, col)->text(QAccessible::Name),
                         grid.cellText(row, col));
        }
        const QRect onScreen(grid.mapToGlobal(QPoint()), grid.size());
        // The list is scrolled to the bottom, yet the title must be reported at the grid's upper
        // left corner, just inside the frame, where it is seen.
        QAccessibleInterface* title = table->tableInterface()->cellAt(0, 0);
        QVERIFY(!title->state().invisible);
        QCOMPARE(title->rect().topLeft(),
                 grid.mapToGlobal(QPoint(grid.frameWidth(), grid.frameWidth())));
        QVERIFY(onScreen.contains(table->tableInterface()->cellAt(1, 2)->rect()));
        // The last row's cell in the fixed column has scrolled into view and must be reported
        // inside the grid.
        QVERIFY(onScreen.contains(table->tableInterface()->cellAt(ListRows - 1, 0)->rect()));
        QVERIFY(table->tableInterface()->cellAt(2, 0)->state().invisible); // scrolled away

        // The views are found by object names that begin with "fixed"; there are three of them.
        const QList<QAbstractItemView*> parts =
            grid.findChildren<QAbstractItemView*>(QRegularExpression(QStringLiteral("^fixed")));
        QCOMPARE(parts.size(), 3);
        for (QAbstractItemView* part : parts) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(part);
            QVERIFY(shown);
            // Without a table interface or children, and marked invisible, these views give a
            // screen reader no second copy of the cells.
            QVERIFY(!shown->tableInterface());
            QVERIFY(shown->role() != QAccessible::Table);
            QCOMPARE(shown->childCount(), 0);
            QVERIFY(shown->state().invisible);
        }
    }

    // A cell too narrow for its text shows as much of it as fits and cuts it at its edge: the
    // same pixels as the matching end of the text in a wide cell, no ellipsis.
    void narrowCellCutAtEdge_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("rightAligned");
        QTest::newRow("a right-aligned amount") << 1 << true;
        QTest::newRow("a cell of a fixed row") << 0 << false;
    }
    void narrowCellCutAtEdge()
    {
        QFETCH(int, row);
        QFETCH(bool, rightAligned);
        const QString text = QStringLiteral("$ 1242.00 and more");
        ListGrid grid;
        grid.setRows(3);
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        const int widths[] = {900, 700, 4000, 500};
        for (int col = 0; col < 4; ++col)
            grid.setColWidthTwips(col, widths[col]);
        // Both columns align right, but a fixed row keeps the default left alignment. This is why
        // the second data row compares the beginning of the text and not its end.
        grid.setColAlignment(1, Qt::AlignRight);
        grid.setColAlignment(2, Qt::AlignRight);
        grid.setRow(row);
        // The same text goes into a narrow and a wide cell of one row, so the wide one shows what
        // the narrow one's pixels should be.
        for (int col : {1, 2}) {
            grid.setCol(col);
            grid.setText(text);
        }
        grid.resize(500, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentIndex(grid.model()->index(2, 3)); // the focus frame elsewhere
        QCoreApplication::processEvents();

        // visualRect() answers in viewport coordinates, while the grabbed image covers the whole
        // grid, so the rectangles are shifted by the viewport's position.
        const QPoint toGrid = grid.viewport()->pos();
        const QRect narrow = grid.visualRect(grid.model()->index(row, 1)).translated(toGrid);
        const QRect wide = grid.visualRect(grid.model()->index(row, 2)).translated(toGrid);
        // Makes sure the comparison means something: the text must be too long for the narrow cell
        // and fit the wide one with room to spare.
        QVERIFY(grid.fontMetrics().horizontalAdvance(text) > narrow.width());
        QVERIFY(grid.fontMetrics().horizontalAdvance(text) < wide.width() - 10);
        const QImage shown = grid.grab().toImage();
        // Picks the part of the wide cell that matches. For a wide cell from 100 to 366 and a
        // narrow width of 47, right alignment starts at 366 + 1 - 47 = 320, so the last 47 pixels
        // are compared.
        const int from = rightAligned ? wide.right() + 1 - narrow.width() : wide.left();
        QCOMPARE(shown.copy(narrow),
                 shown.copy(QRect(from, wide.top(), narrow.width(), narrow.height())));
    }

    void currentCell()
    {
        ListGrid grid;
        grid.setRows(4);
        grid.setCols(3);
        // Inserted at index 1 with no fixed rows set by this test, then read back through the
        // current row and column.
        grid.addItem(QStringLiteral("a\tb\tc"), 1);
        grid.setRow(1);
        grid.setCol(2);
        QCOMPARE(grid.text(), QStringLiteral("c"));
        grid.setText(QStringLiteral("changed"));
        QCOMPARE(grid.cellText(1, 2), QStringLiteral("changed"));
        grid.setRow(99); // past the end: no text, nothing written
        QCOMPARE(grid.text(), QString());
        grid.setText(QStringLiteral("x"));
        // Four rows and the inserted one: writing at row 99 must not make the grid longer.
        QCOMPARE(grid.rows(), 5);
    }
};

// Widgets, key presses and grabs need a running application object, which the generated main()
// creates before it runs the tests.
QTEST_MAIN(TstListGrid)
#include "tst_listgrid.moc"
