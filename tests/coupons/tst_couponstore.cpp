/*
 * Exercises the coupon store against a real database file, written fresh for each test in a
 * temporary directory. A test describes its coupons, its history and any extra SQL, lets the open
 * helper build the file and open the store, then moves the store's cursor with openCategory and
 * the find calls before it reads or alters the current coupon. Results are checked twice: in what
 * the store says is current, and in the table rows read back through the store's own database. The
 * failure tests plant SQLite triggers that refuse a write, which shows whether a half-done
 * operation is taken back whole.
 */
#include "couponschema.h"
#include "couponstore.h"

#include "support_coupons.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Beverages = QStringLiteral("Beverages");
const QString Snacks = QStringLiteral("Snacks");

// Takes the month before the day, with 2025 as the usual year: day(5, 1) is 1 May 2025 and day(1,
// 5, 2026) is 5 January 2026.
QDate day(int month, int dayOfMonth, int year = 2025)
{
    return QDate(year, month, dayOfMonth);
}

// Walks the category with findFirst and findNext and so moves the store's cursor: a caller that
// needs a certain coupon current must find it again afterwards. The walk also ends at a row that
// reports a problem, and that row is not listed.
QStringList items(CouponStore& store, const QString& category)
{
    QStringList seen;
    CouponStore::Found found = store.findFirst(category);
    while (found.found && found.problem.isEmpty()) {
        seen << store.current().item;
        found = store.findNext(category);
    }
    return seen;
}

} // namespace

class TestCouponStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what an earlier one stored.
    void init();

    void orderAndAddedRows();
    void rowWithoutValues();
    void rowWithUnreadableValue();
    void removalTally_data();
    void removalTally();
    void removalThatFailsLeavesBoth();
    void addThatFailsLeavesTheFile();
    void resetIsAllOrNothing();
    void resetWithoutCurrentCoupon();

private:
    // Gives null when the file can't be built or opened, so a test checks the pointer before its
    // first use.
    std::unique_ptr<CouponStore> open(const QList<FixtureCoupon>& rows,
                                      const QList<FixtureHistory>& history = {},
                                      const QStringList& statements = {});
    // Owns the directory that holds the database; replacing or destroying it deletes the directory
    // with the file inside.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestCouponStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The file name matters beyond this line: removalThatFailsLeavesBoth expects to find it in the
    // error text.
    m_path = m_dir->filePath(QStringLiteral("Tlydb.mdb"));
}

std::unique_ptr<CouponStore> TestCouponStore::open(const QList<FixtureCoupon>& rows,
                                                   const QList<FixtureHistory>& history,
                                                   const QStringList& statements)
{
    // The extra statements take effect on a table that already holds the fixture rows. The tests
    // count on this: a trigger that refuses every insert would otherwise keep out the fixture's
    // own coupons, and an UPDATE would find nothing to alter.
    if (!makeCouponFile(m_path, rows, history, statements))
        return nullptr;
    Result<std::unique_ptr<CouponStore>> store = CouponStore::open(m_path);
    if (!store) {
        qWarning() << store.error();
        return nullptr;
    }
    // The result is a named local holding a unique_ptr, which can't be copied, so ownership has to
    // be moved out to the caller.
    return std::move(*store);
}

