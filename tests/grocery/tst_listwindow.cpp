// The shopping list as the user meets it: View List and its window, and Print List.
#include "core/dates.h"
#include "frmform1.h"
#include "frmlist.h"
#include "grocery/support_grocery.h"
#include "groceryprogram.h"
#include "shoppinglist.h"
#include "testsupport.h"
#include "ui/activation.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

// Opening of the failure box; printerFailures() adds a blank line and the printer's own reason to
// get the whole text it compares.
const QString NotPrinted = QStringLiteral("The shopping list was not printed.");

QPushButton* button(QWidget* w, const char* name)
{
    return control<QPushButton>(w, QString::fromLatin1(name));
}
QLineEdit* box(FrmForm1* w, const char* name)
{
    return control<QLineEdit>(w, QString::fromLatin1(name));
}
QCheckBox* check(FrmForm1* w, const char* name)
{
    return control<QCheckBox>(w, QString::fromLatin1(name));
}
QString caption(FrmForm1* w, const char* name)
{
    return control<QLabel>(w, QString::fromLatin1(name))->text();
}

// A row of the grid's eight cells, as ListGrid::rowText() gives it.
QString cells(QStringList parts)
{
    // Rows are compared as one text, so short rows are padded: eight cells always give seven tabs.
    // A list of more than eight parts is not cut and would simply fail to match.
    while (parts.size() < 8)
        parts << QString();
    return parts.join(QLatin1Char('\t'));
}
QString cells(const QString& first)
{
    // The list type is named outright so that the call goes to the padding overload and not back
    // to this one.
    return cells(QStringList{first});
}
QString total(const QString& label, const char* shown)
{
    // The label stands in the first cell and the amount in the seventh, under "Cost $": total("Sub
    // Total =", "6.50") is the label, six tabs, "$ 6.50" and a last tab.
    return cells({label, "", "", "", "", "", QStringLiteral("$ ") + QString::fromLatin1(shown)});
}

// The list of sampleItems() at a rate of 0.06 as the grid shows it.
QStringList sampleList()
{
    // Fourteen rows. The costs add up to 1234.50 + 6.50 + 5.97 = 1246.97; only the 5.97 is taxed,
    // 0.3582, so the total is 1247.3282, shown as 1247.33. The spacer rows are not empty: one
    // space between categories, two after the last, and two spaces in the coupon cell of an item
    // without one. Exact comparison depends on these.
    return {cells(QStringLiteral("Beverages")),
            cells({"", "1", "12 oz", "Coffee", "Roastwell", "1234.50", "1234.50", "Coupon"}),
            total(QStringLiteral("Sub Total ="), "1234.50"),
            cells(QStringLiteral(" ")),
            cells(QStringLiteral("Dairy Products")),
            cells({"", "2", "1 gal", "Milk", "Meadow", "3.25", "6.50", "  "}),
            total(QStringLiteral("Sub Total ="), "6.50"),
            cells(QStringLiteral(" ")),
            cells(QStringLiteral("Snacks")),
            cells({"", "3", "16 oz", "Pretzels", "Crunchco", "1.99", "5.97", "Coupon"}),
            total(QStringLiteral("Sub Total ="), "5.97"),
            cells(QStringLiteral("  ")),
            total(QStringLiteral("Tax at 0.06 ="), "0.36"),
            total(QStringLiteral("Grand Total ="), "1247.33")};
}

QStringList gridRows(ListGrid* grid, int from, int count)
{
    // Takes the rows from top to bottom without checking the range, so the caller keeps from +
    // count within grid->rows().
    QStringList rows;
    for (int row = from; row < from + count; ++row)
        rows << grid->rowText(row);
    return rows;
}

// What the user sees at a point of the grid: the cell of the view that lies on top there.
QString shownAt(ListGrid* grid, QPoint point)
{
    // childAt() takes the uppermost child at the point. A view paints its cells on its viewport,
    // so the view itself is the parent of what is found; anything else there, such as a header or
    // a scroll bar, gives "(no cell)", which makes a failed comparison readable.
    QWidget* under = grid->childAt(point);
    auto* view = under ? qobject_cast<QAbstractItemView*>(under->parentWidget()) : nullptr;
    if (!view || view->viewport() != under)
        return QStringLiteral("(no cell)");
    // indexAt() wants the viewport's own coordinates, while the point is given in the grid's.
    return view->indexAt(under->mapFrom(grid, point)).data().toString();
}

