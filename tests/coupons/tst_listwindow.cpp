/*
 * Opens the coupon lists and the history through the main window's menu actions and compares the
 * grid, row by row, with text written out by hand. The expected rows are tab-separated: the row
 * constants, group() and total() build them short, and cells() pads them to the width of the grid.
 * Most tests start the program on the same seven coupons, whose dates are chosen around one
 * Wednesday. The day has to be set before the program starts, and an answer has to be queued
 * before the action that raises a message.
 */
#include "frmlist.h"
#include "support_windows.h"

#include "testsupport.h"
#include "ui/activation.h"
#include "ui/dialogs.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// The weekdays matter, not just the dates: the week list runs up to Saturday, so from this day it
// still takes in the 15th but not the 16th.
const QDate Wednesday(2025, 3, 12);
const QDate Saturday(2025, 3, 15);

const QStringList ListItems{"mnuAllCoupons",      "mnuExpired",     "mnuExpiresThisMonth",
                            "mnuExpiresThisWeek", "mnuGroceryList", "mnuHistory"};

// Size and maker stay as coupon() sets them, which the expected rows show as "1 box" and "Maker".
// The value is passed as text, so that a test can store "0.4" and check that the list shows 0.40.
FixtureCoupon row(const char* category, const char* item, QDate expDate, const char* value,
                  qint64 quantity = 1, bool print = false)
{
    FixtureCoupon made = coupon(QString::fromLatin1(category), QString::fromLatin1(item), expDate,
                                QString::fromLatin1(value), print);
    made.quantity = quantity;
    return made;
}

// Stored out of order: the list visits them by category, item, maker and date.
QList<FixtureCoupon> fixture()
{
    FixtureCoupon peas = row("Frozen Foods", "Peas", QDate(2025, 1, 10), "0.4");
    peas.noExpire = true; // never expires, yet dated in the past
    // Only Tea and Beans have the print flag set, and these two make up the expected grocery list.
    // The other dates each sit on one side of a limit: Chips one day past the week, Milk in the
    // right month of the wrong year.
    return {
        row("Snacks", "Pretzels", Saturday, "1"),
        row("Beverages", "Tea", Wednesday, "0.75", 3, true), // expires today
        peas,
        row("Canned Goods", "Beans", QDate(2025, 4, 2), "1", 1, true),
        row("Snacks", "Chips", QDate(2025, 3, 16), "1233.5"),     // the Sunday after
        row("Dairy Products", "Milk", QDate(2024, 3, 5), "0.25"), // this month of last year
        row("Beverages", "Cola", QDate(2025, 3, 22), "0.5", 2),
    };
}

// A row as the grid holds it: seven cells.
QString cells(const QString& compact)
{
    // Missing cells at the end become empty ones: "Snacks" turns into "Snacks" and six tabs, and
    // an empty string into six tabs, which is a blank row. Cells beyond the seventh would be
    // dropped without notice.
    QStringList parts = compact.split(QLatin1Char('\t'));
    parts.resize(7);
    return parts.join(QLatin1Char('\t'));
}

// The category stands twice, above the coupons and again just before the subtotal, so a group with
// n coupons takes n + 4 rows. The closing row holds a single space in its first cell and therefore
// differs from the empty rows below the list.
QStringList group(const char* category, const QStringList& coupons, const char* sum)
{
    QStringList rows{QString::fromLatin1(category)};
    // The leading tab leaves the category cell of a coupon row empty.
    for (const QString& coupon : coupons)
        rows << QStringLiteral("\t") + coupon;
    rows << QString::fromLatin1(category) << QStringLiteral("Sub Total\t\t\t\t\t%1").arg(sum)
         << QStringLiteral(" ");
    return rows;
}

QString total(const char* sum)
{
    return QStringLiteral("Grand Total\t\t\t\t\t%1").arg(sum);
}

// What the user sees at a point of the grid: the cell of the view that lies on top there.
QString shownAt(ListGrid* grid, QPoint point)
{
    // childAt() gives the topmost widget, so where one view covers another, the text comes from
    // the covering one. The point must then be mapped into that view's own viewport, because
    // indexAt() counts from there.
    QWidget* under = grid->childAt(point);
    auto* view = under ? qobject_cast<QAbstractItemView*>(under->parentWidget()) : nullptr;
    // A child whose parent is a view need not be its cell area, so a hit on anything but the
    // viewport is reported as no cell.
    if (!view || view->viewport() != under)
        return QStringLiteral("(no cell)");
    return view->indexAt(under->mapFrom(grid, point)).data().toString();
}