void TestCouponStore::orderAndAddedRows()
{
    // Stored out of order, with two coupons alike in every ordering field.
    std::unique_ptr<CouponStore> store =
        open({coupon(Beverages, QStringLiteral("tea"), day(5, 1)),
              coupon(Beverages, QStringLiteral("Cola"), day(6, 1), QStringLiteral("2")),
              coupon(Snacks, QStringLiteral("Chips"), day(5, 1)),
              coupon(Beverages, QStringLiteral("Cola"), day(6, 1), QStringLiteral("3")),
              coupon(Beverages, QStringLiteral("apple juice"), day(7, 1))});
    QVERIFY(store);
    // Builds the sorted list for the category. Letter case does not count in the order: "apple
    // juice" comes before "Cola", where a plain byte comparison would put the capital first.
    QVERIFY(store->openCategory(Beverages).found);
    QCOMPARE(items(*store, Beverages), QStringList({"apple juice", "Cola", "Cola", "tea"}));
    // Ties keep the order the rows were added in.
    QVERIFY(store->findFirst(Beverages).found);
    // One step past "apple juice" is the first of the two Colas. The one worth 2 was stored before
    // the one worth 3, so 2 is expected here.
    QVERIFY(store->findNext(Beverages).found);
    QCOMPARE(store->current().value->toPlainString(), QStringLiteral("2"));

    // An added coupon stays last until the next build, and is current after the add.
    CouponFields fields{Beverages,
                        day(8, 1),
                        QStringLiteral("Bottled water"),
                        QStringLiteral("Spring"),
                        QStringLiteral("6 pack"),
                        2,
                        *Money::fromPlainString(QStringLiteral("0.5")),
                        false};
    // The date and the name would sort this coupon in among the others, so its place at the end of
    // the next list can come only from having been added last.
    QVERIFY(store->add(fields).ok());
    QCOMPARE(store->current().item, QStringLiteral("Bottled water"));
    QVERIFY(!store->current().print); // a new coupon is off the grocery list
    QCOMPARE(items(*store, Beverages),
             QStringList({"apple juice", "Cola", "Cola", "tea", "Bottled water"}));
    // Opening the category again sorts anew, and "Bottled water" moves from fifth place to second.
    QVERIFY(store->openCategory(Beverages).found);
    QCOMPARE(items(*store, Beverages),
             QStringList({"apple juice", "Bottled water", "Cola", "Cola", "tea"}));
    // A category without coupons is reported as not found.
    QVERIFY(!store->openCategory(QStringLiteral("Produce")).found);
}

// A coupon with nothing but a category and an item must still open and be shown, with each lacking
// value reported as absent and not as a zero or a made-up date.
void TestCouponStore::rowWithoutValues()
{
    FixtureCoupon bare;
    bare.category = Beverages;
    bare.item = QStringLiteral("Bare");
    bare.maker = QString();
    bare.quantity = QVariant();
    bare.value = QVariant();
    bare.expDate = QVariant();
    bare.noExpire = QVariant();
    bare.print = QVariant();
    std::unique_ptr<CouponStore> store = open({bare});
    QVERIFY(store);
    QVERIFY(store->openCategory(Beverages).found);
    const CouponView view = store->current();
    QVERIFY(!view.quantity && !view.value && !view.expDate && !view.noExpire && !view.print);

    // Still removable: no year to tally it under, so History stays empty.
    QVERIFY(store->remove(RemovalAnswer::Used).ok());
    QVERIFY(tableRows(store->database(), CouponsTable::Name).isEmpty());
    QVERIFY(tableRows(store->database(), HistoryTable::Name).isEmpty());
}

