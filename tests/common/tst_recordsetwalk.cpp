// Setting fields on every row, set-based and row by row, and what a recordset keeps of its table
// (its order, the rows of its last search) across writes.
#include "common/itemstable.h"
#include "core/database.h"
#include "core/money.h"
#include "core/recordset.h"
#include "testsupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList Order{QStringLiteral("Category"), QStringLiteral("Item")};
const Criterion Dairy{QStringLiteral("Category"), QStringLiteral("dairy")};

// Rows as another tool may leave them: values this program can't read among them (quantities in
// words and with decimals, an amount with a decimal comma and one in words, a truth value of 2,
// dates that are none), and a row without a category.
const QString FixtureRows = QStringLiteral(
    "INSERT INTO Items (Category, Item, Maker, Quantity, Price, Print, ExpDate) VALUES "
    "('Dairy', 'milk', 'd1', 2, '0.50', 1, '2024-01-01'), "
    "('dairy', 'butter', 'd2', 'two', '1,5', 2, NULL), "
    "('Produce', 'apple', 'p1', 2.5, 'n/a', 1, 'abc'), "
    "(NULL, 'mystery', 'x1', 1, '0.5', NULL, NULL), "
    "('DAIRY', 'cheese', 'd3', 1, '2', 0, '2024-02-30'), "
    "('Produce', 'pear', 'p2', 4, '0.5', 0, '2024-03-01')");

// Every row of the table by row id, each value with its storage class: what another tool reads.
QStringList fileRows(Database& db)
{
    QSqlQuery query(db.connection());
    query.exec(QStringLiteral("SELECT rowid, quote(Category), quote(Item), quote(Maker), "
                              "quote(Quantity), quote(Price), quote(Print), quote(ExpDate) "
                              "FROM Items ORDER BY rowid"));
    return resultRows(query);
}

QString shown(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("?");
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toPlainString();
    return value.toString();
}