// These rows start at the quantity, since group() adds the empty category cell. Values have two
// decimals whatever form the fixture stored, and Peas shows a text in place of its date.
const QString Cola = "2\t1 box\tCola\tMaker\t0.50\t3/22/2025";
const QString Tea = "3\t1 box\tTea\tMaker\t0.75\t3/12/2025";
const QString Beans = "1\t1 box\tBeans\tMaker\t1.00\t4/2/2025";
const QString Milk = "1\t1 box\tMilk\tMaker\t0.25\t3/5/2024";
const QString Peas = "1\t1 box\tPeas\tMaker\t0.40\tNo Exp Date";
const QString Chips = "1\t1 box\tChips\tMaker\t1233.50\t3/16/2025";
const QString Pretzels = "1\t1 box\tPretzels\tMaker\t1.00\t3/15/2025";

} // namespace

class TestListWindow : public QObject {
    Q_OBJECT

private:
    // Opens the list of the menu item on the fixture as the user does, on the given day.
    static FrmList* openList(ProgramFixture& f, const QString& item)
    {
        // The result is null if no list window opened, so callers check it before use.
        f.main()->findChild<QAction*>(item)->trigger();
        return f.program().listWindow();
    }

    // Rows 0 and 1 are the title and the headings. The counter is the index of the last filled row
    // and is itself included.
    static QStringList listRows(FrmList* list)
    {
        QStringList rows;
        for (int r = 2; r <= list->MyCounter; ++r)
            rows << list->grid()->rowText(r);
        return rows;
    }

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    void init() { startWindowTest(Wednesday); }
    void cleanup() { endWindowTest(); }

    void couponLists_data();
    void couponLists();
    void layoutAndCancel();
    void historyRows_data();
    void historyRows();
    void unreadableRows();
    void sumTooLarge();
    void fixedRowsStay();
};

void TestListWindow::couponLists_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");

    // Beverages shows that the quantity does not multiply the value: 0.50 + 0.75 gives 1.25, where
    // two Colas and three Teas would give 3.25.
    QTest::newRow("all coupons: groups, each sum afresh, the face value once")
        << Wednesday << "mnuAllCoupons"
        << "All Coupons"
        << group("Beverages", {Cola, Tea}, "1.25") + group("Canned Goods", {Beans}, "1.00") +
               group("Dairy Products", {Milk}, "0.25") + group("Frozen Foods", {Peas}, "0.40") +
               group("Snacks", {Chips, Pretzels}, "1234.50") + QStringList{total("1237.40")};
    QTest::newRow("expired: not today, last year's, the never-expiring one by its date")
        << Wednesday << "mnuExpired"
        << "Expired Coupons"
        << group("Dairy Products", {Milk}, "0.25") + group("Frozen Foods", {Peas}, "0.40") +
               QStringList{total("0.65")};
    // Milk is dated March 2024 and still belongs here, while Peas (January) and Beans (April) stay
    // out.
    QTest::newRow("this month of any year")
        << Wednesday << "mnuExpiresThisMonth"
        << "Expire this MONTH"
        << group("Beverages", {Cola, Tea}, "1.25") + group("Dairy Products", {Milk}, "0.25") +
               group("Snacks", {Chips, Pretzels}, "1234.50") + QStringList{total("1236.00")};
    QTest::newRow("this week: up to Saturday, the expired ones too")
        << Wednesday << "mnuExpiresThisWeek"
        << "Expire this WEEK"
        << group("Beverages", {Tea}, "0.75") + group("Dairy Products", {Milk}, "0.25") +
               group("Frozen Foods", {Peas}, "0.40") + group("Snacks", {Pretzels}, "1.00") +
               QStringList{total("2.40")};
    // The rows equal those of Wednesday: Pretzels expires on this very day and is kept, Chips
    // expires on the next and is not.
    QTest::newRow("this week on a Saturday: today and before, not tomorrow")
        << Saturday << "mnuExpiresThisWeek"
        << "Expire this WEEK"
        << group("Beverages", {Tea}, "0.75") + group("Dairy Products", {Milk}, "0.25") +
               group("Frozen Foods", {Peas}, "0.40") + group("Snacks", {Pretzels}, "1.00") +
               QStringList{total("2.40")};
    QTest::newRow("grocery list") << Wednesday << "mnuGroceryList"
                                  << "Grocery List"
                                  << group("Beverages", {Tea}, "0.75") +
                                         group("Canned Goods", {Beans}, "1.00") +
                                         QStringList{total("1.75")};
    // This day lies before the earliest coupon, Milk of March 2024, so nothing has expired. The
    // grand total is still written, as 0.00.
    QTest::newRow("empty list") << QDate(2024, 1, 1) << "mnuExpired"
                                << "Expired Coupons" << QStringList{total("0.00")};
}