bool emptyFrom(ListGrid* grid, int row)
{
    // Seven tabs are eight empty cells, so a spacer row holding a blank does not pass as empty. A
    // start at or past the last row gives true, which is why viewList() checks the number of rows
    // as well.
    for (; row < grid->rows(); ++row) {
        if (grid->rowText(row) != QStringLiteral("\t\t\t\t\t\t\t"))
            return false;
    }
    return true;
}

// Prints into the test's recorder, and fails where a printer can: at the start, on the way (a
// new sheet) or at the end of the document. Notes how the window stood when printing began.
class TestPrinter : public LinePrinter {
public:
    // AtStart fails in begin(), at the first text or empty line; OnTheWay fails in newPage(), so
    // it shows only if the printout needs a second sheet; AtEnd fails in endDoc(), when all lines
    // are already recorded.
    enum class Fail { Never, AtStart, OnTheWay, AtEnd };
    TestPrinter(RecordingPrinter& into, Fail fail, std::function<void()> started)
        : m_into(into), m_fail(fail), m_started(std::move(started))
    {
    }
    void setFont(const QString& family, qreal pointSize, bool bold) override
    {
        // Choosing a font does not count as the start of printing: neither the callback nor the
        // failure at the start is set off here.
        m_into.setFont(family, pointSize, bold);
    }
    Status printAt(int column, const QString& text) override
    {
        // begin() goes first, so that with AtStart no text reaches the recorder.
        if (Status begun = begin(); !begun)
            return begun;
        return m_into.printAt(column, text);
    }
    Status endLine() override { return m_into.endLine(); }
    Status emptyLine() override
    {
        if (Status begun = begin(); !begun)
            return begun;
        return m_into.emptyLine();
    }
    Status newPage() override
    {
        // The failure is returned before the recorder hears of the new sheet.
        if (m_fail == Fail::OnTheWay)
            return Status::failure(QStringLiteral("The printer could not start a new page."));
        return m_into.newPage();
    }
    Status endDoc() override
    {
        // The recorder's endDoc() is skipped, so ended() stays false; printerFailures() takes that
        // as the sign that nothing was released.
        if (m_fail == Fail::AtEnd)
            return Status::failure(QStringLiteral("The printer could not finish the document."));
        return m_into.endDoc();
    }

private:
    Status begin()
    {
        // Runs the callback once, ahead of the first text or empty line, while the window is still
        // in the midst of printing. With AtStart the callback still runs, and the failure comes
        // again on every later call, not just the first.
        if (!m_begun && m_started)
            m_started();
        m_begun = true;
        if (m_fail == Fail::AtStart)
            return Status::failure(QStringLiteral("No printer is set up. Nothing was printed."));
        return Status::success();
    }
    // Held by reference because the test reads the recorder after the printer is gone; the
    // recorder must outlive the printer.
    RecordingPrinter& m_into;
    Fail m_fail;
    // May be null, as most tests here have no use for it; begin() checks before calling.
    std::function<void()> m_started;
    bool m_begun = false;
};

// View List, then Print List on the recorder, with that many boxes answered: the prompts shown.
QStringList viewAndPrint(FrmForm1* w, RecordingPrinter& recorder, int boxes)
{
    // The window gets a maker of printers, not a printer, and what it makes writes to the caller's
    // recorder. The recorder is captured by reference, so nothing may be printed through this
    // window once the recorder is gone.
    w->setPrinter([&recorder]() -> std::unique_ptr<LinePrinter> {
        return std::make_unique<TestPrinter>(recorder, TestPrinter::Fail::Never, nullptr);
    });
    // The answers must be set before the clicks, since the boxes come up while click() is still
    // running.
    answerOk(boxes);
    button(w, "cmdCreateList")->click();
    button(w, "cmdPrintList")->click();
    // Both clicks' prompts come back together, after any that were shown earlier; a test with
    // boxes at the start clears those first, as listsWithoutReadableValues() does.
    return shownPrompts();
}

} // namespace

