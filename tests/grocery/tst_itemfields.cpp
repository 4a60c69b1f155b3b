// What the master-list window stores and shows as its fields change: the commit, the leaves, the
// price and cost rules, the sales tax rate and clearing the shopping list.
#include "core/binding.h"
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "groceryschema.h"
#include "testsupport.h"
#include "ui/activation.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include <limits>
#include <optional>

namespace {

// Works a real master-list window on a fresh grocery file and compares what the controls show,
// which boxes came up and what the file then holds. A MasterListRun owns file, program and window
// for the length of a case, and the small helpers below reach controls by object name and stored
// values by SQL. Answers to boxes are queued before the step that opens them, because that step
// returns only once the box is answered. The cases begin on Coffee, the first item shown; Next
// leads to Orange juice and Picture14 to Pretzels, the only Snacks item.
const QString ItemRequired = QStringLiteral("Update will not take...Item required !!!");
const QString NumericPrice = QStringLiteral("Please supply a numeric price ...");
const QString Refused =
    QStringLiteral("Non Decimal supplied ... current Sales Tax will NOT be updated.");

QLineEdit* box(FrmForm1* w, const char* name)
{
    return control<QLineEdit>(w, QString::fromLatin1(name));
}
QPushButton* button(FrmForm1* w, const char* name)
{
    return control<QPushButton>(w, QString::fromLatin1(name));
}
QCheckBox* check(FrmForm1* w, const char* name)
{
    return control<QCheckBox>(w, QString::fromLatin1(name));
}
QString caption(FrmForm1* w, const char* name)
{
    return control<QLabel>(w, QString::fromLatin1(name))->text();
}
// Pre-tax cost, tax and total in this order, so that one comparison covers all three.
QStringList costShown(FrmForm1* w)
{
    return {caption(w, "lblPreTax"), caption(w, "lblSalesTax"), caption(w, "lblTotalCost")};
}
void clickPicture(FrmForm1* w, int n)
{
    QTest::mouseClick(control<QWidget>(w, QStringLiteral("Picture%1").arg(n)), Qt::LeftButton);
}
void chooseSalesTax(FrmForm1* w)
{
    w->findChild<QAction*>(QStringLiteral("mnuSalesTax"))->trigger();
}

// A stored value as sqlite3 shows it with its storage class: "text|1.2345".
QString storedAs(const std::shared_ptr<Database>& database, const QString& sql)
{
    // The query must select the storage class first and the value second. The class is compared
    // too because the text '1.5' and the number 1.5 would otherwise look the same.
    QSqlQuery query(database->connection());
    // A query that fails gives the same answer as one without rows; neither equals an expected
    // "text|..." value.
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("(no row)");
    return query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
}
// Reads the column itself, without the conversion to Money, so digits that the price box rounds
// away can be seen here.
QString coffeePrice(const std::shared_ptr<Database>& database)
{
    return storedAs(database, QStringLiteral("SELECT typeof(Price), Price FROM MasterList WHERE "
                                             "Item = 'Coffee'"));
}
QString salesTax(const std::shared_ptr<Database>& database)
{
    return storedAs(database, QStringLiteral("SELECT typeof(SalesTax), SalesTax FROM "
                                             "MasterListTax"));
}

// A copy: the rows are often a temporary list, gone by the next statement.
std::optional<ItemRow> findItem(const QList<ItemRow>& rows, const QString& item)
{
    // Gives the first match. Callers that use the result without a check count on the item being
    // in the list.
    for (const ItemRow& row : rows) {
        if (row.item == item)
            return row;
    }
    return std::nullopt;
}

// The Snacks rows as item/maker/price, in the order they were added.
QStringList snacks(const QList<ItemRow>& rows)
{
    // One entry looks like "Pretzels/Crunchco/1.99"; comparing the whole list also catches a row
    // too many or in the wrong place.
    QStringList found;
    for (const ItemRow& row : rows) {
        if (row.category == QStringLiteral("Snacks"))
            found << row.item + QLatin1Char('/') + row.maker + QLatin1Char('/') + row.price;
    }
    return found;
}

} // namespace

// Qt calls init and cleanup round each data row, not just round each function, and each row builds
// its own MasterListRun, so no row sees the edits of another.
class TestItemFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commitTable_data();
    void commitTable();
    void editsStoredOnEveryLeave_data();
    void editsStoredOnEveryLeave();
    void pendingRowOfTheBinding();
    void priceRule_data();
    void priceRule();
    void costFollowsTheControls();
    void enterKeyMoves();
    void storedPricesStayAsStored_data();
    void storedPricesStayAsStored();
    void typedPriceIsStored_data();
    void typedPriceIsStored();
    void salesTaxRate_data();
    void salesTaxRate();
    void noRateRow();
    void emptyRate();
    void unreadableRate_data();
    void unreadableRate();
    void clearPrintList();
    void blankItemNeverStored_data();
    void blankItemNeverStored();
    void databaseFailures();
};

