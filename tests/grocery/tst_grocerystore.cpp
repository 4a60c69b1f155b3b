/*
 * Runs the store against real database files, each written into a temporary folder of its own and
 * then opened. An item walk needs a recordset bound to data1 and refreshed first; it hands each
 * item to a callback, whose status decides whether the walk goes on. The rate is opened and read
 * before it is looked at or stored, and a second store on the same file shows what was really
 * written.
 */
#include "grocerystore.h"

#include "core/binding.h"
#include "grocery/support_grocery.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ends the whole test program if the file can't be opened, since QVERIFY returns without a value
// and can't be used in a function that returns one.
std::unique_ptr<GroceryStore> openStore(const QString& path)
{
    Result<std::unique_ptr<GroceryStore>> opened = GroceryStore::open(path);
    if (!opened)
        qFatal("%s", qPrintable(opened.error()));
    return std::move(*opened);
}

} // namespace

class TestGroceryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }
    void walkVisitsEveryItemInListOrder();
    void walkStopsAtTheFirstFailure();
    void rateOfTheFirstRow_data();
    void rateOfTheFirstRow();
};

// The lists meet every item of a category in one run, and take only a stored true as listed.
void TestGroceryStore::walkVisitsEveryItemInListOrder()
{
    // Declared before the store, so it is destroyed after it: the file is closed by the time its
    // folder is removed.
    QTemporaryDir dir;
    const QString path = makeGroceryFile(dir.path(), sampleItems());
    std::unique_ptr<GroceryStore> store = openStore(path);
    QVERIFY(QSqlQuery(store->database()->connection())
                .exec(QStringLiteral("UPDATE MasterList SET Print = NULL, Price = NULL "
                                     "WHERE Item = 'Butter'")));
    BoundRecordset data1(store->data1());
    // Refreshed only after the update above, so that the walk meets the nulls in the Butter row.
    QVERIFY(data1.refresh());

    QStringList seen;
    const GroceryStore::Walked walked = store->walkItems(data1, [&](const GroceryItem& item) {
        seen << QStringLiteral("%1/%2/%3/%4/%5")
                    .arg(item.category, item.item,
                         item.print ? QStringLiteral("listed") : QStringLiteral("-"),
                         item.price ? item.price->toPlainString() : QStringLiteral("none"))
                    .arg(item.quantity.value_or(0));
        return Status::success();
    });
    QVERIFY(walked.left);
    QVERIFY2(walked.status.ok(), qPrintable(walked.status.error()));
    QCOMPARE(seen, (QStringList{
                       "Beverages/Coffee/listed/1234.5/1",
                       "Beverages/Orange juice/-/2.5/3",
                       "Dairy Products/Butter/-/none/4",
                       "Dairy Products/Milk/listed/3.25/2",
                       "Snacks/Pretzels/listed/1.99/3",
                   }));
    // A full walk leaves the store's own recordset past the last item, not back where it began.
    QVERIFY(store->data1().eof());
}

void TestGroceryStore::walkStopsAtTheFirstFailure()
{
    QTemporaryDir dir;
    std::unique_ptr<GroceryStore> store = openStore(makeGroceryFile(dir.path(), sampleItems()));
    BoundRecordset data1(store->data1());
    QVERIFY(data1.refresh());
    int visited = 0;
    const GroceryStore::Walked walked = store->walkItems(data1, [&](const GroceryItem&) {
        return ++visited == 2 ? Status::failure(QStringLiteral("stop")) : Status::success();
    });
    // This is true here as in the full walk, so the status is what tells a stopped walk from a
    // finished one.
    QVERIFY(walked.left);
    QCOMPARE(walked.status.error(), QStringLiteral("stop"));
    QCOMPARE(visited, 2);
    // The recordset stays on the item whose callback failed, the second in list order.
    QCOMPARE(store->current().item, QStringLiteral("Orange juice"));
}

void TestGroceryStore::rateOfTheFirstRow_data()
{
    QTest::addColumn<std::optional<QString>>("rate"); // in the file; no value: no row
    QTest::addColumn<bool>("row");
    QTest::addColumn<QString>("read"); // "" for no rate
    QTest::newRow("a rate") << std::optional<QString>(QStringLiteral("0.0625")) << true
                            << QStringLiteral("0.0625");
    QTest::newRow("no rate in the row") << std::optional<QString>(QString()) << true << QString();
    QTest::newRow("no row") << std::optional<QString>() << false << QString();
}

void TestGroceryStore::rateOfTheFirstRow()
{
    QFETCH(std::optional<QString>, rate);
    QFETCH(bool, row);
    QFETCH(QString, read);
    QTemporaryDir dir;
    const QString path = makeGroceryFile(dir.path(), sampleItems(), rate);
    {
        std::unique_ptr<GroceryStore> store = openStore(path);
        // Both calls succeed without a rate row too; its absence is reported by hasRateRow() and
        // is no error.
        QVERIFY(store->openRate());
        QVERIFY(store->readRate());
        QCOMPARE(store->hasRateRow(), row);
        QCOMPARE(store->rate() ? store->rate()->toPlainString() : QString(), read);
        // Storing changes an existing row and never adds one: without a row it fails, and the file
        // still reads "none" at the end.
        const Status stored = store->storeRate(money("0.07"));
        QCOMPARE(stored.ok(), row);
        if (row)
            QCOMPARE(store->rate()->toPlainString(), QStringLiteral("0.07"));
    }
    // The first store is gone with its block, so this value comes from the file and not from
    // memory.
    std::unique_ptr<GroceryStore> again = openStore(path);
    QCOMPARE(storedRate(again->database()), row ? QStringLiteral("0.07") : QStringLiteral("none"));
}

QTEST_GUILESS_MAIN(TestGroceryStore)
#include "tst_grocerystore.moc"