// Lets the enum travel through a column of test data, by addColumn() and QFETCH. The macro has to
// stand outside any namespace and ahead of those uses.
Q_DECLARE_METATYPE(TestPrinter::Fail)

class TestListWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWindowTests(); }
    void init() { startWindowCase(); }
    void cleanup()
    {
        // printList() fixes the clock. A failed check returns from the test at once, so the clock
        // is released here, where it happens after a failure too, and the next test does not run
        // at that moment.
        Clock::reset();
        endWindowCase();
    }

    void viewList();
    void viewListAgainAndAfterClose();
    void walkStoresTheShownItemAndDrawsOnce();
    void printList();
    void printerFailures_data();
    void printerFailures();
    void unreadableItem();
    void listsWithoutReadableValues_data();
    void listsWithoutReadableValues();
    void controlCharactersInItem_data();
    void controlCharactersInItem();
    void headingsStay();
};

void TestListWindow::viewList()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    FrmList* list = w->frmList();
    // The list window exists from the start and is merely hidden, so the pointer can be taken
    // before the click.
    QVERIFY(!list->isVisible());
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    button(w, "cmdCreateList")->click();

    QVERIFY(list->isVisible());
    QVERIFY(list->windowState() & Qt::WindowMaximized);
    QCOMPARE(Activation::instance().activeWindow(), list);
    ListGrid* grid = list->grid();
    QCOMPARE(gridRows(grid, 0, 1), QStringList{cells({"Category", "Qty", "Size", "Item", "Maker",
                                                      "Unit $", "Cost $", "Coupon"})});
    QCOMPARE(gridRows(grid, 1, 14), sampleList());
    // The empty grid has 33 rows and the list's fourteen are added to them: the heading in row 0,
    // the list in rows 1 to 14, and 32 empty rows from row 15 on.
    QCOMPARE(grid->rows(), 33 + 14);
    QVERIFY(emptyFrom(grid, 15));
    // As the grid's model hands it to the view and to screen readers.
    auto alignment = [grid](int row, int col) {
        // The role's value may be held as the flag type or as a plain number, and both are brought
        // to an int here so that single flags can be tested.
        const QVariant data = grid->model()->index(row, col).data(Qt::TextAlignmentRole);
        return data.metaType() == QMetaType::fromType<Qt::Alignment>()
                   ? int(data.value<Qt::Alignment>())
                   : data.toInt();
    };
    // Row 2 is the Coffee line, below the heading and "Beverages": its cost stands right, its
    // maker left.
    QVERIFY(alignment(2, 6) & Qt::AlignRight);
    QVERIFY(alignment(2, 4) & Qt::AlignLeft);

    // The master list is back on its item, its price and labels shown afresh, its flags down.
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QCOMPARE(box(w, "txtPrice")->text(), QStringLiteral("1234.50"));
    QCOMPARE(caption(w, "lblPreTax"), QStringLiteral("1234.50"));
    QVERIFY(!w->listFlag() && !w->addFlag());
    // Painting must be on again after the walk through the records, or the window would no longer
    // show its changes.
    QVERIFY(w->updatesEnabled());
    QCOMPARE(shownPrompts(), QStringList());

    // The window as it was designed: no border, the narrow Qty column as narrow as designed,
    // the Close button over the grid.
    QVERIFY(list->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(grid->columnWidth(1), twipsToPixelsX(350));
    QCOMPARE(grid->columnWidth(4), twipsToPixelsX(2100));
    QCOMPARE(grid->geometry(), twipsRect(0, 0, 9495, 7095));
    QPushButton* close = list->closeButton();
    QCOMPARE(close->geometry(), twipsRect(480, 6240, 3855, 375));
    // Among siblings the later child lies on top, so this order is what puts the button over the
    // grid and lets it take the mouse.
    QVERIFY(list->children().indexOf(close) > list->children().indexOf(grid));
    // A button without an accessible name of its own goes by its text, so either may say "Close".
    QCOMPARE(close->accessibleName().isEmpty() ? close->text() : close->accessibleName(),
             QStringLiteral("Close"));
}