void TestItemFields::initTestCase()
{
    startWindowTests();
}

void TestItemFields::init()
{
    startWindowCase();
}

// Runs after a failed case as well, so its queued answers don't reach the next one.
void TestItemFields::cleanup()
{
    endWindowCase();
}

void TestItemFields::commitTable_data()
{
    QTest::addColumn<bool>("newItem");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("price");
    // Whether the "Item required" box comes. The item text alone decides it, blanks counting as
    // empty; maker and price play no part.
    QTest::addColumn<bool>("message");
    // All Snacks rows after the commit, not just the edited one.
    QTest::addColumn<QStringList>("stored");

    const QStringList unchanged = {QStringLiteral("Pretzels/Crunchco/1.99")};
    // An emptied price is no error: it is stored as 0.
    QTest::newRow("stored item") << false << "Pretzels"
                                 << "Saltmill"
                                 << "" << false
                                 << QStringList{QStringLiteral("Pretzels/Saltmill/0")};
    QTest::newRow("stored item, item emptied") << false << ""
                                               << "Saltmill"
                                               << "2" << true << unchanged;
    QTest::newRow("stored item, blanks only") << false << "   "
                                              << "Saltmill"
                                              << "2" << true << unchanged;
    // The stored item stays as it was and the new one is added behind it.
    QTest::newRow("new item") << true << "Chips"
                              << "Crisp"
                              << "" << false
                              << QStringList{unchanged.at(0), QStringLiteral("Chips/Crisp/0")};
    QTest::newRow("new item, item empty") << true << ""
                                          << ""
                                          << "" << true << unchanged;
    QTest::newRow("new item, blanks only") << true << "  "
                                           << "Crisp"
                                           << "" << true << unchanged;
}

// The commit by Previous on the only Snacks item: whatever is stored, the window ends on it.
void TestItemFields::commitTable()
{
    QFETCH(bool, newItem);
    QFETCH(QString, item);
    QFETCH(QString, maker);
    QFETCH(QString, price);
    QFETCH(bool, message);
    QFETCH(QStringList, stored);

    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    clickPicture(w, 14);
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Pretzels"));
    // Add comes before the texts are set, so that they go into a new row and not over Pretzels.
    if (newItem)
        button(w, "cmdAdd")->click();
    box(w, "txtItem")->setText(item);
    box(w, "txtMaker")->setText(maker);
    box(w, "txtPrice")->setText(price);
    answerOk(message ? 1 : 0);
    // With a single item in the category there is nowhere to step to, so what remains of the click
    // is its commit.
    button(w, "cmdPrevious")->click();

    QCOMPARE(shownPrompts(), message ? QStringList{ItemRequired} : QStringList());
    QCOMPARE(snacks(run.items()), stored);
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Pretzels"));
    // Only an accepted edit of the stored item is still in the box. After a new item the window
    // returns to Pretzels, and after a refusal the typed maker is dropped; both show the stored
    // Crunchco.
    QCOMPARE(box(w, "txtMaker")->text(), newItem || message ? QStringLiteral("Crunchco") : maker);
    QVERIFY(!w->addFlag());
    // Pretzels' stored quantity: the option buttons are on its row again, like the text boxes.
    QCOMPARE(selectedQuantity(w), 3);
}

void TestItemFields::editsStoredOnEveryLeave_data()
{
    QTest::addColumn<QString>("leave");
    // Each text is both the row's name and the value the case branches on; "Close" is what the
    // final else stands for.
    for (const char* leave : {"Next", "Previous", "picture", "click on the window",
                              "activated again", "Add", "Clear Print List", "Close"})
        QTest::newRow(leave) << QString::fromLatin1(leave);
}

