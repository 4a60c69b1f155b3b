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

} // namespace

class TestUnreadable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWindowTests(); }
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void leftAsStored_data();
    void leftAsStored();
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

void TestUnreadable::userEditReplaces_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("stored"); // the field's literal afterwards

    QTest::newRow("a typed price") << "Price = '1,5'"
                                   << "price"
                                   << "quote(Price) = '''2'''";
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
    if (edit == QLatin1String("price"))
        QTest::keyClicks(box(w, "txtPrice"), QStringLiteral("2"));
    else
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