// The list as the recordset reads it, row by row from the first: makers, and every value.
QStringList listRows(Recordset& items)
{
    QStringList rows;
    for ((void)items.moveFirst(); items.hasCurrent(); (void)items.moveNext()) {
        QStringList values;
        for (const FieldSpec& field : items.table().fields)
            values << shown(items.value(field.name));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList makersOf(Recordset& items)
{
    QStringList makers;
    for ((void)items.moveFirst(); items.hasCurrent(); (void)items.moveNext())
        makers << items.value(QStringLiteral("Maker")).toString();
    return makers;
}

// The makers a search finds, first to last (a row that can't be read whole is found all the same).
QStringList found(Recordset& items, const Criterion& criterion)
{
    QStringList makers;
    (void)items.findFirst(criterion);
    while (!items.noMatch() && items.hasCurrent()) {
        makers << items.value(QStringLiteral("Maker")).toString();
        (void)items.findNext(criterion);
    }
    return makers;
}

// Moves to the row of the item without a search, which would replace the one kept.
bool moveTo(Recordset& items, const char* item)
{
    for ((void)items.moveFirst(); items.hasCurrent(); (void)items.moveNext()) {
        if (items.value(QStringLiteral("Item")).toString() == QLatin1String(item))
            return true;
    }
    return false;
}

// What the search must find: the rows of the list, in its order, whose category is Dairy.
QStringList dairyOfTheList(Recordset& items)
{
    QStringList makers;
    for ((void)items.moveFirst(); items.hasCurrent(); (void)items.moveNext()) {
        if (items.value(QStringLiteral("Category"))
                .toString()
                .compare(QStringLiteral("dairy"), Qt::CaseInsensitive) == 0)
            makers << items.value(QStringLiteral("Maker")).toString();
    }
    return makers;
}

} // namespace

class TstRecordsetWalk : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A fresh copy of the fixture, open.
    std::shared_ptr<Database> fixture(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!Database::create(path, recordsetSpec()))
            return nullptr;
        auto db = Database::open(path, recordsetSpec());
        if (!db || !QSqlQuery((*db)->connection()).exec(FixtureRows))
            return nullptr;
        return *db;
    }

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void setEveryRowGivesWhatTheWalkGives_data()
    {
        QTest::addColumn<QString>("only");     // the category the rows must have; "*" every row
        QTest::addColumn<QString>("setField"); // set to "Dairy" besides Print and Quantity
        QTest::addColumn<QString>("before");   // what happens between the build and the walk
        QTest::addColumn<int>("clear"); // rows with Print 0 and Quantity 1 after; -1: it fails

        QTest::newRow("every row") << "*"
                                   << ""
                                   << "" << 6;
        QTest::newRow("every row, one added here since the build") << "*"
                                                                   << ""
                                                                   << "add" << 7;
        QTest::newRow("every row, one added by another recordset") << "*"
                                                                   << ""
                                                                   << "other" << 6;
        QTest::newRow("a category, in another case") << "dairy"
                                                     << ""
                                                     << "" << 3;
        QTest::newRow("a category, which the walk sets") << "dairy"
                                                         << "Category"
                                                         << "" << 3;
        QTest::newRow("rows without a category") << ""
                                                 << ""
                                                 << "" << 2;
        QTest::newRow("one row refused") << "*"
                                         << ""
                                         << "refuse" << -1;
    }

    // Both forms on copies of one file: the same rows and fields in the file, the same list, the
    // same position, the same searches afterwards.
    void setEveryRowGivesWhatTheWalkGives()
    {
        QFETCH(QString, only);
        QFETCH(QString, setField);
        QFETCH(QString, before);
        QFETCH(int, clear);

        QStringList files, lists, searches;
        for (Walk walk : {Walk::SetBased, Walk::RowByRow}) {
            std::shared_ptr<Database> db =
                fixture(walk == Walk::SetBased ? QStringLiteral("a.db") : QStringLiteral("b.db"));
            QVERIFY(db);
            const QStringList untouched = fileRows(*db);
            Recordset items(db, QStringLiteral("Items"), Order);
            (void)items.refresh();
            (void)items.findFirst(Dairy); // butter, which can't be read whole
            QVERIFY(items.hasCurrent());
            const auto shownBefore = items.bookmark();
            if (before == QLatin1String("add") || before == QLatin1String("other")) {
                Recordset other(db, QStringLiteral("Items"));
                Recordset& adding = before == QLatin1String("add") ? items : other;
                QVERIFY(adding.addNew().ok());
                QVERIFY(adding.setValue(QStringLiteral("Maker"), QStringLiteral("n1")).ok());
                QVERIFY(adding.setValue(QStringLiteral("Print"), true).ok());
                QVERIFY(adding.update().ok());
            }
            if (before == QLatin1String("refuse"))
                QVERIFY(QSqlQuery(db->connection())
                            .exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Items "
                                                 "WHEN OLD.Item = 'pear' BEGIN SELECT RAISE("
                                                 "ABORT, 'refused by the fixture'); END")));
            Recordset::Assignments values{{QStringLiteral("Print"), false},
                                          {QStringLiteral("Quantity"), QStringLiteral("1")}};
            if (!setField.isEmpty())
                values.append({setField, QStringLiteral("Dairy")});
            const std::optional<Criterion> criterion =
                only == QLatin1String("*") ? std::nullopt
                                           : std::optional<Criterion>(Criterion{
                                                 QStringLiteral("Category"),
                                                 only.isEmpty() ? QVariant() : QVariant(only)});

            const Status set = items.setEveryRow(values, criterion, walk);

            QCOMPARE(set.ok(), clear >= 0);
            QSqlQuery query(db->connection());
            if (clear < 0) {
                QVERIFY2(set.error().contains(QStringLiteral("refused by the fixture")),
                         qPrintable(set.error()));
                QCOMPARE(fileRows(*db), untouched);
                if (walk == Walk::SetBased)
                    QCOMPARE(items.bookmark(), shownBefore);
            } else {
                QVERIFY2(set.ok(), qPrintable(set.error()));
                QVERIFY(items.eof() && !items.hasCurrent());
                query.exec(QStringLiteral("SELECT count(*) FROM Items WHERE Print IS 0 AND "
                                          "Quantity IS 1 AND typeof(Print) = 'integer'"));
                query.next();
                QCOMPARE(query.value(0).toInt(), clear);
            }
            // What can't be read stays as it was unless it is set.
            query.exec(QStringLiteral("SELECT Price, ExpDate FROM Items WHERE Item = 'apple'"));
            query.next();
            QCOMPARE(query.value(0).toString(), QStringLiteral("n/a"));
            QCOMPARE(query.value(1).toString(), QStringLiteral("abc"));
            files << fileRows(*db).join(QLatin1Char('\n'));
            lists << listRows(items).join(QLatin1Char('\n'));
            searches << found(items, Dairy).join(QLatin1Char(','));
            QCOMPARE(searches.last(), dairyOfTheList(items).join(QLatin1Char(',')));
        }
        QCOMPARE(files.at(0), files.at(1));
        QCOMPARE(lists.at(0), lists.at(1));
        QCOMPARE(searches.at(0), searches.at(1));
    }

    void listAndSearchFollowEveryWrite_data()
    {
        QTest::addColumn<QString>("write");
        for (const char* write :
             {"a field outside the order", "a field of the order", "the category, into the search",
              "the category, out of the search", "a new row in the search", "a new row outside it",
              "a deleted row, its id taken again", "every row, outside the order",
              "every row, the category", "through another recordset",
              "a noted write through the connection", "a rollback"})
            QTest::newRow(write) << QString::fromLatin1(write);
    }

    // Whatever this recordset or another wrote, a search finds what the list holds, and building
    // the list again gives what a recordset built afresh gives.
    void listAndSearchFollowEveryWrite()
    {
        QFETCH(QString, write);
        std::shared_ptr<Database> db = fixture(QStringLiteral("c.db"));
        QVERIFY(db);
        Recordset items(db, QStringLiteral("Items"), Order);
        (void)items.refresh();
        QCOMPARE(found(items, Dairy), dairyOfTheList(items)); // the search is kept from here
        auto change = [&](const char* item, const char* field, const QVariant& value) {
            QVERIFY(moveTo(items, item));
            QVERIFY(items.edit().ok());
            QVERIFY(items.setValue(QString::fromLatin1(field), value).ok());
            QVERIFY(items.update().ok());
        };
        auto add = [&](const char* category, const char* maker) {
            QVERIFY(items.addNew().ok());
            QVERIFY(items.setValue(QStringLiteral("Category"), QString::fromLatin1(category)).ok());
            QVERIFY(items.setValue(QStringLiteral("Item"), QStringLiteral("added")).ok());
            QVERIFY(items.setValue(QStringLiteral("Maker"), QString::fromLatin1(maker)).ok());
            QVERIFY(items.update().ok());
        };

        if (write == QLatin1String("a field outside the order")) {
            change("milk", "Print", false);
        } else if (write == QLatin1String("a field of the order")) {
            change("cheese", "Item", QStringLiteral("brie"));
        } else if (write == QLatin1String("the category, into the search")) {
            change("pear", "Category", QStringLiteral("Dairy"));
        } else if (write == QLatin1String("the category, out of the search")) {
            change("milk", "Category", QStringLiteral("Bakery"));
        } else if (write == QLatin1String("a new row in the search")) {
            add("Dairy", "n1");
        } else if (write == QLatin1String("a new row outside it")) {
            add("Bakery", "n1");
        } else if (write == QLatin1String("a deleted row, its id taken again")) {
            // The last row added goes; SQLite gives the next new row the same id.
            QVERIFY(moveTo(items, "pear"));
            const auto gone = items.bookmark();
            QVERIFY(items.remove().ok());
            add("Dairy", "n1");
            QVERIFY(items.moveLast().ok());
            QCOMPARE(items.bookmark(), gone);
        } else if (write == QLatin1String("every row, outside the order")) {
            QVERIFY(items.setEveryRow({{QStringLiteral("Print"), true}}).ok());
        } else if (write == QLatin1String("every row, the category")) {
            QVERIFY(
                items
                    .setEveryRow({{QStringLiteral("Category"), QStringLiteral("Dairy")}},
                                 Criterion{QStringLiteral("Category"), QStringLiteral("produce")})
                    .ok());
        } else if (write == QLatin1String("through another recordset")) {
            Recordset other(db, QStringLiteral("Items"));
            (void)other.refresh();
            QVERIFY(moveTo(other, "apple"));
            QVERIFY(other.edit().ok());
            QVERIFY(other.setValue(QStringLiteral("Category"), QStringLiteral("Dairy")).ok());
            QVERIFY(other.update().ok());
        } else if (write == QLatin1String("a noted write through the connection")) {
            QVERIFY(QSqlQuery(db->connection())
                        .exec(QStringLiteral("UPDATE Items SET Category = 'Dairy' WHERE "
                                             "Item = 'apple'")));
            db->noteOutsideWrite();
        } else {
            const Status undone = db->transaction([&] {
                Status step =
                    items.setEveryRow({{QStringLiteral("Category"), QStringLiteral("Dairy")}});
                return step ? Status::failure(QStringLiteral("taken back")) : step;
            });
            QCOMPARE(undone.error(), QStringLiteral("taken back"));
        }

        QCOMPARE(found(items, Dairy), dairyOfTheList(items));
        (void)items.refresh();
        Recordset fresh(db, QStringLiteral("Items"), Order);
        (void)fresh.refresh();
        QCOMPARE(makersOf(items), makersOf(fresh));
        QCOMPARE(found(items, Dairy), dairyOfTheList(items));
    }
};

QTEST_GUILESS_MAIN(TstRecordsetWalk)
#include "tst_recordsetwalk.moc"