void TestListWindow::couponLists()
{
    QFETCH(QDate, today);
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    // init() has already set Wednesday. Setting the day again here, before the program starts,
    // lets each data row choose its own.
    startWindowTest(today);
    ProgramFixture f;
    QVERIFY(f.start(fixture()));
    FrmList* list = openList(f, item);
    QVERIFY(list && list->isVisible());
    QVERIFY(Dialogs::shown().isEmpty());

    ListGrid* grid = list->grid();
    QCOMPARE(grid->cellText(0, 0), title);
    QCOMPARE(grid->rowText(1),
             QStringLiteral("Category\tQty\tSize\tItem\tMaker\tValue $\tExpires"));
    QStringList expected;
    for (const QString& r : rows)
        expected << cells(r);
    QCOMPARE(listRows(list), expected);
    // The counter ends on the grand-total row; the design's 23 empty rows stay below it.
    QCOMPARE(list->MyCounter, 1 + int(rows.size()));
    // For all seven coupons the five groups take 27 rows and the total one, 28 in all. The counter
    // is then 29 and the grid has 53 rows, which leaves rows 30 to 52 empty.
    QCOMPARE(grid->rows(), 25 + int(rows.size()));
    for (int r = list->MyCounter + 1; r < grid->rows(); ++r)
        QCOMPARE(grid->rowText(r), cells(QString()));
}

void TestListWindow::layoutAndCancel()
{
    ProgramFixture f;
    QVERIFY(f.start(fixture()));
    f.clickPicture(1); // Beverages: Cola is shown
    // Taken before the list opens, to be compared after it has closed.
    const QList<QVariantMap> before = f.coupons();
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    QVERIFY(!f.main()->isVisible());
    QCOMPARE(list->objectName(), QStringLiteral("frmList"));
    QCOMPARE(list->pos(), QPoint(twipsToPixelsX(30), twipsToPixelsY(45)));
    QCOMPARE(list->size(), QSize(twipsToPixelsX(9480), twipsToPixelsY(6240)));
    QVERIFY(list->windowFlags() & Qt::FramelessWindowHint);

    ListGrid* grid = list->grid();
    QCOMPARE(grid->objectName(), QStringLiteral("Grid1"));
    QCOMPARE(grid->geometry(), twipsRect(0, 0, 9495, 6255));
    QCOMPARE(grid->cols(), 7);
    QCOMPARE(grid->fixedRows(), 2);
    QCOMPARE(grid->fixedCols(), 1);
    // Widths are in twips and pass through the same conversion as the window's, so the check does
    // not depend on the screen's resolution.
    const int widths[] = {1600, 350, 1200, 2000, 2100, 600, 1400};
    for (int col = 0; col < 7; ++col)
        QCOMPARE(grid->columnWidth(col), twipsToPixelsX(widths[col]));
    // Row 3 is the first coupon row, below the title, the headings and the category. The bit test
    // leaves the vertical alignment open.
    QVERIFY(grid->cellAlignment(3, 5) & Qt::AlignRight);
    QVERIFY(grid->cellAlignment(3, 6) & Qt::AlignRight);
    QVERIFY(grid->cellAlignment(3, 4) & Qt::AlignLeft);
    QCOMPARE(grid->font().family(), substituteFamily("Arial Narrow"));
    QVERIFY(grid->font().bold());

    auto* print = list->findChild<QPushButton*>("cmdPrintList");
    auto* close = list->findChild<QPushButton*>("cmdClose");
    QVERIFY(print && close);
    QCOMPARE(print->text(), QStringLiteral("Print List"));
    QCOMPARE(close->text(), QStringLiteral("Cancel"));
    QCOMPARE(print->geometry(), twipsRect(4680, 5400, 3855, 375));
    QCOMPARE(close->geometry(), twipsRect(240, 5400, 3855, 375));
    QCOMPARE(close->font().pointSizeF(), 9.6);

    // Screen readers read the cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->cellAt(3, 3)->text(QAccessible::Name),
             QStringLiteral("Cola"));

    // Esc is not "Cancel".
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(list->isVisible() && !f.main()->isVisible());

    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!list->isVisible());
    // Cancel must also make the program let go of the window, not just hide it, because the next
    // menu action is expected to give a different one.
    QVERIFY(!f.program().listWindow());
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.caption("lblItem"), QStringLiteral("Cola"));
    QCOMPARE(f.main()->pos(), QPoint(0, 0));
    QCOMPARE(f.coupons(), before); // the window wrote nothing

    // The next opening starts from the design grid: the history's widths on the opening's.
    FrmList* history = openList(f, "mnuHistory");
    QVERIFY(history && history != list);
    // In the coupon list these two columns were 350 and 1400 twips wide. The narrow widths belong
    // to the history, while the right alignment of column 6 is the same in both.
    QCOMPARE(history->grid()->columnWidth(1), twipsToPixelsX(25));
    QCOMPARE(history->grid()->columnWidth(6), twipsToPixelsX(35));
    QVERIFY(history->grid()->cellAlignment(3, 6) & Qt::AlignRight);
    QVERIFY(history->grid()->cellAlignment(3, 2) & Qt::AlignRight);
    QVERIFY(history->grid()->cellAlignment(3, 1) & Qt::AlignLeft);
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestListWindow::historyRows_data()
{
    QTest::addColumn<int>("years");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    // The years stand on every second row from row 4, so the 25th is in row 4 + 2 * 24 = 52 and
    // the grid has to grow. Three years end in row 8.
    QTest::newRow("25, more than the design grid holds") << 25;
}