void TestItemFields::editsStoredOnEveryLeave()
{
    QFETCH(QString, leave);
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    QLineEdit* maker = box(w, "txtMaker");
    // Selected first, so that the typed keys replace the old maker instead of adding to it.
    maker->selectAll();
    QTest::keyClicks(maker, QStringLiteral("Brewmaster"));
    // Used only by "activated again". Declared after run, it is destroyed before the program is.
    QWidget other;

    if (leave == QLatin1String("Next")) {
        button(w, "cmdNext")->click();
    } else if (leave == QLatin1String("Previous")) {
        button(w, "cmdPrevious")->click();
    } else if (leave == QLatin1String("picture")) {
        clickPicture(w, 6);
    } else if (leave == QLatin1String("click on the window")) {
        // This point must lie on bare background: a control there would take the click, and a
        // different leave would be tested.
        QTest::mouseClick(clientArea(w), Qt::LeftButton, {},
                          QPoint(twipsToPixelsX(5000), twipsToPixelsY(6300)));
    } else if (leave == QLatin1String("activated again")) {
        // The window is already active, so another has to take its place before it can be
        // activated again.
        Activation::instance().track(&other, {});
        Activation::instance().showAndActivate(&other);
        Activation::instance().showAndActivate(w);
    } else if (leave == QLatin1String("Add")) {
        button(w, "cmdAdd")->click();
    } else if (leave == QLatin1String("Clear Print List")) {
        check(w, "chkClearPrintList")->click();
    } else {
        button(w, "cmdClose")->click();
        // With the program gone, items() reads from the file, which shows that the edit got there
        // and not just into the open connection.
        run.destroyWindow();
    }
    // A leave that stores a good edit does so without a word.
    QCOMPARE(shownPrompts(), QStringList());
    QCOMPARE(findItem(run.items(), QStringLiteral("Coffee"))->maker, QStringLiteral("Brewmaster"));
}

// The binding itself: a new row goes to the table only when a bound control changed.
void TestItemFields::pendingRowOfTheBinding()
{
    QTemporaryDir dir;
    const QString path = makeGroceryFile(dir.path(), sampleItems());
    auto db = *Database::open(path, groceryDatabaseSpec());
    Recordset list(db, MasterListTable::Name);
    BoundRecordset bound(list);
    // Stands in for a control: the binding reads it through the first function and writes it
    // through the second, so no window is needed.
    QString item;
    bound.bind({MasterListTable::Item, [&] { return QVariant(item); },
                [&](const QVariant& value) { item = value.toString(); }});
    QVERIFY(bound.refresh());
    const int rows = list.rowCount();

    QVERIFY(bound.addNew());
    QVERIFY(bound.moveFirst()); // unchanged: dropped
    // storedItems reads the table itself, so a row pending in the binding alone would not be
    // counted.
    QCOMPARE(storedItems(db).size(), rows);

    QVERIFY(bound.addNew());
    item = QStringLiteral("Tea");
    // A plain variable can't signal a change, so the binding has to be told. Without this call the
    // row would count as unchanged and be dropped as above.
    bound.controlChanged(MasterListTable::Item);
    QVERIFY(bound.moveFirst()); // changed: written
    QCOMPARE(storedItems(db).size(), rows + 1);
    QCOMPARE(storedItems(db).constLast().item, QStringLiteral("Tea"));
}

void TestItemFields::priceRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("left"); // the price box afterwards
    // Whether the window is in add mode after the text was set.
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("cost");

    QTest::newRow("letters") << "abc" << true << "0" << false << "0.00";
    // A point alone stays in the box without a message and costs nothing, whereas a minus alone is
    // refused like letters.
    QTest::newRow("lone point") << "." << false << "." << false << "0.00";
    QTest::newRow("lone minus") << "-" << true << "0" << false << "0.00";
    // The one row that ends in add mode, which also turns the Add button off.
    QTest::newRow("blanks only") << "   " << true << "0" << true << "0.00";
    // Set to 0 without a message, unlike text that is no number.
    QTest::newRow("negative") << "-2" << false << "0" << false << "0.00";
    QTest::newRow("number") << "2.5" << false << "2.5" << false << "2.50";
    // Made of digits only, but above the largest amount of 922337203685477.5807, so it is refused
    // like letters.
    QTest::newRow("beyond the money range")
        << "99999999999999999999" << true << "0" << false << "0.00";
}

void TestItemFields::priceRule()
{
    QFETCH(QString, typed);
    QFETCH(bool, message);
    QFETCH(QString, left);
    QFETCH(bool, adding);
    QFETCH(QString, cost);

    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // The rule acts while setText runs, so the answer must be waiting by then.
    answerOk(message ? 1 : 0);
    box(w, "txtPrice")->setText(typed);
    QCOMPARE(shownPrompts(), message ? QStringList{NumericPrice} : QStringList());
    QCOMPARE(box(w, "txtPrice")->text(), left);
    QCOMPARE(w->addFlag(), adding);
    QCOMPARE(button(w, "cmdAdd")->isEnabled(), !adding);
    QCOMPARE(caption(w, "lblPreTax"), cost);
    // Whatever was typed, what reaches the file is a price.
    button(w, "cmdNext")->click();
    const QString stored = findItem(run.items(), QStringLiteral("Coffee"))->price;
    // Coffee starts at 1234.5, so either value also proves that the commit reached its row. The
    // lone point, still in the box until now, has to arrive as 0.
    QVERIFY2(stored == QStringLiteral("0") || stored == QStringLiteral("2.5"), qPrintable(stored));
}