void TestListWindow::viewListAgainAndAfterClose()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    button(w, "cmdCreateList")->click();
    FrmList* list = w->frmList();

    // Back on the master list with the list still open: the new list goes above the old one.
    Activation::instance().showAndActivate(w);
    QVERIFY(list->isVisible());
    button(w, "cmdCreateList")->click();
    ListGrid* grid = list->grid();
    // The new list fills rows 1 to 14 and pushes the old one down to rows 15 to 28, which leaves
    // row 29 as the first empty one.
    QCOMPARE(gridRows(grid, 1, 14), sampleList());
    QCOMPARE(gridRows(grid, 15, 14), sampleList());
    QVERIFY(emptyFrom(grid, 29));

    // Close empties the window, hides it and gives the master list the activation, which
    // unlocks it on the same item.
    QTest::mouseClick(list->closeButton(), Qt::LeftButton);
    QVERIFY(!list->isVisible());
    QCOMPARE(Activation::instance().activeWindow(), w);
    // Back to the 33 rows of an empty grid, with even the heading row cleared, so the check for
    // emptiness starts at row 0.
    QCOMPARE(list->grid()->rows(), 33);
    QVERIFY(emptyFrom(list->grid(), 0));
    QCOMPARE(list->grid()->columnWidth(1), twipsToPixelsX(350));
    QVERIFY(allUnlocked(w));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));

    // After Close the next list stands alone: fourteen rows and nothing of the earlier ones below.
    button(w, "cmdCreateList")->click();
    QCOMPARE(gridRows(list->grid(), 1, 14), sampleList());
    QVERIFY(emptyFrom(list->grid(), 15));
    QCOMPARE(shownPrompts(), QStringList());
}

void TestListWindow::walkStoresTheShownItemAndDrawsOnce()
{
    QList<ItemRow> items = sampleItems();
    items << ItemRow{QStringLiteral("Beverages"),
                     QStringLiteral("Cocoa"),
                     QStringLiteral("Hillfarm"),
                     QStringLiteral("8 oz"),
                     QStringLiteral("3.1"),
                     false,
                     false,
                     false,
                     1};
    // Neighbouring items differ in name and price, so a record shown in passing would change both
    // boxes; textChanged comes only when a text really changes. None of these items is on the
    // list.
    for (int i = 0; i < 40; ++i)
        items << ItemRow{QStringLiteral("Staples"),
                         QStringLiteral("Rice %1").arg(i, 2, 10, QLatin1Char('0')),
                         QString(),
                         QString(),
                         QStringLiteral("1.%1").arg(i),
                         false,
                         false,
                         false,
                         1};
    MasterListRun run(items);
    FrmForm1* w = run.window();
    // On "Cocoa", not on the list: a tick just given counts in the list.
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Cocoa"));
    QVERIFY(!check(w, "chkPrintList")->isChecked());
    check(w, "chkPrintList")->click();
    // The spies start after the tick and right before the click, so they count only what making
    // the list does to the boxes.
    QSignalSpy priceShown(box(w, "txtPrice"), &QLineEdit::textChanged);
    QSignalSpy itemShown(box(w, "txtItem"), &QLineEdit::textChanged);
    button(w, "cmdCreateList")->click();

    const QStringList rows = gridRows(w->frmList()->grid(), 1, 3);
    // Row 0 of these three is the category; Cocoa comes next, ahead of Coffee. Its stored price
    // 3.1 is shown as 3.10.
    QCOMPARE(rows.at(1), cells({"", "1", "8 oz", "Cocoa", "Hillfarm", "3.10", "3.10", "  "}));
    // Cocoa was appended after the five sample items, so it is at index 5; the tick has to be in
    // the stored record, not just in the window.
    QVERIFY(run.items().at(5).print);
    // The forty-five records passed are not shown one by one: the item box keeps its item, the
    // price box is written as the walk returns and once more in its pattern.
    QCOMPARE(itemShown.count(), 0);
    QVERIFY2(priceShown.count() <= 2, qPrintable(QString::number(priceShown.count())));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Cocoa"));
    QCOMPARE(box(w, "txtPrice")->text(), QStringLiteral("3.10"));
    QCOMPARE(shownPrompts(), QStringList());
}

