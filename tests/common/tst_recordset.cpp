/*
 * Drives Recordset against a real database file that init creates anew for each test and each data
 * row. Tests add rows through a helper, refresh a recordset to read them in order, then move,
 * find, edit, add or remove and compare both the recordset's list and the table itself. A change
 * starts with addNew or edit, takes its fields from setValue and reaches the file with update.
 * Some tests also write by SQL on the same connection, as an outside program would, and call
 * noteOutsideWrite where a recordset must notice.
 */
#include "common/itemstable.h"
#include "core/database.h"
#include "core/money.h"
#include "core/recordset.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The sort fields for most tests. Maker is not among them, so the tests use it as a label that
// tells which row is current.
const QStringList Order{QStringLiteral("Category"), QStringLiteral("Item")};

// The text must be a valid plain amount: the result is taken without a check.
Money amount(const char* text)
{
    return *Money::fromPlainString(QString::fromLatin1(text));
}

} // namespace

class TstRecordset : public QObject {
    Q_OBJECT

private:
    // Declared before the database so that it is destroyed after it; the directory is then deleted
    // when the file is no longer held through m_db.
    QTemporaryDir m_dir;
    std::shared_ptr<Database> m_db;

    // Rows of (Category, Item, Maker), added in this order.
    void add(std::initializer_list<std::array<const char*, 3>> rows)
    {
        // This recordset has no order and is never refreshed, so adding must work without reading
        // the table first. A failed check in here is recorded but leaves only this function, and
        // the calling test carries on.
        Recordset items(m_db, QStringLiteral("Items"));
        for (const auto& row : rows) {
            QVERIFY(items.addNew().ok());
            QVERIFY(items.setValue(QStringLiteral("Category"), QString::fromUtf8(row[0])).ok());
            QVERIFY(items.setValue(QStringLiteral("Item"), QString::fromUtf8(row[1])).ok());
            QVERIFY(items.setValue(QStringLiteral("Maker"), QString::fromUtf8(row[2])).ok());
            const Status added = items.update();
            QVERIFY2(added.ok(), qPrintable(added.error()));
        }
    }

    // The makers from the current row to the end; the walk leaves the recordset at the end.
    static QStringList makersFromHere(Recordset& items)
    {
        QStringList makers;
        while (items.hasCurrent()) {
            makers << items.value(QStringLiteral("Maker")).toString();
            // A failed move ends the walk; without the break, a move that fails and stays on its
            // row would loop for ever.
            if (!items.moveNext().ok())
                break;
        }
        return makers;
    }