void TestItemFields::costFollowsTheControls()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    button(w, "cmdNext")->click(); // Orange juice: 2.50, three, taxable at 0.06
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Orange juice"));
    // 3 x 2.50 is 7.50, the tax on it 7.50 x 0.06 = 0.45, the total 7.95.
    QCOMPARE(costShown(w), (QStringList{"7.50", "0.45", "7.95"}));
    QVERIFY(check(w, "chkPrintList")->isChecked()); // a quantity above one puts it on the list
    check(w, "chkTaxable")->click();
    QCOMPARE(costShown(w), (QStringList{"7.50", "0.00", "7.50"}));
    // 2 x 2.50 is 5.00; the tax stays at zero because the item was made non-taxable above.
    quantityOption(w, 2)->click();
    QCOMPARE(caption(w, "lblQty"), QStringLiteral("2"));
    QCOMPARE(costShown(w), (QStringList{"5.00", "0.00", "5.00"}));
    // Taken off the list while the quantity is still two, so that choosing one next would show if
    // it put the item back.
    check(w, "chkPrintList")->click();
    quantityOption(w, 1)->click();
    QVERIFY(!check(w, "chkPrintList")->isChecked()); // one item leaves the box as it is
    // The grouping comma is accepted while typing; the stored price below is the plain 1234.5,
    // without the comma or the last zero.
    box(w, "txtPrice")->setText(QStringLiteral("1,234.50"));
    QCOMPARE(costShown(w), (QStringList{"1234.50", "0.00", "1234.50"}));
    button(w, "cmdPrevious")->click();
    const std::optional<ItemRow> juice = findItem(run.items(), QStringLiteral("Orange juice"));
    QCOMPARE(juice->price, QStringLiteral("1234.5"));
    QCOMPARE(juice->quantity, 1);
    QVERIFY(!juice->taxable);
}

void TestItemFields::enterKeyMoves()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    Activation::instance().showAndActivate(w);
    QApplication::setActiveWindow(w);
    const QString before = box(w, "txtItem")->text();
    box(w, "txtItem")->setFocus();
    QTest::keyClick(box(w, "txtItem"), Qt::Key_Return);
    // This is the window's own focus child, so the check does not depend on which window the
    // desktop has active.
    QCOMPARE(w->focusWidget(), box(w, "txtMaker"));
    QTest::keyClick(box(w, "txtMaker"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), box(w, "txtSize"));
    QTest::keyClick(box(w, "txtSize"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), box(w, "txtPrice"));
    QTest::keyClick(box(w, "txtPrice"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), button(w, "cmdNext"));
    QCOMPARE(box(w, "txtItem")->text(), before); // moved to Next, not pressed
    // A blank item keeps the focus in the item box: with one blank the key is not acted on, and
    // with more the maker box it would go to is locked by the blank item.
    for (const QString& blank : {QStringLiteral(" "), QStringLiteral("  ")}) {
        // Setting the text is what locks the maker box; the key pressed afterwards meets that
        // state.
        box(w, "txtItem")->setText(blank);
        box(w, "txtItem")->setFocus();
        QTest::keyClick(box(w, "txtItem"), Qt::Key_Return);
        QCOMPARE(w->focusWidget(), box(w, "txtItem"));
        QCOMPARE(box(w, "txtItem")->text(), blank);
    }
}

void TestItemFields::storedPricesStayAsStored_data()
{
    QTest::addColumn<QString>("price");  // Coffee's, as another tool stored it
    QTest::addColumn<QString>("shown");  // in the price box once the item is shown
    QTest::addColumn<QString>("listed"); // in the price box after View List
    QTest::addColumn<bool>("closeBox");  // the close box, else Esc (the Close button)

    // The largest count of units an amount can hold, four decimals to the unit of currency.
    const QString largest = Money::fromUnits(std::numeric_limits<std::int64_t>::max())
                                .toPlainString(); // 922337203685477.5807
    // Each price goes through both ways of ending the window, since either could store the shown
    // item once more.
    for (const bool closeBox : {false, true}) {
        const char* end = closeBox ? "close box" : "Esc";
        QTest::addRow("1.2345, %s", end) << "1.2345"
                                         << "1.23"
                                         << "1.23" << closeBox;
        QTest::addRow("0.0625, %s", end) << "0.0625"
                                         << "0.06"
                                         << "0.06" << closeBox;
        // Shown rounded up, so a price written back from the box would be off by more than lost
        // digits.
        QTest::addRow("2.999, %s", end) << "2.999"
                                        << "3.00"
                                        << "3.00" << closeBox;
        // The one price that tells the two patterns apart: grouped when the item is shown,
        // ungrouped after View List.
        QTest::addRow("largest amount, %s", end) << largest << "922,337,203,685,477.58"
                                                 << "922337203685477.58" << closeBox;
    }
}