void TestListWindow::printList()
{
    // A fixed time lets the date in the printout's heading be compared as text.
    const QDateTime moment(QDate(2024, 6, 5), QTime(14, 30, 15));
    Clock::setFixed(moment);
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    RecordingPrinter recorder;
    bool lockedWhilePrinting = false;
    w->setPrinter([&]() -> std::unique_ptr<LinePrinter> {
        // The callback looks at the window while the printout is being made. After click() returns
        // the locks and flags are already undone, so they can't be checked then.
        return std::make_unique<TestPrinter>(recorder, TestPrinter::Fail::Never, [&] {
            lockedWhilePrinting =
                allLockedPicturesInView(w) && w->listFlag() && w->mnuFlag() && w->addFlag();
        });
    });
    // The edit is left unsaved in its box; printing has to store it before it reads the items.
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    button(w, "cmdPrintList")->click();

    QVERIFY(lockedWhilePrinting);
    QVERIFY(recorder.ended());
    const QStringList lines = recorder.lines();
    QVERIFY2(lines.constFirst().startsWith(QStringLiteral("Larderwick List For ") +
                                           printoutDateText(moment)),
             qPrintable(lines.constFirst()));
    QVERIFY(lines.constFirst().endsWith(QStringLiteral("Page  1")));
    QCOMPARE(lines.size(), 21);
    QVERIFY(lines.at(4).contains(QStringLiteral("Brewmaster"))); // the edit was stored first
    QVERIFY(lines.at(4).contains(QStringLiteral("1,234.50")));
    QVERIFY(lines.at(4).endsWith(QStringLiteral("Coupon")));
    // 5.97 x 0.06 item by item: 0.3582.
    QVERIFY(lines.at(18).contains(QStringLiteral("Tax Total")));
    QVERIFY(lines.at(18).endsWith(QStringLiteral("0.36")));
    QVERIFY(lines.at(20).endsWith(QStringLiteral("1,247.33")));

    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QVERIFY(allUnlocked(w));
    QVERIFY(!w->listFlag() && !w->mnuFlag() && !w->addFlag());
    QVERIFY(!w->frmList()->isVisible());
    QCOMPARE(run.items().at(1).maker, QStringLiteral("Brewmaster"));
    QCOMPARE(shownPrompts(), QStringList());
}

void TestListWindow::printerFailures_data()
{
    QTest::addColumn<TestPrinter::Fail>("fail");
    QTest::addColumn<QString>("reason");
    // The reasons repeat TestPrinter's messages word for word, as the test compares the whole
    // prompt.
    QTest::newRow("no printer") << TestPrinter::Fail::AtStart
                                << "No printer is set up. Nothing was printed.";
    QTest::newRow("fails on the way")
        << TestPrinter::Fail::OnTheWay << "The printer could not start a new page.";
    QTest::newRow("fails at the end")
        << TestPrinter::Fail::AtEnd << "The printer could not finish the document.";
}