// One bad value must not lock the user out of the file or of the rest of the row. The steps follow
// the cursor: they leave the bad coupon, come back to it, fail to remove it, then repair it and
// remove it.
void TestCouponStore::rowWithUnreadableValue()
{
    // Another tool wrote words where an amount belongs, into the first row of the table.
    std::unique_ptr<CouponStore> store =
        open({coupon(Beverages, QStringLiteral("Cola"), day(3, 1), QStringLiteral("1"), true),
              coupon(Beverages, QStringLiteral("Tea"), day(3, 1))},
             {}, {QStringLiteral("UPDATE Coupons SET Value = 'a dollar' WHERE Item = 'Cola'")});
    QVERIFY(store); // the file opens all the same

    // Found and problem are separate answers: the row is there and becomes current, while the
    // problem text names the column that could not be read.
    const CouponStore::Found found = store->openCategory(Beverages);
    QVERIFY(found.found);
    QVERIFY2(found.problem.contains(CouponsTable::Value), qPrintable(found.problem));
    QCOMPARE(store->current().item, QStringLiteral("Cola"));
    QVERIFY(!store->current().value);
    QVERIFY(store->findNext(Beverages).problem.isEmpty());
    // Steps back from Tea to Cola. Without this the removal below would act on Tea, whose value is
    // readable, and would succeed.
    QVERIFY(store->findPrevious(Beverages).found);

    // Its tally would be a guess: refused, and nothing changes.
    QVERIFY(!store->remove(RemovalAnswer::Used).ok());
    QCOMPARE(tableRows(store->database(), CouponsTable::Name).size(), 2);
    QVERIFY(tableRows(store->database(), HistoryTable::Name).isEmpty());

    // Its mark can still be cleared, and a change writes every value anew.
    QVERIFY(store->resetMarks().ok());
    QCOMPARE(
        tableRows(store->database(), CouponsTable::Name).first().value(CouponsTable::Print).toInt(),
        0);
    // Works on the current coupon, so it relies on Cola having stayed current through the refused
    // removal and the reset. It replaces the words in the value column with a proper amount.
    QVERIFY(store
                ->change({Beverages, day(3, 1), QStringLiteral("Cola"), QStringLiteral("Fizz"),
                          QStringLiteral("6 pack"), 1,
                          *Money::fromPlainString(QStringLiteral("1.25")), false})
                .ok());
    QCOMPARE(tableRows(store->database(), CouponsTable::Name)
                 .first()
                 .value(CouponsTable::Value)
                 .toString(),
             QStringLiteral("1.25"));
    // The same call that was refused above now passes, since there is an amount to tally, and it
    // leaves one history row.
    QVERIFY(store->remove(RemovalAnswer::Used).ok());
    QCOMPARE(tableRows(store->database(), HistoryTable::Name).size(), 1);
}

// Each row extends the answers of the one before it. The coupons go in the order a (2025, 0.5), b
// (2025, 0.75), c (2026, 2), d (2024, 1.25), so the second answer "no" adds 0.75 to the discarded
// side of the 2025 row. Expected history rows stand in the order they were first written, not by
// year, which is why 2024 comes last.
void TestCouponStore::removalTally_data()
{
    QTest::addColumn<QStringList>("answers"); // one a removal, of the category's first coupon
    QTest::addColumn<QStringList>("history"); // Year,Used,UsedValue,Discarded,DiscardedValue

    QTest::newRow("first of a year, used") << QStringList{"yes"} << QStringList{"2025,1,0.5,0,0"};
    QTest::newRow("one used, one not, same year")
        << QStringList{"yes", "no"} << QStringList{"2025,1,0.5,1,0.75"};
    QTest::newRow("another year gets its own row")
        << QStringList{"yes", "no", "no"} << QStringList{"2025,1,0.5,1,0.75", "2026,0,0,1,2"};
    QTest::newRow("never expiring: the stored date's year")
        << QStringList{"yes", "no", "no", "yes"}
        << QStringList{"2025,1,0.5,1,0.75", "2026,0,0,1,2", "2024,1,1.25,0,0"};
}