// The patterns the price box is shown in round the stored price; showing it is no edit, not even
// when the item is stored with another edit, nor at the close.
void TestItemFields::storedPricesStayAsStored()
{
    QFETCH(QString, price);
    QFETCH(QString, shown);
    QFETCH(QString, listed);
    QFETCH(bool, closeBox);

    MasterListRun run(
        sampleItems(), QStringLiteral("0.06"),
        // Off the shopping list, where the largest amount would leave the money range.
        {QStringLiteral("UPDATE MasterList SET Price = '%1', Print = 0 WHERE Item = 'Coffee'")
             .arg(price)});
    FrmForm1* w = run.window();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QCOMPARE(box(w, "txtPrice")->text(), shown);
    // An edit in another field makes the row really be written. A price taken from the box along
    // with it would turn 1.2345 into 1.23.
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    button(w, "cmdNext")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Orange juice"));
    button(w, "cmdPrevious")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QCOMPARE(box(w, "txtPrice")->text(), shown);
    button(w, "cmdCreateList")->click();
    QCOMPARE(box(w, "txtPrice")->text(), listed);
    // View List may have brought another window to the front; the keys and the close below are
    // meant for this one.
    Activation::instance().showAndActivate(w);
    // First checked while the program has the file open, and again below after the close, which
    // must not store the shown price either.
    QCOMPARE(coffeePrice(run.database()), QStringLiteral("text|") + price);

    if (closeBox)
        w->close();
    else
        QTest::keyClick(box(w, "txtItem"), Qt::Key_Escape);
    QCOMPARE(shownPrompts(), QStringList());
    // Has to come before the file is opened again, as it is what frees it.
    run.destroyWindow();
    const auto file = Database::open(run.path(), groceryDatabaseSpec());
    QVERIFY2(file.ok(), qPrintable(file.error()));
    QCOMPARE(coffeePrice(*file), QStringLiteral("text|") + price);
    // Proves that the row was written during the run, without which an unchanged price would say
    // nothing.
    QCOMPARE(findItem(storedItems(*file), QStringLiteral("Coffee"))->maker,
             QStringLiteral("Brewmaster"));
}

void TestItemFields::typedPriceIsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refusedFirst"); // the file refuses the first commits
    QTest::addColumn<QString>("shown");     // in the price box before it is stored
    QTest::addColumn<QString>("stored");

    QTest::newRow("typed") << "1.5" << false << "1.5"
                           << "text|1.5";
    QTest::newRow("with grouping") << "1,234.5" << false << "1,234.5"
                                   << "text|1234.5";
    // The opposite of a stored 0.0625, which is shown as 0.06: what the user types stays in the
    // box and is stored with all its digits.
    QTest::newRow("more decimals than shown") << "0.0625" << false << "0.0625"
                                              << "text|0.0625";
    // The unlocking after the failed commits shows the typed price in its pattern: still the
    // user's edit, stored once the file takes it.
    QTest::newRow("formatted before it could be stored") << "1.5" << true << "1.50"
                                                         << "text|1.5";
}

void TestItemFields::typedPriceIsStored()
{
    QFETCH(QString, typed);
    QFETCH(bool, refusedFirst);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    // query_only holds for one connection only, so it must be set on the one the program writes
    // through.
    QSqlQuery pragma(run.database()->connection());
    if (refusedFirst)
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA query_only = ON")));
    box(w, "txtPrice")->setText(typed);
    if (refusedFirst) {
        // Two commits are refused, one by Next and one by the click on the background, and each
        // brings its own box.
        answerOk(2);
        button(w, "cmdNext")->click();
        QTest::mouseClick(clientArea(w), Qt::LeftButton, {},
                          QPoint(twipsToPixelsX(5000), twipsToPixelsY(6300)));
        QCOMPARE(shownPrompts().size(), 2);
        // Lifted before the last commit, which must then store the price although no one types it
        // again.
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA query_only = OFF")));
    }
    // "1.5" if nothing was refused, "1.50" after the refusals.
    QCOMPARE(box(w, "txtPrice")->text(), shown);
    button(w, "cmdNext")->click();
    // The step is taken only if the commit went through; after a refusal the window would still be
    // on Coffee.
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Orange juice"));
    QCOMPARE(coffeePrice(run.database()), stored);
}

