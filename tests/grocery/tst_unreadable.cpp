// Values another tool wrote in a form the master-list window can't read: shown empty with a
// message naming them, and left in the file as they were until the user edits that very field.
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "groceryprogram.h"
#include "groceryschema.h"
#include "grocerystore.h"
#include "testsupport.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QLineEdit* box(FrmForm1* w, const char* name)
{
    return control<QLineEdit>(w, QString::fromLatin1(name));
}
QPushButton* button(FrmForm1* w, const char* name)
{
    return control<QPushButton>(w, QString::fromLatin1(name));
}

// Coffee, the first Beverages item, as another tool left it.
const QString Coffee = QStringLiteral("UPDATE MasterList SET %1 WHERE Item = 'Coffee'");

// The master list as a tool may make it, with columns of no type: a number put in keeps its
// storage class, where the program's own file keeps an amount as text.
const QStringList Untyped{
    QStringLiteral("ALTER TABLE MasterList RENAME TO Typed"),
    QStringLiteral("CREATE TABLE MasterList (Category, Item, Maker, Measure, Price, Taxable, "
                   "Coupon, Print, Quantity)"),
    QStringLiteral("INSERT INTO MasterList SELECT * FROM Typed"),
    QStringLiteral("DROP TABLE Typed")};

// The fields' stored values, as SQL literals (their storage class shows: '1,5' or 7.99).
QString storedLiterals(const std::shared_ptr<Database>& database, const QString& fields)
{
    QSqlQuery query(database->connection());
    if (!query.exec(
            QStringLiteral("SELECT %1 FROM MasterList WHERE Item = 'Coffee'").arg(fields)) ||
        !query.next())
        return QStringLiteral("(no row)");
    return query.value(0).toString();
}

// Every stored price, as SQL literals, in the order the rows were added.
QString storedPrices(const std::shared_ptr<Database>& database)
{
    QSqlQuery query(database->connection());
    if (!query.exec(QStringLiteral("SELECT group_concat(quote(Price), ' ') FROM (SELECT Price "
                                   "FROM MasterList ORDER BY rowid)")) ||
        !query.next())
        return QStringLiteral("(no rows)");
    return query.value(0).toString();
}

} // namespace

class TestUnreadable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWindowTests(); }
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void leftAsStored_data();
    void leftAsStored();
    void unreadablePriceIsBrowsed_data();
    void unreadablePriceIsBrowsed();
    void userEditReplaces_data();
    void userEditReplaces();
    void storedButNotReadBack();
};

void TestUnreadable::leftAsStored_data()
{
    QTest::addColumn<QString>("assignments"); // what another tool wrote into Coffee
    QTest::addColumn<QString>("field");       // the one that can't be read
    QTest::addColumn<bool>("untyped");        // in a table of columns without types

    QTest::newRow("price with a decimal comma") << "Price = '1,5'"
                                                << "Price" << false;
    QTest::newRow("floating-point price") << "Price = 7.99"
                                          << "Price" << true;
    // With Quantity 2 the quantity rule would tick the print box as the item is shown.
    QTest::newRow("print mark -1") << "Print = -1, Quantity = 2"
                                   << "Print" << false;
    QTest::newRow("print mark 2") << "Print = 2, Quantity = 2"
                                  << "Print" << false;
    QTest::newRow("quantity in words") << "Quantity = 'two'"
                                       << "Quantity" << false;
    QTest::newRow("fractional quantity") << "Quantity = 2.5"
                                         << "Quantity" << false;
    QTest::newRow("taxable 2") << "Taxable = 2"
                               << "Taxable" << false;
}

// Start (its activation commits), Next, Previous back to the item, then Esc: every commit and
// the close go over the item, and none of them may replace what it can't read, nor say that
// something could not be stored.
void TestUnreadable::leftAsStored()
{
    QFETCH(QString, assignments);
    QFETCH(QString, field);
    QFETCH(bool, untyped);
    QStringList statements = untyped ? Untyped : QStringList();
    statements << Coffee.arg(assignments);
    QTemporaryDir dir;
    const QString path =
        makeGroceryFile(dir.path(), sampleItems(), QStringLiteral("0.06"), statements);
    const QString columns = QStringLiteral("quote(Price)||' '||quote(Print)||' '||quote(Quantity)"
                                           "||' '||quote(Taxable)");
    const QString before = [&] {
        auto db = Database::open(path, groceryDatabaseSpec());
        return db ? storedLiterals(*db, columns) : db.error();
    }();

    answerOk(2); // the item shown at start, and again after Previous
    GroceryProgram program(path);
    FrmForm1* w = program.loadMasterList(nullptr);
    QVERIFY(w);
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    button(w, "cmdNext")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Orange juice"));
    button(w, "cmdPrevious")->click();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    QTest::keyClick(box(w, "txtItem"), Qt::Key_Escape);

    // Told each time the item was shown, naming the field; never that it could not be stored.
    const QStringList prompts = shownPrompts();
    QCOMPARE(prompts.size(), 2);
    for (const QString& prompt : prompts) {
        QVERIFY2(prompt.startsWith(QStringLiteral("The item is shown, but not all of it")) &&
                     prompt.contains('"' + field + '"'),
                 qPrintable(prompt));
    }
    QCOMPARE(storedLiterals(program.store()->database(), columns), before);
}