void TestCouponStore::removalTally()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, history);

    FixtureCoupon three =
        coupon(Beverages, QStringLiteral("c"), day(1, 5, 2026), QStringLiteral("2"));
    FixtureCoupon never =
        coupon(Beverages, QStringLiteral("d"), day(12, 1, 2024), QStringLiteral("1.25"));
    // The coupon never expires, yet its stored date of December 2024 still decides the history
    // year.
    never.noExpire = true;
    FixtureCoupon a = coupon(Beverages, QStringLiteral("a"), day(3, 1), QStringLiteral("0.5"));
    // With three pieces at 0.5 the history must show 0.5 and a count of 1, not 1.5 and 3.
    a.quantity = qint64(3); // the face value counts once
    std::unique_ptr<CouponStore> store = open(
        {a, coupon(Beverages, QStringLiteral("b"), day(9, 9), QStringLiteral("0.75")), three,
         never},
        {FixtureHistory{QStringLiteral("1999"), 4, QStringLiteral("4"), 0, QStringLiteral("0")}});
    QVERIFY(store);
    QVERIFY(store->openCategory(Beverages).found);
    for (const QString& answer : answers) {
        // A removal leaves no coupon current, so each round has to find the first one again; that
        // is a at first, then b, and so on.
        QVERIFY(store->findFirst(Beverages).found);
        QVERIFY(store
                    ->remove(answer == QLatin1String("yes") ? RemovalAnswer::Used
                                                            : RemovalAnswer::Discarded)
                    .ok());
        QVERIFY(!store->hasCurrent());
    }
    QStringList stored;
    const QList<QVariantMap> rows = tableRows(store->database(), HistoryTable::Name);
    for (const QVariantMap& row : rows) {
        if (row.value(HistoryTable::Year).toString() == QLatin1String("1999")) {
            QCOMPARE(row.value(HistoryTable::Used).toInt(), 4); // another year's row is left alone
            continue;
        }
        // Joins the columns in the order used by the data table, so a row reads like
        // "2025,1,0.5,1,0.75".
        stored << QStringList{row.value(HistoryTable::Year).toString(),
                              row.value(HistoryTable::Used).toString(),
                              row.value(HistoryTable::UsedValue).toString(),
                              row.value(HistoryTable::Discarded).toString(),
                              row.value(HistoryTable::DiscardedValue).toString()}
                      .join(QLatin1Char(','));
    }
    QCOMPARE(stored, history);
    // One answer leaves three of the four coupons, four answers leave none.
    QCOMPARE(tableRows(store->database(), CouponsTable::Name).size(), 4 - answers.size());
}