void TestItemFields::salesTaxRate_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("cost"); // of Orange juice: 7.50, taxable

    const QStringList before = {"7.50", "0.45", "7.95"};
    // The lower bound is included: a rate of zero is stored, and the tax goes with it.
    QTest::newRow("zero") << "0"
                          << "0" << QStringList{"7.50", "0.00", "7.50"};
    // The upper bound is not included: a rate of 1 is refused and the old one stays.
    QTest::newRow("one") << "1"
                         << "0.06" << before;
    // 7.50 x 0.9999 is 7.49925, shown as 7.50, and the total of 14.99925 as 15.00.
    QTest::newRow("just below one") << "0.9999"
                                    << "0.9999" << QStringList{"7.50", "7.50", "15.00"};
    QTest::newRow("negative") << "-0.06"
                              << "0.06" << before;
    QTest::newRow("letters") << "six"
                             << "0.06" << before;
    // Cancel gives an empty text as well, so it too is followed by the refusal message.
    QTest::newRow("empty, or Cancel") << ""
                                      << "0.06" << before;
    QTest::newRow("default kept") << "0.06"
                                  << "0.06" << before;
    // 7.50 x 0.0725 is 0.54375, shown as 0.54, and the total of 8.04375 as 8.04. The rate is
    // stored with a zero before the point.
    QTest::newRow("point first") << ".0725"
                                 << "0.0725" << QStringList{"7.50", "0.54", "8.04"};
}

void TestItemFields::salesTaxRate()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    QFETCH(QStringList, cost);

    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    button(w, "cmdNext")->click();
    // Left uncommitted, to see that changing the rate does not touch it.
    box(w, "txtMaker")->setText(QStringLiteral("Pending"));
    Dialogs::clearShown();
    Dialogs::queueInput(answer);
    // Refused means that the old rate stayed although something else was entered. Entering 0.06
    // itself also leaves 0.06 but is accepted, hence the second half.
    const bool refused = stored == QStringLiteral("0.06") && answer != QStringLiteral("0.06");
    answerOk(refused ? 1 : 0);
    chooseSalesTax(w);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.at(0).kind, QStringLiteral("input"));
    QCOMPARE(shown.at(0).message.prompt,
             QStringLiteral("Current State Sales Tax rate ...  enter as a decimal."));
    QCOMPARE(shown.at(0).message.title, QStringLiteral("Your State Sales Tax Rate"));
    QCOMPARE(shown.at(0).defaultText, QStringLiteral("0.06"));
    QCOMPARE(shown.size(), refused ? 2 : 1);
    if (refused)
        QCOMPARE(shown.at(1).message.prompt, Refused);
    QCOMPARE(storedRate(run.database()), stored);
    QCOMPARE(costShown(w), cost);
    // The shown item's pending edit is neither stored nor dropped.
    QCOMPARE(box(w, "txtMaker")->text(), QStringLiteral("Pending"));
    QCOMPARE(findItem(run.items(), QStringLiteral("Orange juice"))->maker,
             QStringLiteral("Sunvale"));
}

void TestItemFields::noRateRow()
{
    // No value at all means a table without a row; emptyRate passes an empty string for a row
    // without a value.
    MasterListRun run(sampleItems(), std::nullopt);
    FrmForm1* w = run.window();
    button(w, "cmdNext")->click();
    // Without a rate even the pre-tax cost is zero, not just the tax.
    QCOMPARE(costShown(w), (QStringList{"0.00", "0.00", "0.00"}));
    answerOk();
    chooseSalesTax(w);
    const QList<Dialogs::Shown> shown = Dialogs::shown();
    // The message is all there is: with no row to store into, no rate is asked for.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, QStringLiteral("message"));
    QVERIFY(shown.at(0).message.prompt.contains(QStringLiteral("no row")));
    QVERIFY2(shown.at(0).message.prompt.contains(QDir::toNativeSeparators(run.path())),
             qPrintable(shown.at(0).message.prompt));
    // The command does not add the missing row.
    QCOMPARE(storedRate(run.database()), QStringLiteral("none"));
}