void TestListWindow::printerFailures()
{
    QFETCH(TestPrinter::Fail, fail);
    QFETCH(QString, reason);
    // Two pages' worth of items, so that a new sheet is asked for.
    QList<ItemRow> items = sampleItems();
    // Without these sixty items newPage() might never be called, and the "fails on the way" case
    // would print to the end with no box.
    for (int i = 0; i < 60; ++i)
        items << ItemRow{QStringLiteral("Staples"),
                         QStringLiteral("Rice %1").arg(i),
                         QString(),
                         QString(),
                         QStringLiteral("1"),
                         false,
                         false,
                         true,
                         1};
    MasterListRun run(items);
    FrmForm1* w = run.window();
    RecordingPrinter recorder;
    w->setPrinter([&]() -> std::unique_ptr<LinePrinter> {
        return std::make_unique<TestPrinter>(recorder, fail, nullptr);
    });
    answerOk(1);
    button(w, "cmdPrintList")->click();

    // Comparing the whole list also proves that the failure is told just once.
    QCOMPARE(shownPrompts(), QStringList{NotPrinted + QStringLiteral("\n\n") + reason});
    QVERIFY(!recorder.ended()); // nothing released to the printer
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QVERIFY(allUnlocked(w));
    QVERIFY(!w->listFlag() && !w->mnuFlag() && !w->addFlag());
}

void TestListWindow::unreadableItem()
{
    // Another tool wrote a price that is no amount: the item is listed and printed at 0, each list
    // once telling which value, and the value stays as it was written.
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    QSqlQuery query(run.database()->connection());
    // The price is changed behind the open window, after it has read its first item, so no box
    // comes up at the start and the two expected ones belong to the two lists.
    QVERIFY(query.exec(
        QStringLiteral("UPDATE MasterList SET Price = 'about 2' WHERE Item = 'Pretzels'")));
    RecordingPrinter recorder;
    const QStringList prompts = viewAndPrint(w, recorder, 2);
    QCOMPARE(prompts.size(), 2);
    for (const QString& prompt : prompts) {
        QVERIFY2(prompt.contains(QStringLiteral("Price")), qPrintable(prompt));
        QVERIFY2(prompt.contains(QStringLiteral("about 2")), qPrintable(prompt));
    }
    QVERIFY(w->frmList()->isVisible());
    // Rows 9 to 14 of the grid. Pretzels counts as 0, so its tax is 0 as well and the total is
    // 1234.50 + 6.50 = 1241.00.
    const QStringList snacks = {
        cells(QStringLiteral("Snacks")),
        cells({"", "3", "16 oz", "Pretzels", "Crunchco", "0.00", "0.00", "Coupon"}),
        total(QStringLiteral("Sub Total ="), "0.00"),
        cells(QStringLiteral("  ")),
        total(QStringLiteral("Tax at 0.06 ="), "0.00"),
        total(QStringLiteral("Grand Total ="), "1241.00")};
    QCOMPARE(gridRows(w->frmList()->grid(), 9, snacks.size()), snacks);
    QVERIFY(recorder.ended());
    QVERIFY(recorder.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Pretzels")));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QVERIFY(allUnlocked(w));
    // Read anew from the table: neither list may write its 0 over the stored text.
    QVERIFY(query.exec(QStringLiteral("SELECT Price FROM MasterList WHERE Item = 'Pretzels'")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("about 2"));
}

void TestListWindow::listsWithoutReadableValues_data()
{
    QTest::addColumn<QString>("rate"); // in the file; "none" for no row
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("atStart");   // boxes at start: the shown item or the rate unreadable
    QTest::addColumn<QString>("named"); // what each list's box names beside the file
    QTest::addColumn<QString>("taxRow");
    QTest::addColumn<QString>("grandTotal");

    // With no readable price everything comes to 0.00. In the other two cases the prices are good
    // and the rate counts as 0, which leaves the plain sum, 1246.97.
    QTest::newRow("every price unreadable")
        << "0.06"
        << "UPDATE MasterList SET Price = '1,5'" << 1 << "\"Price\""
        << "Tax at 0.06 ="
        << "0.00";
    QTest::newRow("rate unreadable")
        << "0.06"
        << "UPDATE MasterListTax SET SalesTax = '0,06'" << 1 << "\"SalesTax\""
        << "Tax at 0 ="
        << "1246.97";
    QTest::newRow("no rate row") << "none"
                                 << "" << 0 << "no row"
                                 << "Tax at 0 ="
                                 << "1246.97";
}

// Both lists are made from what can be read, and each says once what could not be, naming the
// file; the window stays usable throughout.
void TestListWindow::listsWithoutReadableValues()
{
    QFETCH(QString, rate);
    QFETCH(QString, statement);
    QFETCH(int, atStart);
    QFETCH(QString, named);
    QFETCH(QString, taxRow);
    QFETCH(QString, grandTotal);

    // Must come before the window is made, because the boxes counted by atStart come up while it
    // opens.
    answerOk(atStart);
    MasterListRun run(sampleItems(),
                      rate == QLatin1String("none") ? std::nullopt : std::optional(rate),
                      statement.isEmpty() ? QStringList() : QStringList{statement});
    FrmForm1* w = run.window();
    QVERIFY(allUnlocked(w));
    // Drops the prompts of the start, so that the two counted below are those of View List and
    // Print List.
    Dialogs::clearShown();
    RecordingPrinter recorder;
    const QStringList prompts = viewAndPrint(w, recorder, 2);
    QCOMPARE(prompts.size(), 2);
    for (const QString& prompt : prompts) {
        QVERIFY2(prompt.contains(named), qPrintable(prompt));
        QVERIFY2(prompt.contains(QDir::toNativeSeparators(run.path())), qPrintable(prompt));
    }
    QVERIFY(w->frmList()->isVisible());
    // Rows 13 and 14 are the tax and the grand total. The outer parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    QCOMPARE(gridRows(w->frmList()->grid(), 13, 2),
             (QStringList{total(taxRow, "0.00"), total(QStringLiteral("Grand Total ="),
                                                       grandTotal.toLatin1().constData())}));
    QVERIFY(recorder.ended());
    // The data rows know just two totals, 0.00 and 1246.97, and the second has a comma on paper. A
    // data row with another total needs its printed form added here.
    QVERIFY(recorder.lines().constLast().endsWith(
        grandTotal == QLatin1String("0.00") ? grandTotal : QStringLiteral("1,246.97")));
    QVERIFY(allUnlocked(w));
}

void TestListWindow::controlCharactersInItem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tab") << QStringLiteral("Rice\tlong grain") << QStringLiteral("Rice long grain");
    QTest::newRow("line break") << QStringLiteral("Rice\nlong grain")
                                << QStringLiteral("Rice long grain");
    // The length is given because the text would otherwise end at the NUL: 4 letters, the NUL and
    // 10 more characters make 15.
    QTest::newRow("NUL") << QString::fromUtf16(u"Rice\0long grain", 15)
                         << QStringLiteral("Rice long grain");
}