void TestListWindow::historyRows()
{
    QFETCH(int, years);
    // Stored out of order: the history shows the years as the table holds them.
    QList<FixtureHistory> history;
    // The years run 2100, 2001, 2098, 2003 and so on, so sorting either way would change the
    // order. Used and discarded counts differ from the second year on, which would reveal swapped
    // columns.
    for (int k = 0; k < years; ++k) {
        FixtureHistory year;
        year.year = QString::number(k % 2 ? 2000 + k : 2100 - k);
        year.used = k;
        year.usedValue = QStringLiteral("%1.5").arg(k);
        year.discarded = 10 * k;
        year.discardedValue = QStringLiteral("1234.5");
        history << year;
    }
    ProgramFixture f;
    QVERIFY(f.start(fixture(), history));
    FrmList* list = openList(f, "mnuHistory");
    QVERIFY(list);
    ListGrid* grid = list->grid();
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("Coupon History"));
    QCOMPARE(grid->rowText(1), QStringLiteral("Year\t \tDiscarded\tDiscarded $\tUsed\tUsed $\t "));
    // The counter ends on the last year's row: 8 for three years. With no years it stays at 2.
    QCOMPARE(list->MyCounter, years ? 2 * years + 2 : 2);

    QStringList expected{cells(QString()), cells(QString())}; // rows 2 and 3
    for (int k = 0; k < years; ++k) {
        if (k > 0)
            expected << cells(QString());
        expected << cells(QStringLiteral("%1\t  \t%2\t1234.50\t%3\t%4.50")
                              .arg(history.at(k).year)
                              .arg(10 * k)
                              .arg(k)
                              .arg(k));
    }
    QStringList shown;
    // The range comes from the expected rows and not from the counter, since with no years both
    // empty rows, 2 and 3, are compared while the counter is 2.
    for (int r = 2; r < 2 + expected.size(); ++r)
        shown << grid->rowText(r);
    QCOMPARE(shown, expected);
    QVERIFY(grid->rows() >= list->MyCounter + 1);
    QVERIFY(Dialogs::shown().isEmpty());
}

// A row another tool wrote in a form the program does not read is listed without that value,
// and the user is told once.
void TestListWindow::unreadableRows()
{
    ProgramFixture f;
    QVERIFY(f.start(fixture(), {},
                    {"UPDATE Coupons SET Value = 'a dollar' WHERE Item IN ('Cola', 'Tea')",
                     "UPDATE Coupons SET ExpDate = 'soon' WHERE Item = 'Chips'"}));
    // The message comes up while the list is opening, so its answer has to be waiting by then.
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    QCOMPARE(Dialogs::shown().size(), 1);
    const QString told = Dialogs::shown().first().message.prompt;
    // Two unreadable values and one unreadable date make the three rows, reported in one message.
    QVERIFY2(told.contains("Value") && told.contains("3 rows"), qPrintable(told));
    const QStringList rows = listRows(list);
    QCOMPARE(rows.at(1), cells("\t2\t1 box\tCola\tMaker\t\t3/22/2025"));
    // Neither Beverages value could be read, so the group adds up to 0.00 rather than to an empty
    // cell.
    QCOMPARE(rows.at(4), cells("Sub Total\t\t\t\t\t0.00"));
    QVERIFY(rows.contains(cells("\t1\t1 box\tChips\tMaker\t1233.50\t")));
    // Chips lost its date but its value still counts. Only Cola and Tea are missing: 1237.40 -
    // 1.25 = 1236.15.
    QCOMPARE(rows.constLast(), cells(total("1236.15")));
}