void TestItemFields::emptyRate()
{
    MasterListRun run(sampleItems(), QString());
    FrmForm1* w = run.window();
    button(w, "cmdNext")->click();
    QCOMPARE(costShown(w), (QStringList{"0.00", "0.00", "0.00"}));
    Dialogs::queueInput(QStringLiteral("0.06"));
    chooseSalesTax(w);
    QCOMPARE(Dialogs::shown().size(), 1);
    // No rate is stored, so the input starts empty; unlike an unreadable rate, this brings no
    // message first.
    QCOMPARE(Dialogs::shown().at(0).defaultText, QString());
    QCOMPARE(storedRate(run.database()), QStringLiteral("0.06"));
    // The new rate counts at once for the shown item, without a step to another and back.
    QCOMPARE(costShown(w), (QStringList{"7.50", "0.45", "7.95"}));
}

void TestItemFields::unreadableRate_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored"); // SalesTax afterwards
    QTest::addColumn<QStringList>("cost");

    const QStringList none = {"0.00", "0.00", "0.00"};
    // 7.50 x 0.08 is 0.60, which makes 8.10.
    QTest::newRow("answered") << "0.08"
                              << "text|0.08" << QStringList{"7.50", "0.60", "8.10"};
    // A refused answer leaves the other tool's text with its comma exactly as it was.
    QTest::newRow("refused") << "1"
                             << "text|0,06" << none;
    QTest::newRow("cancelled") << ""
                               << "text|0,06" << none;
}

// Another tool wrote a rate the program can't read: the command says so, naming the file, and
// then asks for the rate like any other time.
void TestItemFields::unreadableRate()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    QFETCH(QStringList, cost);

    // Queued before the window exists, because the message comes while MasterListRun creates it.
    answerOk(); // at start: the rate could not be read
    MasterListRun run(sampleItems(), QStringLiteral("0.06"),
                      {QStringLiteral("UPDATE MasterListTax SET SalesTax = '0,06'")});
    FrmForm1* w = run.window();
    button(w, "cmdNext")->click();
    QCOMPARE(costShown(w), (QStringList{"0.00", "0.00", "0.00"})); // taxable Orange juice
    Dialogs::clearShown();
    const bool refused = stored.endsWith(QStringLiteral("0,06"));
    // The first box tells of the unreadable rate; a second follows the input if its answer is
    // refused.
    answerOk(refused ? 2 : 1);
    Dialogs::queueInput(answer);
    chooseSalesTax(w);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), refused ? 3 : 2);
    const QString told = shown.at(0).message.prompt;
    QCOMPARE(shown.at(0).kind, QStringLiteral("message"));
    // The message must name the file, the column and the value found, which is what the user needs
    // to put it right.
    for (const QString& named : {QDir::toNativeSeparators(run.path()),
                                 QStringLiteral("\"SalesTax\""), QStringLiteral("0,06")})
        QVERIFY2(told.contains(named), qPrintable(told));
    QCOMPARE(shown.at(1).kind, QStringLiteral("input"));
    // The unreadable text is not offered as the default.
    QCOMPARE(shown.at(1).defaultText, QString());
    if (refused)
        QCOMPARE(shown.at(2).message.prompt, Refused);
    QCOMPARE(salesTax(run.database()), stored);
    QCOMPARE(costShown(w), cost);
}

void TestItemFields::clearPrintList()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    clickPicture(w, 14);
    // Still pending when the list is cleared, so the clear has to store it and not lose it.
    box(w, "txtMaker")->setText(QStringLiteral("Saltmill"));
    QCheckBox* clear = check(w, "chkClearPrintList");
    clear->click();

    const QList<ItemRow> rows = run.items();
    QCOMPARE(rows.size(), sampleItems().size());
    for (const ItemRow& row : rows) {
        // Clearing resets the coupon mark and the quantity too, not only the print mark.
        QVERIFY2(!row.print && !row.coupon && row.quantity == 1, qPrintable(row.item));
    }
    QCOMPARE(findItem(rows, QStringLiteral("Pretzels"))->maker, QStringLiteral("Saltmill"));
    QCOMPARE(findItem(rows, QStringLiteral("Butter"))->price, QStringLiteral("4"));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Pretzels"));
    // Pretzels stood at 3, so the window shows the cleared row and not what it showed before.
    QCOMPARE(selectedQuantity(w), 1);
    QVERIFY(!check(w, "chkPrintList")->isChecked() && !check(w, "chkCoupon")->isChecked());
    // The box acts as a button: it unticks itself, and stays off while nothing is on the list.
    QVERIFY(!clear->isChecked() && !clear->isEnabled());
    QVERIFY(button(w, "cmdAdd")->isEnabled() && button(w, "cmdNext")->isEnabled());
    QVERIFY(!w->addFlag() && !w->listFlag());
    QCOMPARE(shownPrompts(), QStringList());
    // One item back on the list is enough to enable it again.
    check(w, "chkPrintList")->click();
    QVERIFY(clear->isEnabled());
}