void TestListWindow::controlCharactersInItem()
{
    // Another tool wrote the item: on screen and on paper it shows the same, every later cell in
    // its column, and the stored text stays as it was written.
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QList<ItemRow> items = sampleItems();
    items << ItemRow{QStringLiteral("Staples"),
                     stored,
                     QStringLiteral("Paddyfield"),
                     QStringLiteral("2 lb"),
                     QStringLiteral("1.5"),
                     false,
                     true,
                     true,
                     2};
    MasterListRun run(items);
    FrmForm1* w = run.window();
    button(w, "cmdCreateList")->click();
    // The three sample categories take four rows each, rows 1 to 12, so "Staples" is row 13 and
    // its item row 14.
    const QStringList rows = gridRows(w->frmList()->grid(), 13, 2);
    QCOMPARE(rows.at(0), cells(QStringLiteral("Staples")));
    QCOMPARE(rows.at(1), cells({"", "2", "2 lb", shown, "Paddyfield", "1.50", "3.00", "Coupon"}));
    QTest::mouseClick(w->frmList()->closeButton(), Qt::LeftButton);

    RecordingPrinter recorder;
    w->setPrinter([&]() -> std::unique_ptr<LinePrinter> {
        return std::make_unique<TestPrinter>(recorder, TestPrinter::Fail::Never, nullptr);
    });
    button(w, "cmdPrintList")->click();
    // The expected line is built by a recorder of the same kind, piece by piece at its column.
    // Comparing whole lines shows both a changed text and a later piece pushed out of its column.
    RecordingPrinter expected;
    for (const auto& [column, text] : QList<QPair<int, QString>>{{4, "2"},
                                                                 {10, "2 lb"},
                                                                 {30, shown},
                                                                 {65, "Paddyfield"},
                                                                 {100, "1.50"},
                                                                 {110, "3.00"},
                                                                 {125, "Coupon"}})
        (void)expected.printAt(column, text);
    (void)expected.endLine();
    QVERIFY2(recorder.lines().contains(expected.lines().constFirst()),
             qPrintable(recorder.lines().join(QLatin1Char('\n'))));

    QCOMPARE(shownPrompts(), QStringList());
    // The window goes first, so that anything it might still store on closing is in the file when
    // the item is read back.
    run.destroyWindow();
    QCOMPARE(storedItems(run.path()).constLast().item, stored);
}