void TestUnreadable::unreadablePriceIsBrowsed_data()
{
    QTest::addColumn<QString>("item");  // whose price can't be read
    QTest::addColumn<QString>("reach"); // how the window comes to show it
    QTest::newRow("at start") << "Coffee"
                              << "start";
    QTest::newRow("by Next") << "Orange juice"
                             << "Next";
    QTest::newRow("by Previous") << "Coffee"
                                 << "Previous";
    QTest::newRow("by its picture") << "Coffee"
                                    << "picture";
}

// The empty price box of a price that can't be read is no price being entered: the window
// browses the item with every command of a stored item, counts its price as 0 and leaves the
// value in the file.
void TestUnreadable::unreadablePriceIsBrowsed()
{
    QFETCH(QString, item);
    QFETCH(QString, reach);
    const bool first = item == QLatin1String("Coffee"); // shown at start
    answerOk(first ? 1 : 0);
    MasterListRun run(
        sampleItems(), QStringLiteral("0.06"),
        {QStringLiteral("UPDATE MasterList SET Price = '1,5' WHERE Item = '%1'").arg(item)});
    FrmForm1* w = run.window();
    const QString before = storedPrices(run.database());
    QVERIFY2(before.contains(QStringLiteral("'1,5'")), qPrintable(before));
    answerOk(reach == QLatin1String("start") ? 0 : 1);
    if (reach == QLatin1String("Next")) {
        button(w, "cmdNext")->click();
    } else if (reach == QLatin1String("Previous")) {
        button(w, "cmdNext")->click();
        button(w, "cmdPrevious")->click();
    } else if (reach == QLatin1String("picture")) {
        button(w, "cmdNext")->click();
        QTest::mouseClick(control<QWidget>(w, QStringLiteral("Picture1")), Qt::LeftButton);
    }
    QCOMPARE(box(w, "txtItem")->text(), item);
    QCOMPARE(box(w, "txtPrice")->text(), QString());
    QVERIFY(allUnlocked(w));
    QVERIFY(!w->addFlag());
    for (const char* cost : {"lblPreTax", "lblSalesTax", "lblTotalCost"})
        QCOMPARE(control<QLabel>(w, QString::fromLatin1(cost))->text(), QStringLiteral("0.00"));

    // On and back, and the close: nothing of it replaces the price.
    answerOk(1);
    if (first) {
        button(w, "cmdNext")->click();
        button(w, "cmdPrevious")->click();
    } else {
        button(w, "cmdPrevious")->click();
        button(w, "cmdNext")->click();
    }
    QCOMPARE(box(w, "txtItem")->text(), item);
    QVERIFY(allUnlocked(w));
    QTest::keyClick(box(w, "txtItem"), Qt::Key_Escape);
    run.destroyWindow();
    const auto file = Database::open(run.path(), groceryDatabaseSpec());
    QVERIFY2(file.ok(), qPrintable(file.error()));
    QCOMPARE(storedPrices(*file), before);
}

void TestUnreadable::userEditReplaces_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("stored"); // the field's literal afterwards

    QTest::newRow("a typed price") << "Price = '1,5'"
                                   << "price"
                                   << "quote(Price) = '''2'''";
    // Typed and erased again: an empty price box like any other, stored as 0.
    QTest::newRow("a price typed and erased") << "Price = '1,5'"
                                              << "price erased"
                                              << "quote(Price) = '''0'''";
    QTest::newRow("a ticked print box") << "Print = 2, Quantity = 2"
                                        << "print"
                                        << "Print = 1";
}

// The user's own edit of the field is what replaces the value.
void TestUnreadable::userEditReplaces()
{
    QFETCH(QString, assignments);
    QFETCH(QString, edit);
    QFETCH(QString, stored);
    answerOk(); // the item shown at start
    MasterListRun run(sampleItems(), QStringLiteral("0.06"), {Coffee.arg(assignments)});
    FrmForm1* w = run.window();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    if (edit.startsWith(QLatin1String("price")))
        QTest::keyClicks(box(w, "txtPrice"), QStringLiteral("2"));
    if (edit == QLatin1String("price erased")) {
        QTest::keyClick(box(w, "txtPrice"), Qt::Key_Backspace);
        QVERIFY(w->addFlag()); // the usual rule: a price being entered
        QVERIFY(!button(w, "cmdAdd")->isEnabled());
    }
    if (!edit.startsWith(QLatin1String("price")))
        control<QCheckBox>(w, QStringLiteral("chkPrintList"))->click();
    button(w, "cmdNext")->click();
    QCOMPARE(storedLiterals(run.database(), stored), QStringLiteral("1"));
}

// A write that went through is never reported as one that failed: here another tool's trigger
// takes the row away as soon as it is stored.
void TestUnreadable::storedButNotReadBack()
{
    MasterListRun run(sampleItems(), QStringLiteral("0.06"),
                      {QStringLiteral("CREATE TRIGGER gone AFTER UPDATE ON MasterList BEGIN "
                                      "DELETE FROM MasterList WHERE rowid = NEW.rowid; END")});
    FrmForm1* w = run.window();
    QCOMPARE(box(w, "txtItem")->text(), QStringLiteral("Coffee"));
    box(w, "txtMaker")->setText(QStringLiteral("Brewmaster"));
    answerOk();
    button(w, "cmdNext")->click();
    QCOMPARE(shownPrompts().size(), 1);
    QVERIFY2(shownPrompts().at(0).startsWith(
                 QStringLiteral("The item was stored, but it could not be read again.")),
             qPrintable(shownPrompts().at(0)));
}

QTEST_MAIN(TestUnreadable)
#include "tst_unreadable.moc"