void TestItemFields::blankItemNeverStored_data()
{
    QTest::addColumn<bool>("clear"); // Clear Print List, else Add
    QTest::newRow("Add") << false;
    QTest::newRow("Clear Print List") << true;
}

// An emptied item box locks Add and Clear Print List, but typing a price or ticking the print box
// frees them again; what they store first is then refused like a blank commit.
void TestItemFields::blankItemNeverStored()
{
    QFETCH(bool, clear);
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    box(w, "txtItem")->clear();
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    answerOk();
    if (clear) {
        // Before this the blank item has the clear box locked; the click on the print box unlocks
        // it.
        check(w, "chkPrintList")->click();
        QVERIFY(check(w, "chkClearPrintList")->isEnabled());
        check(w, "chkClearPrintList")->click();
    } else {
        box(w, "txtPrice")->setText(QStringLiteral("3"));
        QVERIFY(button(w, "cmdAdd")->isEnabled());
        button(w, "cmdAdd")->click();
    }
    // Exactly one message, though both an unlocked control and a blank item are involved.
    QCOMPARE(shownPrompts(), QStringList{ItemRequired});
    const std::optional<ItemRow> coffee = findItem(run.items(), QStringLiteral("Coffee"));
    QVERIFY(coffee.has_value());
    QCOMPARE(coffee->maker, QStringLiteral("Roastwell"));
    // Neither the maker nor the price of 3 typed in the Add row got through: the blank item holds
    // back the whole row.
    QCOMPARE(coffee->price, QStringLiteral("1234.5"));
    // Add left no empty row behind.
    QCOMPARE(run.items().size(), sampleItems().size());
}

// A file that refuses every write: the window says so and nothing stored changes.
void TestItemFields::databaseFailures()
{
    MasterListRun run(sampleItems());
    FrmForm1* w = run.window();
    const QList<ItemRow> before = run.items();
    // Reading still works in this mode, so the stored rows can go on being compared.
    QSqlQuery(run.database()->connection()).exec(QStringLiteral("PRAGMA query_only = ON"));

    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    answerOk();
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts().size(), 1);
    QVERIFY(shownPrompts().at(0).startsWith(QStringLiteral("The item could not be stored.")));
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee")); // no step was taken

    Dialogs::clearShown();
    answerOk();
    button(w, "cmdAdd")->click();
    QCOMPARE(shownPrompts().size(), 1);
    // Add stores the pending edit first; as that failed, the window must not go into add mode.
    QVERIFY(!w->addFlag());

    Dialogs::clearShown();
    answerOk();
    button(w, "cmdDelete")->click();
    QCOMPARE(shownPrompts().size(), 1);
    QVERIFY(shownPrompts().at(0).startsWith(QStringLiteral("The item could not be deleted.")));

    // The walk fails on the pending edit, and the commit that frees the window once more.
    Dialogs::clearShown();
    answerOk(2);
    check(w, "chkClearPrintList")->click();
    QCOMPARE(shownPrompts().size(), 2);
    QVERIFY(shownPrompts().at(0).startsWith(QStringLiteral("The shopping list could not be")));
    QVERIFY(shownPrompts().at(1).startsWith(QStringLiteral("The item could not be stored.")));
    // The controls locked for the walk are free again, so the user can go on after the failure.
    QVERIFY(button(w, "cmdNext")->isEnabled() && box(w, "txtItem")->isEnabled());
    QCOMPARE(run.items().size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        // Both columns the failed clear would have changed: the maker through the pending edit,
        // the print mark through the walk.
        QCOMPARE(run.items().at(i).maker, before.at(i).maker);
        QCOMPARE(run.items().at(i).print, before.at(i).print);
    }

    // Writable again: the edit still waiting is stored by the next commit.
    QSqlQuery(run.database()->connection()).exec(QStringLiteral("PRAGMA query_only = OFF"));
    Dialogs::clearShown();
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts(), QStringList());
    // Typed before the first refusal, the maker has outlasted the failed step, add, delete and
    // clear without being typed again.
    QCOMPARE(findItem(run.items(), QStringLiteral("Coffee"))->maker, QStringLiteral("Brewmaster"));
}

QTEST_MAIN(TestItemFields)
#include "tst_itemfields.moc"