// Removing writes to two tables, the tally in History and the delete in Coupons. The trigger makes
// the delete fail, and neither table may then show a change.
void TestCouponStore::removalThatFailsLeavesBoth()
{
    std::unique_ptr<CouponStore> store =
        open({coupon(Beverages, QStringLiteral("Cola"), day(3, 1)),
              coupon(Beverages, QStringLiteral("Tea"), day(3, 1))},
             {},
             {QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Coupons "
                             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")});
    QVERIFY(store);
    QVERIFY(store->openCategory(Beverages).found);
    // Moves on to the second coupon, so that a cursor falling back to the first one after the
    // failure would show up in the last check.
    QVERIFY(store->findNext(Beverages).found);
    const Status removed = store->remove(RemovalAnswer::Used).status();
    QVERIFY(!removed.ok());
    QVERIFY2(removed.error().contains(QStringLiteral("Tlydb.mdb")), qPrintable(removed.error()));
    // The tally was taken back with the delete, and the coupon is still the current one.
    QVERIFY(tableRows(store->database(), HistoryTable::Name).isEmpty());
    QCOMPARE(tableRows(store->database(), CouponsTable::Name).size(), 2);
    QVERIFY(store->hasCurrent());
    QCOMPARE(store->current().item, QStringLiteral("Tea"));
}

// Covers the three calls that write to one coupon: add, change and setMark. The triggers refuse
// both inserts and updates, and they are created once Cola is already stored.
void TestCouponStore::addThatFailsLeavesTheFile()
{
    std::unique_ptr<CouponStore> store =
        open({coupon(Beverages, QStringLiteral("Cola"), day(3, 1), QStringLiteral("1"), true)}, {},
             {QStringLiteral("CREATE TRIGGER noadd BEFORE INSERT ON Coupons "
                             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"),
              QStringLiteral("CREATE TRIGGER nochange BEFORE UPDATE ON Coupons "
                             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")});
    QVERIFY(store);
    QVERIFY(store->openCategory(Beverages).found);
    CouponFields fields{Beverages,
                        day(8, 1),
                        QStringLiteral("Water"),
                        QStringLiteral("Spring"),
                        QStringLiteral("6 pack"),
                        2,
                        Money(),
                        false};
    QVERIFY(!store->add(fields).ok());
    QVERIFY(!store->change(fields).ok());
    // The stored mark is set, so clearing it would be a real change. The checks below expect it
    // still set, both in the table and in the current coupon.
    QVERIFY(!store->setMark(false).ok());
    // Nothing was written, and the recordset still stands on the coupon with its stored values.
    const QList<QVariantMap> rows = tableRows(store->database(), CouponsTable::Name);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(CouponsTable::Item).toString(), QStringLiteral("Cola"));
    QCOMPARE(rows.first().value(CouponsTable::Print).toInt(), 1);
    QCOMPARE(store->current().item, QStringLiteral("Cola"));
    QVERIFY(store->current().print);
    // The refused add must not leave an extra row behind in the recordset either.
    QCOMPARE(store->coupons().rowCount(), 1);
}

// The trigger stops only the update of Pretzels, while Cola and Chips could be updated without
// trouble. Finding all three marks still set shows that the reset is undone as a whole.
void TestCouponStore::resetIsAllOrNothing()
{
    const QList<FixtureCoupon> rows{
        coupon(Beverages, QStringLiteral("Cola"), day(3, 1), QStringLiteral("1"), true),
        coupon(Snacks, QStringLiteral("Chips"), day(3, 1), QStringLiteral("1"), true),
        coupon(Snacks, QStringLiteral("Pretzels"), day(3, 1), QStringLiteral("1"), true)};
    std::unique_ptr<CouponStore> store =
        open(rows, {},
             {QStringLiteral("CREATE TRIGGER stuck BEFORE UPDATE ON Coupons WHEN OLD.Item = "
                             "'Pretzels' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")});
    QVERIFY(store);
    QVERIFY(store->openCategory(Snacks).found);
    QCOMPARE(store->current().item, QStringLiteral("Chips"));
    QVERIFY(!store->resetMarks().ok());
    for (const QVariantMap& row : tableRows(store->database(), CouponsTable::Name))
        QCOMPARE(row.value(CouponsTable::Print).toInt(), 1);
    // Back on the coupon that was current, with its mark as stored.
    QCOMPARE(store->current().item, QStringLiteral("Chips"));
    QVERIFY(store->current().print);

    // Runs on the store's own connection. With the trigger gone the same reset succeeds, so the
    // earlier failure has not left the store unable to write.
    QSqlQuery drop(store->database().connection());
    QVERIFY(drop.exec(QStringLiteral("DROP TRIGGER stuck")));
    QVERIFY(store->resetMarks().ok());
    for (const QVariantMap& row : tableRows(store->database(), CouponsTable::Name))
        QCOMPARE(row.value(CouponsTable::Print).toInt(), 0);
    QCOMPARE(store->current().item, QStringLiteral("Chips"));
}

void TestCouponStore::resetWithoutCurrentCoupon()
{
    // After the last coupon of a category is removed no coupon is current: the marks of the
    // other categories are still cleared.
    std::unique_ptr<CouponStore> store =
        open({coupon(Beverages, QStringLiteral("Cola"), day(3, 1), QStringLiteral("1"), true),
              coupon(Snacks, QStringLiteral("Chips"), day(3, 1), QStringLiteral("1"), true)});
    QVERIFY(store);
    QVERIFY(store->openCategory(Beverages).found);
    QVERIFY(store->remove(RemovalAnswer::Discarded).ok());
    // Cola was the only beverage, so nothing can be found and the reset below runs without a
    // current coupon.
    QVERIFY(!store->findFirst(Beverages).found);
    QVERIFY(store->resetMarks().ok());
    const QList<QVariantMap> rows = tableRows(store->database(), CouponsTable::Name);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(CouponsTable::Print).toInt(), 0);

    // An empty table: nothing to do, nothing reported.
    QVERIFY(store->openCategory(Snacks).found);
    QVERIFY(store->remove(RemovalAnswer::Used).ok());
    QVERIFY(store->resetMarks().ok());
}

// Starts the tests with a QCoreApplication only, as the store needs no windows. The include below
// brings in the meta-object code for the class, which is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCouponStore)
#include "tst_couponstore.moc"