// Amounts another tool wrote whose sum leaves the range of an amount: no wrapped sum is shown.
void TestListWindow::sumTooLarge()
{
    ProgramFixture f;
    QVERIFY(f.start({row("Snacks", "Chips", Wednesday, "900000000000000"),
                     row("Snacks", "Pretzels", Wednesday, "900000000000000")}));
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    FrmList* list = openList(f, "mnuAllCoupons");
    QVERIFY(list);
    // The subtotal and the grand total are both too large here, yet the user gets a single
    // message.
    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY(Dialogs::shown().first().message.prompt.contains("too large"));
    const QStringList rows = listRows(list);
    // The label stays and the value cell is left empty, which cells() produces by padding.
    QCOMPARE(rows.at(4), cells("Sub Total"));
    QCOMPARE(rows.constLast(), cells("Grand Total"));
}

// A list longer than the window, scrolled by the keys to its grand total: the title and the
// headings stay above the columns they name, the category column left of the rows; a sum too wide
// for its cell is cut at the cell's edge, not shortened.
void TestListWindow::fixedRowsStay()
{
    QList<FixtureCoupon> coupons = fixture();
    // The pointer from qPrintable() lives until the end of this statement, long enough because
    // row() turns it into a QString at once.
    for (int i = 0; i < 40; ++i)
        coupons << row("Staples", qPrintable(QStringLiteral("Rice %1").arg(i)), Wednesday,
                       "123456.78");
    ProgramFixture f;
    QVERIFY(f.start(coupons));
    FrmList* list = openList(f, "mnuAllCoupons");
    // Clicks and cell positions mean something only once the window is on the screen.
    QVERIFY(list && QTest::qWaitForWindowExposed(list));
    ListGrid* grid = list->grid();
    // The scrolling cells' area in the grid's own coordinates. The fixed rows lie above it and the
    // fixed column to its left, so the points checked below step outside it on purpose.
    const QRect cells = grid->viewport()->geometry();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End goes to the last row of the grid, which is one of the empty ones. One Up for each
    // row below the counter brings the current cell to the grand total.
    for (int r = grid->rows() - 1; r > list->MyCounter; --r)
        QTest::keyClick(grid, Qt::Key_Up);
    QCoreApplication::processEvents();
    // An unscrolled grid would show its title and headings in any case, so the test first proves
    // that it has moved.
    QVERIFY(grid->verticalScrollBar()->value() > 40);

    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // Three pixels left of the scrolling cells is the category column, and two row heights up,
    // less three pixels, is inside the title row.
    QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(-3, 3 - 2 * rowHeight)),
             QStringLiteral("All Coupons"));
    // visualRect() counts from the viewport, while shownAt() takes points of the grid, hence the
    // shift.
    const QRect sum =
        grid->visualRect(grid->model()->index(list->MyCounter, 5)).translated(cells.topLeft());
    QCOMPARE(shownAt(grid, QPoint(sum.center().x(), cells.top() - rowHeight + 3)),
             QStringLiteral("Value $"));
    QCOMPARE(shownAt(grid, QPoint(cells.left() - 3, sum.center().y())),
             QStringLiteral("Grand Total"));
    const QString total = shownAt(grid, sum.center());
    // Forty times 123456.78 is 4938271.20, and the fixture's 1237.40 brings it to this sum.
    QCOMPARE(total, QStringLiteral("4939508.60"));

    // The cell's data is the full text even when it is drawn cut, so the cut is checked
    // indirectly: the text is wider than the cell, and no view, the inner ones included, may
    // shorten it with dots.
    QVERIFY(grid->fontMetrics().horizontalAdvance(total) > sum.width());
    QCOMPARE(grid->textElideMode(), Qt::ElideNone);
    for (QAbstractItemView* part : grid->findChildren<QAbstractItemView*>())
        QCOMPARE(part->textElideMode(), Qt::ElideNone);
    QVERIFY(Dialogs::shown().isEmpty());
}

// The test class is declared in a source file, so the moc output has to be included after it for
// its slots to be found.
QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