// A list longer than the window, scrolled by the keys to its grand total: the heading row stays
// above the columns it names, the category column left of the rows; an amount too wide for its
// cell is cut at the cell's edge, not shortened.
void TestListWindow::headingsStay()
{
    QList<ItemRow> items = sampleItems();
    // Forty lines of 9 x 1234.50 = 11110.50 come to 444420.00; with the sample's 1247.33 the total
    // is 445667.33, long enough to overrun its cell.
    for (int i = 0; i < 40; ++i)
        items << ItemRow{QStringLiteral("Staples"),
                         QStringLiteral("Rice %1").arg(i),
                         QString(),
                         QString(),
                         QStringLiteral("1234.5"),
                         false,
                         false,
                         true,
                         9};
    MasterListRun run(items);
    FrmForm1* w = run.window();
    button(w, "cmdCreateList")->click();
    FrmList* list = w->frmList();
    // The points below are looked up among visible widgets in their final places, so the window
    // has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(list));
    ListGrid* grid = list->grid();
    // The search starts below the heading and stops at the end of the grid if the label is
    // missing.
    int grandTotal = 1;
    while (grandTotal < grid->rows() && grid->cellText(grandTotal, 0) != "Grand Total =")
        ++grandTotal;
    // The area of the scrolling cells in the grid's coordinates. In this function the name hides
    // the helper cells(), as total does further down.
    const QRect cells = grid->viewport()->geometry();
    // The click gives the grid the focus and a current cell, from which the keys then move.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End lands on the last row, which is empty; one step up for each row below the grand
    // total brings the current cell to it.
    for (int r = grid->rows() - 1; r > grandTotal; --r)
        QTest::keyClick(grid, Qt::Key_Up);
    QCoreApplication::processEvents();
    // The grid must really have scrolled, or the headings would be in their places without having
    // been kept there.
    QVERIFY(grid->verticalScrollBar()->value() > 40);

    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // Three pixels left of the cells and three below the top of the heading row: the corner that
    // must stay put in both directions.
    QCOMPARE(shownAt(grid, cells.topLeft() + QPoint(-3, 3 - rowHeight)),
             QStringLiteral("Category"));
    // visualRect() answers in the viewport's coordinates, and shownAt() takes the grid's.
    const QRect amount =
        grid->visualRect(grid->model()->index(grandTotal, 6)).translated(cells.topLeft());
    QCOMPARE(shownAt(grid, QPoint(amount.center().x(), cells.top() - rowHeight + 3)),
             QStringLiteral("Cost $"));
    QCOMPARE(shownAt(grid, QPoint(cells.left() - 3, amount.center().y())),
             QStringLiteral("Grand Total ="));
    const QString total = shownAt(grid, amount.center());
    QCOMPARE(total, QStringLiteral("$ 445667.33"));

    // Makes sure that the amount is wider than its cell; if it fitted, the elide mode would not
    // matter.
    QVERIFY(grid->fontMetrics().horizontalAdvance(total) > amount.width());
    QCOMPARE(grid->textElideMode(), Qt::ElideNone);
    // findChildren() finds the views inside the grid but not the grid itself, hence the separate
    // check before.
    for (QAbstractItemView* part : grid->findChildren<QAbstractItemView*>())
        QCOMPARE(part->textElideMode(), Qt::ElideNone);
    QCOMPARE(shownPrompts(), QStringList());
}

QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