    // Asks the table directly instead of a recordset, so a test can tell what reached the file
    // from what the list shows. The default condition is true for every row.
    qint64 count(const QString& where = QStringLiteral("1"))
    {
        QSqlQuery query(m_db->connection());
        query.exec(QStringLiteral("SELECT count(*) FROM Items WHERE ") + where);
        query.next();
        return query.value(0).toLongLong();
    }

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    // Runs before every test function and every data row. By then cleanup has let go of the
    // previous database, so its file can be deleted and built again from nothing.
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("Test.db")));
        m_db.reset();
        QVERIFY(Database::create(m_dir.filePath(QStringLiteral("Test.db")), recordsetSpec()).ok());
        auto db = Database::open(m_dir.filePath(QStringLiteral("Test.db")), recordsetSpec());
        QVERIFY2(db.ok(), qPrintable(db.error()));
        m_db = *db;
    }

    // Runs after a failed test as well. The test's own recordsets have gone out of scope by this
    // point.
    void cleanup() { m_db.reset(); }

    void orderIgnoresCaseAndKeepsTiesInAddedOrder()
    {
        add({{"b", "x", "m1"},
             {"A", "y", "m2"},
             {"a", "y", "m3"},
             {"B", "a", "m4"},
             {"a", "Y", "m5"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        // The three rows in category a with item y, in either case, are ties and keep the order
        // m2, m3, m5. In category b, item a puts m4 before m1.
        QCOMPARE(makersFromHere(items), (QStringList{"m2", "m3", "m5", "m4", "m1"}));
        QVERIFY(items.eof());

        // A sort field that the table lacks is reported by refresh; the constructor has no status
        // to return.
        Recordset empty(m_db, QStringLiteral("Items"), {QStringLiteral("Nowhere")});
        QVERIFY(!empty.refresh().ok());
    }

    // A re-read that hands over its rows gives what moving from the first row to the last gives:
    // the same rows in the same order, the same values, the same row that cannot be read whole.
    void visitedRowsAreTheMovedRows()
    {
        add({{"b", "x", "m1"}, {"A", "y", "m2"}, {"a", "y", "m3"}, {"B", "a", "m4"}});
        // Gives m3 a price that is no amount, so that one row in the middle of the order cannot be
        // read whole.
        QVERIFY(QSqlQuery(m_db->connection())
                    .exec(QStringLiteral("UPDATE Items SET Price = CASE Maker WHEN 'm3' THEN "
                                         "'a dollar' ELSE '0.5' END, ExpDate = '2025-03-12'")));
        // A direct SQL statement is not noticed by itself; outsideWriteIsFoundOnceNoted shows the
        // rule.
        m_db->noteOutsideWrite();
        const QStringList fields{"Category", "Item",  "Maker",  "Quantity",
                                 "Price",    "Print", "ExpDate"};
        QStringList visited, moved;
        Recordset items(m_db, QStringLiteral("Items"), Order);
        // The refresh as a whole succeeds although one price is unreadable. The visitor is still
        // handed that row, with the trouble in the status beside it.
        QVERIFY(items
                    .refresh([&](const Recordset::Row& row, const Status& readable) {
                        QStringList values{readable.ok() ? "ok" : readable.error()};
                        // The type name goes in with the text; otherwise a missing value and an
                        // empty text would look alike, as would an amount and a text with the same
                        // digits.
                        for (const QString& field : fields)
                            values << row.value(field).toString() + row.value(field).typeName();
                        visited << values.join('|');
                    })
                    .ok());
        Status at = items.moveFirst();
        // The loop ends on eof and not on a failed status, because a move onto a partly unreadable
        // row fails and still arrives there.
        for (; !items.eof(); at = items.moveNext()) {
            QStringList values{at.ok() ? "ok" : at.error()};
            for (const QString& field : fields)
                values << items.value(field).toString() + items.value(field).typeName();
            moved << values.join('|');
        }
        QCOMPARE(visited, moved);
        QCOMPARE(visited.size(), 4);
        // The order is m2, m3, m4, m1, so the row with the bad price is the second.
        QVERIFY(visited.at(1).contains("m3") && !visited.at(1).startsWith("ok"));

        Recordset nowhere(m_db, QStringLiteral("Items"), {QStringLiteral("Nowhere")});
        QVERIFY(!nowhere.refresh([](const Recordset::Row&, const Status&) {}).ok());
    }

    void findsWalkTheOrderAndKeepTheRowOnNoMatch()
    {
        add({{"Dairy", "milk", "d1"},
             {"Produce", "apple", "p1"},
             {"dairy", "butter", "d2"},
             {"Produce", "pear", "p2"},
             {"DAIRY", "cheese", "d3"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        const Criterion dairy{QStringLiteral("Category"), QStringLiteral("Dairy")};
        auto maker = [&] { return items.value(QStringLiteral("Maker")).toString(); };

        // Dairy in any case matches three rows, and the item order decides which comes first, not
        // the order in which they were added.
        QVERIFY(items.findFirst(dairy).ok());
        QCOMPARE(maker(), QStringLiteral("d2")); // butter, cheese, milk
        QVERIFY(items.findNext(dairy).ok());
        QCOMPARE(maker(), QStringLiteral("d3"));
        QVERIFY(items.findNext(dairy).ok());
        QCOMPARE(maker(), QStringLiteral("d1"));
        QVERIFY(!items.noMatch());
        // Finding nothing is no error: the call succeeds, noMatch turns true and the current row
        // stays where it was.
        QVERIFY(items.findNext(dairy).ok());
        QVERIFY(items.noMatch());
        QCOMPARE(maker(), QStringLiteral("d1"));
        QVERIFY(items.findPrevious(dairy).ok());
        QCOMPARE(maker(), QStringLiteral("d3"));

        const Criterion produce{QStringLiteral("Category"), QStringLiteral("Produce")};
        // Both Produce rows come after d3 in the order, so a search backwards cannot reach them.
        QVERIFY(items.findPrevious(produce).ok());
        QVERIFY(items.noMatch());
        QCOMPARE(maker(), QStringLiteral("d3"));
        QVERIFY(items.findFirst({QStringLiteral("Category"), QStringLiteral("Bakery")}).ok());
        QVERIFY(items.noMatch());
        QCOMPARE(maker(), QStringLiteral("d3"));
        // A field that does not exist is a failure, unlike a value that no row has.
        QVERIFY(!items.findFirst({QStringLiteral("Nowhere"), QStringLiteral("x")}).ok());

        // A find sees a change made through another recordset of the same file.
        Recordset other(m_db, QStringLiteral("Items"));
        // With no sort order given, this recordset starts on the first row added, which is d1, the
        // milk. The edit therefore moves d1 to Bakery.
        QVERIFY(other.refresh().ok());
        QVERIFY(other.edit().ok());
        QVERIFY(other.setValue(QStringLiteral("Category"), QStringLiteral("Bakery")).ok());
        QVERIFY(other.update().ok());
        QVERIFY(items.findFirst({QStringLiteral("Category"), QStringLiteral("Bakery")}).ok());
        QVERIFY(!items.noMatch());
        QCOMPARE(maker(), QStringLiteral("d1"));

        // Non-text fields are compared as values.
        QVERIFY(items.findFirst({QStringLiteral("Quantity"), QStringLiteral("1")}).ok());
        QVERIFY(!items.noMatch());
        QVERIFY(items.findFirst({QStringLiteral("Quantity"), qint64(2)}).ok());
        QVERIFY(items.noMatch());
    }

    // Taking the connection to read changes nothing; a write made through it is found once noted.
    void outsideWriteIsFoundOnceNoted()
    {
        add({{"Dairy", "milk", "d1"}, {"Produce", "apple", "p1"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        const Criterion bakery{QStringLiteral("Category"), QStringLiteral("Bakery")};
        QVERIFY(items.findFirst(bakery).ok());
        QVERIFY(items.noMatch());

        // The statement itself leaves the generation as it was. The find is required to see the
        // change only after noteOutsideWrite.
        const quint64 before = m_db->generation();
        QVERIFY(
            QSqlQuery(m_db->connection())
                .exec(QStringLiteral("UPDATE Items SET Category = 'Bakery' WHERE Maker = 'p1'")));
        QCOMPARE(m_db->generation(), before);
        m_db->noteOutsideWrite();
        QVERIFY(items.findFirst(bakery).ok());
        QVERIFY(!items.noMatch());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("p1"));
    }

    void valueWithAnApostrophe()
    {
        // The third value would end a quoted string early if it were pasted into SQL. Finding it,
        // and still counting three rows afterwards, shows that values are handled as data.
        add({{"Snacks", "Cook's", "c1"}, {"Snacks", "Cooks", "c2"}, {"Snacks", "'; DROP", "c3"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        // The search ignores case but not the apostrophe: it has to stop at Cook's and not at
        // Cooks.
        QVERIFY(items.findFirst({QStringLiteral("Item"), QStringLiteral("cook's")}).ok());
        QVERIFY(!items.noMatch());
        QCOMPARE(items.value(QStringLiteral("Item")).toString(), QStringLiteral("Cook's"));
        QVERIFY(items.findFirst({QStringLiteral("Item"), QStringLiteral("'; DROP")}).ok());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("c3"));
        QCOMPARE(count(), 3);
    }

    void addedRowFollowsTheOthersUntilRefresh()
    {
        add({{"b", "b", "m1"}, {"c", "c", "m2"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        const auto before = items.bookmark();
        // While an addition is pending, bookmark still names the old row but value reads the new
        // one, here with its default Quantity of 1.
        QVERIFY(items.addNew().ok());
        QCOMPARE(items.bookmark(), before); // the row current before the addition
        QCOMPARE(items.value(QStringLiteral("Quantity")), QVariant(qint64(1)));
        QVERIFY(items.setValue(QStringLiteral("Category"), QStringLiteral("a")).ok());
        QVERIFY(items.setValue(QStringLiteral("Maker"), QStringLiteral("new")).ok());
        QVERIFY(items.update().ok());
        // After update the old row is current again. The new row stands last in the list, although
        // its category a sorts before b and c.
        QCOMPARE(items.bookmark(), before);
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("m1"));
        QCOMPARE(makersFromHere(items), (QStringList{"m1", "m2", "new"}));
        QVERIFY(items.moveLast().ok());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("new"));
        // Reading the table again applies the order, which brings the new row to the front.
        QVERIFY(items.refresh().ok());
        QCOMPARE(makersFromHere(items), (QStringList{"new", "m1", "m2"}));

        // At the end, a row added stays after the end: eof does not turn into the new row.
        QVERIFY(items.eof());
        QVERIFY(items.addNew().ok());
        // The list grows by one behind the end position. If eof were just a comparison of the
        // position with the row count, the new row would become current here.
        QVERIFY(items.update().ok());
        QVERIFY(items.eof());
        QVERIFY(!items.hasCurrent());
    }

    void editKeepsThePlaceAndDropsAPendingNewRow()
    {
        add({{"a", "a", "m1"}, {"b", "b", "m2"}, {"c", "c", "m3"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        QVERIFY(items.addNew().ok());
        QVERIFY(items.setValue(QStringLiteral("Maker"), QStringLiteral("dropped")).ok());
        // Starting an edit gives up the pending addition without an error, and value reads the
        // stored row m1 again.
        QVERIFY(items.edit().ok());
        QVERIFY(!items.addPending());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("m1"));
        QVERIFY(items.setValue(QStringLiteral("Category"), QStringLiteral("z")).ok());
        QVERIFY(items.update().ok());
        // Still three rows, so the dropped addition never reached the file.
        QCOMPARE(count(), 3);
        QCOMPARE(items.value(QStringLiteral("Category")).toString(), QStringLiteral("z"));
        // The row with category z keeps its first place in the list until the refresh below sorts
        // it behind m2 and m3.
        QCOMPARE(makersFromHere(items), (QStringList{"m1", "m2", "m3"}));
        QVERIFY(items.refresh().ok());
        QCOMPARE(makersFromHere(items), (QStringList{"m2", "m3", "m1"}));

        // The walk above left the recordset past the end with no change open, so both calls have
        // to fail.
        QVERIFY(!items.update().ok()); // nothing in progress
        QVERIFY(!items.edit().ok());   // past the end: no row to change
    }

    void removeLeavesNoRowCurrentUntilTheNextMove()
    {
        add({{"a", "a", "m1"}, {"a", "b", "m2"}, {"a", "c", "m3"}, {"b", "d", "m4"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        QVERIFY(items.moveNext().ok());
        // The bookmark is copied before the removal, because afterwards there is no current row to
        // ask for one.
        const auto removed = *items.bookmark();
        QVERIFY(items.remove().ok());
        // Removing leaves a third state: no current row, yet not at the end. Callers must check
        // hasCurrent and not rely on eof alone before they read a value.
        QVERIFY(!items.hasCurrent());
        QVERIFY(!items.eof());
        QVERIFY(!items.bookmark());
        QVERIFY(!items.value(QStringLiteral("Maker")).isValid());
        QVERIFY(!items.remove().ok());
        // A bookmark to a deleted row is refused; it does not land on a neighbour.
        QVERIFY(!items.setBookmark(removed).ok());
        QCOMPARE(count(), 3);
        QCOMPARE(items.rowCount(), 3);
        // Moving on goes from where the deleted row stood.
        QVERIFY(items.moveNext().ok());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("m3"));
        // The gap now lies between m1 and m4. Searching forward from it finds no further a, and
        // searching backwards reaches m1.
        QVERIFY(items.remove().ok());
        QVERIFY(items.findNext({QStringLiteral("Category"), QStringLiteral("a")}).ok());
        QVERIFY(items.noMatch());
        QVERIFY(items.findPrevious({QStringLiteral("Category"), QStringLiteral("a")}).ok());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("m1"));
        QVERIFY(items.moveLast().ok());
        QVERIFY(items.remove().ok());
        // The last row is gone, so the step from its gap leads to the end. Either status is
        // accepted as long as eof is true.
        QVERIFY(items.moveNext().ok() || items.eof());
        QVERIFY(items.eof());
    }

    void bookmarks()
    {
        add({{"a", "a", "m1"}, {"b", "b", "m2"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        const auto first = items.bookmark();
        QVERIFY(first);
        QVERIFY(items.moveNext().ok());
        QVERIFY(items.setBookmark(*first).ok());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("m1"));
        QVERIFY(items.setBookmark(*first).ok()); // to the current row itself
        // An unknown bookmark fails and leaves the current row alone.
        QVERIFY(!items.setBookmark(*first + 1000).ok());
        QCOMPARE(items.value(QStringLiteral("Maker")).toString(), QStringLiteral("m1"));
        QVERIFY(items.moveLast().ok());
        // Stepping from the last row to the end succeeds. A further step from the end is the one
        // that fails.
        QVERIFY(items.moveNext().ok());
        QVERIFY(items.eof());
        QVERIFY(!items.bookmark());
        QVERIFY(!items.moveNext().ok());
    }

    void noValueIsKeptApartFromEmptyText()
    {
        Recordset items(m_db, QStringLiteral("Items"));
        QVERIFY(items.addNew().ok());
        // A null QString given to a text field is stored as empty text, while an invalid QVariant
        // is stored as NULL. For an amount, which has no empty form, the empty text also becomes
        // NULL.
        QVERIFY(items.setValue(QStringLiteral("Item"), QString()).ok());
        QVERIFY(items.setValue(QStringLiteral("Maker"), QVariant()).ok());
        QVERIFY(items.setValue(QStringLiteral("Price"), QString()).ok());
        QVERIFY(items.update().ok());
        QCOMPARE(count(QStringLiteral("Item = '' AND Maker IS NULL AND Price IS NULL")), 1);
        QVERIFY(items.refresh().ok());
        const QVariant item = items.value(QStringLiteral("Item"));
        QVERIFY(item.isValid());
        QCOMPARE(item.toString(), QString());
        QVERIFY(!items.value(QStringLiteral("Maker")).isValid());
        QVERIFY(!items.value(QStringLiteral("Price")).isValid());
        // In SQL, comparing with NULL by an equals sign is never true, so a find for no value
        // needs a condition of its own.
        QVERIFY(items.findFirst({QStringLiteral("Maker"), QVariant()}).ok());
        QVERIFY(!items.noMatch());
    }

    void setValueTakesTextInTheFieldsKind_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("expected"); // invalid: refused

        auto money = [](const char* text) { return QVariant::fromValue(amount(text)); };
        // Typed text follows the pinned locale, with its group separators and decimal point.
        QTest::newRow("amount text")
            << "Price" << QVariant(QStringLiteral("1,234.50")) << money("1234.5");
        QTest::newRow("amount") << "Price" << money("0.0625") << money("0.0625");
        QTest::newRow("amount, no number")
            << "Price" << QVariant(QStringLiteral("abc")) << QVariant();
        // A double is refused even when it is exact, as 0.5 is; amounts come in as text or as
        // Money.
        QTest::newRow("amount, a double") << "Price" << QVariant(0.5) << QVariant();
        QTest::newRow("whole text")
            << "Quantity" << QVariant(QStringLiteral("07")) << QVariant(qint64(7));
        // An int is accepted and comes back as a 64-bit number, the type in which the field is
        // read.
        QTest::newRow("whole int") << "Quantity" << QVariant(3) << QVariant(qint64(3));
        QTest::newRow("whole, no number")
            << "Quantity" << QVariant(QStringLiteral("x")) << QVariant();
        QTest::newRow("truth 1") << "Print" << QVariant(QStringLiteral("1")) << QVariant(true);
        QTest::newRow("truth 0") << "Print" << QVariant(0) << QVariant(false);
        QTest::newRow("truth bool") << "Print" << QVariant(true) << QVariant(true);
        // Truth values are 0 and 1 and nothing else; other numbers do not count as true.
        QTest::newRow("truth 2") << "Print" << QVariant(QStringLiteral("2")) << QVariant();
        // The pinned locale puts the month first, so this is the fifth of March.
        QTest::newRow("date short form")
            << "ExpDate" << QVariant(QStringLiteral("3/5/2024")) << QVariant(QDate(2024, 3, 5));
        QTest::newRow("date ISO") << "ExpDate" << QVariant(QStringLiteral("2024-03-05"))
                                  << QVariant(QDate(2024, 3, 5));
        QTest::newRow("date, none") << "ExpDate" << QVariant(QStringLiteral("soon")) << QVariant();
        QTest::newRow("text") << "Item" << QVariant(QStringLiteral("Tea")) << QVariant("Tea");
        // A number is not turned into text on the way in. Reading is more lenient, as the last row
        // of valuesWrittenByAnotherTool_data shows.
        QTest::newRow("text, a number") << "Item" << QVariant(5) << QVariant();
        QTest::newRow("unknown field") << "Colour" << QVariant(QStringLiteral("red")) << QVariant();
    }

    void setValueTakesTextInTheFieldsKind()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, given);
        QFETCH(QVariant, expected);
        Recordset items(m_db, QStringLiteral("Items"));
        // Without addNew or edit there is no row to write to, so setValue has to fail.
        QVERIFY(!items.setValue(QStringLiteral("Item"), QStringLiteral("x")).ok()); // no edit
        QVERIFY(items.addNew().ok());
        const Status set = items.setValue(field, given);
        QCOMPARE(set.ok(), expected.isValid());
        if (!set.ok()) {
            // The refusal has to name the field, so that a user can tell which entry is wrong.
            QVERIFY2(set.error().contains(field), qPrintable(set.error()));
            return;
        }
        QVERIFY(items.update().ok());
        QVERIFY(items.refresh().ok());
        const QVariant stored = items.value(field);
        // QVariant treats an int and a 64-bit number of equal value as equal, so the type needs a
        // check of its own.
        QCOMPARE(stored.metaType(), expected.metaType());
        if (expected.metaType() == QMetaType::fromType<Money>())
            QCOMPARE(stored.value<Money>(), expected.value<Money>());
        else
            QCOMPARE(stored, expected);
    }

    void valuesWrittenByAnotherTool_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");   // bound as it is: its type picks the storage class
        QTest::addColumn<QVariant>("expected"); // invalid: refused, read as no value
        QTest::addColumn<QString>("shown");     // what the refusal quotes

        auto money = [](const char* text) { return QVariant::fromValue(amount(text)); };
        QTest::newRow("amount text") << "Price" << QVariant("0.50") << money("0.5") << "";
        QTest::newRow("amount integer") << "Price" << QVariant(qint64(3)) << money("3") << "";
        // A stored floating-point number is no amount, even one that looks exact. The refusal
        // quotes numbers of this kind bare, and texts and integers in quotation marks.
        QTest::newRow("amount real") << "Price" << QVariant(0.5) << QVariant() << "0.5";
        QTest::newRow("amount word") << "Price" << QVariant("abc") << QVariant() << "\"abc\"";
        // Stored amounts must fit four decimals. Typed text with a fifth decimal is rounded by
        // parseMoney, but a stored one is refused so that its value is not silently changed.
        QTest::newRow("amount five decimals")
            << "Price" << QVariant("0.12345") << QVariant() << "\"0.12345\"";
        QTest::newRow("whole text digits")
            << "Quantity" << QVariant("12") << QVariant(qint64(12)) << "";
        QTest::newRow("whole real") << "Quantity" << QVariant(2.5) << QVariant() << "2.5";
        QTest::newRow("whole word") << "Quantity" << QVariant("seven") << QVariant() << "\"seven\"";
        QTest::newRow("truth 1") << "Print" << QVariant(qint64(1)) << QVariant(true) << "";
        QTest::newRow("truth text 0") << "Print" << QVariant("0") << QVariant(false) << "";
        // Some programs store true as -1; it is refused like any other value besides 0 and 1.
        QTest::newRow("truth -1") << "Print" << QVariant(qint64(-1)) << QVariant() << "\"-1\"";
        QTest::newRow("truth word") << "Print" << QVariant("yes") << QVariant() << "\"yes\"";
        QTest::newRow("date") << "ExpDate" << QVariant("2024-02-29") << QVariant(QDate(2024, 2, 29))
                              << "";
        // 2023 is no leap year. The text has the form of a date, but no such day exists.
        QTest::newRow("date not in the calendar")
            << "ExpDate" << QVariant("2023-02-29") << QVariant() << "\"2023-02-29\"";
        QTest::newRow("date word") << "ExpDate" << QVariant("abc") << QVariant() << "\"abc\"";
        QTest::newRow("date number")
            << "ExpDate" << QVariant(qint64(20240101)) << QVariant() << "\"20240101\"";
        QTest::newRow("text from a number")
            << "Item" << QVariant(qint64(42)) << QVariant("42") << "";
    }

    void valuesWrittenByAnotherTool()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        QFETCH(QString, shown);
        {
            // Another tool's table: columns without types keep every value as it was bound.
            QSqlQuery query(m_db->connection());
            QVERIFY(query.exec(QStringLiteral("DROP TABLE Items")));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE Items (Category, Item, Maker, "
                                              "Quantity, Price, Print, ExpDate)")));
            // A column name cannot be a bound parameter, so it goes into the text in quotes, while
            // the value is bound and keeps its type.
            query.prepare(
                QStringLiteral("INSERT INTO Items (Category, \"%1\") VALUES ('a', ?)").arg(field));
            query.addBindValue(stored);
            QVERIFY(query.exec());
        }
        Recordset items(m_db, QStringLiteral("Items"));
        // The refresh lands on the only row, and its status reports whether that row could be read
        // whole.
        const Status read = items.refresh();
        QVERIFY(items.hasCurrent()); // readable or not, the row is there to move past
        // One bad field does not spoil the others in its row.
        QCOMPARE(items.value(QStringLiteral("Category")).toString(), QStringLiteral("a"));
        const QVariant value = items.value(field);
        if (!expected.isValid()) {
            QVERIFY(!read.ok());
            // The message must name the table, the field and the value found, which is what
            // someone needs to repair the data.
            for (const QString& part : {QStringLiteral("\"Items\""), '"' + field + '"', shown})
                QVERIFY2(read.error().contains(part), qPrintable(read.error()));
            QVERIFY(!value.isValid());
            // The row was reached, and which of its fields could not be read is known.
            QVERIFY(items.partlyRead(read));
            QVERIFY(items.unreadable(field) && !items.unreadable(QStringLiteral("Category")));
            // Changing another field leaves the unreadable value as another tool wrote it.
            QVERIFY(items.edit().ok());
            QVERIFY(items.setValue(QStringLiteral("Maker"), QStringLiteral("m")).ok());
            QVERIFY(items.update().ok());
            QVERIFY(items.unreadable(field));
            QSqlQuery query(m_db->connection());
            QVERIFY(query.exec(QStringLiteral("SELECT \"%1\" FROM Items").arg(field)));
            QVERIFY(query.next());
            // Read by SQL, since the recordset itself gives no value for this field.
            QCOMPARE(query.value(0).toString(), stored.toString());
            return;
        }
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QVERIFY(!items.unreadable(field));
        QCOMPARE(value.metaType(), expected.metaType());
        if (expected.metaType() == QMetaType::fromType<Money>())
            QCOMPARE(value.value<Money>(), expected.value<Money>());
        else
            QCOMPARE(value, expected);
    }

    // A search whose statement the engine refuses says why, not that its parameters don't fit.
    void searchThatCannotBePrepared()
    {
        add({{"a", "a", "m1"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        {
            // The table disappears after the recordset has read its rows, and the change is noted
            // so that the next find has to ask the file.
            QSqlQuery query(m_db->connection());
            QVERIFY(query.exec(QStringLiteral("DROP TABLE Items")));
            m_db->noteOutsideWrite();
        }
        const Status searched = items.findFirst({QStringLiteral("Category"), QStringLiteral("a")});
        QVERIFY(!searched.ok());
        // Qt complains about a parameter count mismatch when a statement that was never prepared
        // is run with bound values. That message would hide the real cause, so the error has to
        // come from preparing.
        QVERIFY2(searched.error().contains(QStringLiteral("no such table")) &&
                     !searched.error().contains(QStringLiteral("Parameter")),
                 qPrintable(searched.error()));
    }

    void failedWritesLeaveFileAndListAsTheyWere_data()
    {
        QTest::addColumn<QString>("operation");
        // The word goes into the trigger's SQL and also picks the branch in the test.
        QTest::newRow("update") << "UPDATE";
        QTest::newRow("insert") << "INSERT";
        QTest::newRow("delete") << "DELETE";
    }

    void failedWritesLeaveFileAndListAsTheyWere()
    {
        QFETCH(QString, operation);
        add({{"a", "a", "m1"}, {"b", "b", "m2"}});
        {
            QSqlQuery query(m_db->connection());
            // The trigger aborts the statement before the row is touched. It is created after the
            // rows are added, because the insert case would otherwise refuse those as well.
            QVERIFY(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON Items BEGIN "
                                              "SELECT RAISE(ABORT, 'refused by the fixture'); END")
                                   .arg(operation)));
        }
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        Status done;
        if (operation == QLatin1String("UPDATE")) {
            QVERIFY(items.edit().ok());
            QVERIFY(items.setValue(QStringLiteral("Maker"), QStringLiteral("changed")).ok());
            done = items.update();
            QVERIFY(items.editing()); // the edit is still there to be retried or dropped
            // Dropping the edit makes value read the stored row again; the walk below would
            // otherwise meet the pending text.
            items.cancelUpdate();
        } else if (operation == QLatin1String("INSERT")) {
            QVERIFY(items.addNew().ok());
            done = items.update();
            // A failed insert keeps the new row pending, just as a failed change stays open.
            QVERIFY(items.addPending());
            items.cancelUpdate();
        } else {
            done = items.remove();
        }
        QVERIFY(!done.ok());
        QVERIFY2(done.error().contains(QStringLiteral("refused by the fixture")),
                 qPrintable(done.error()));
        QVERIFY(items.hasCurrent());
        // A failed removal must not take the row out of the list while it is still in the file.
        QCOMPARE(items.rowCount(), 2);
        QCOMPARE(makersFromHere(items), (QStringList{"m1", "m2"}));
        // Counts the two makers by name and then all rows, so neither a changed row nor an extra
        // one goes unnoticed.
        QCOMPARE(count(QStringLiteral("Maker IN ('m1', 'm2')")), 2);
        QCOMPARE(count(), 2);
    }

    void transactionIsAllOrNothingAndBatchKeepsEarlierWork()
    {
        add({{"a", "a", "m1"}, {"b", "b", "m2"}});
        Recordset items(m_db, QStringLiteral("Items"), Order);
        QVERIFY(items.refresh().ok());
        // Clears the first row and then fails before the second, so exactly one change has been
        // written when the error comes back. It starts with moveFirst, so it can run again from
        // any position.
        auto clearMakers = [&] {
            if (Status moved = items.moveFirst(); !moved)
                return moved;
            for (int i = 0; i < 2; ++i) {
                if (i == 1)
                    return Status::failure(QStringLiteral("stopped half way"));
                Status step = items.edit();
                if (step)
                    step = items.setValue(QStringLiteral("Maker"), QStringLiteral("cleared"));
                if (step)
                    step = items.update();
                if (step)
                    step = items.moveNext();
                if (!step)
                    return step;
            }
            return Status::success();
        };

        // The error from the body is passed on, and the one change already made is taken back.
        const Status undone = m_db->transaction(clearMakers);
        QCOMPARE(undone.error(), QStringLiteral("stopped half way"));
        QCOMPARE(count(QStringLiteral("Maker = 'cleared'")), 0);

        // The same work in a batch returns the same error but keeps the change to the first row.
        const Status kept = m_db->batch(clearMakers);
        QCOMPARE(kept.error(), QStringLiteral("stopped half way"));
        QCOMPARE(count(QStringLiteral("Maker = 'cleared'")), 1);

        // A failing transaction inside a batch takes back only its own part.
        const Status nested = m_db->batch([&] {
            // Reads the rows again before adding, so the list starts from what the table holds
            // after the two runs above.
            if (Status built = items.refresh(); !built)
                return built;
            (void)m_db->transaction([&] {
                (void)items.addNew();
                (void)items.update();
                return Status::failure(QStringLiteral("inner"));
            });
            // Adding must still work right after the inner transaction has been rolled back, with
            // nothing of its row left in the way.
            Status step = items.addNew();
            if (step)
                step = items.setValue(QStringLiteral("Maker"), QStringLiteral("outer"));
            return step ? items.update() : step;
        });
        QVERIFY2(nested.ok(), qPrintable(nested.error()));
        // Two rows from the start plus the outer one; a fourth would mean that the inner addition
        // had survived.
        QCOMPARE(count(), 3);
        QCOMPARE(count(QStringLiteral("Maker = 'outer'")), 1);
    }
};

QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
