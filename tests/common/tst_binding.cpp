/*
 * Checks how a BoundRecordset carries values between controls and the recordset behind it:
 * filling, noticing edits, storing them when a row is left, and keeping them when a write fails. A
 * map of plain structs plays the controls, and init() binds a getter and a setter for each field
 * over a new file with three rows: apple, pear and leek. The setter and the simulated user both go
 * through type(), so the binding itself has to tell its own filling from an edit. Results are read
 * back with SQL on the same connection, past the recordset, and counts of changed rows show
 * whether anything was written.
 */
#include "common/itemstable.h"
#include "core/binding.h"
#include "core/database.h"
#include "core/money.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Category and Price have no default while the other fields do, which decides what a new row holds
// when only some of its controls are typed in.
DatabaseSpec testSpec()
{
    return itemsSpec({
        {QStringLiteral("Category"), FieldKind::Text, {}},
        {QStringLiteral("Item"), FieldKind::Text, QString()},
        {QStringLiteral("Price"), FieldKind::Money, {}},
        {QStringLiteral("Print"), FieldKind::Truth, false},
        {QStringLiteral("Quantity"), FieldKind::Whole, qint64(1)},
    });
}

// Stands in for a control: shows a value as a window would, and runs its change handler when it
// changes, nested in the code that set it, the way the windows' controls do.
struct Control {
    QVariant value;
    // Counts handler runs, so that a refill with an unchanged value can be told from no refill at
    // all.
    int handled = 0;
};

} // namespace

class TstBinding : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Each of these three objects builds on the one before it, so init() and cleanup() release
    // them in reverse: binding, recordset, database.
    std::shared_ptr<Database> m_db;
    std::unique_ptr<Recordset> m_items;
    std::unique_ptr<BoundRecordset> m_bound;
    QHash<QString, Control> m_controls;

    // The value is set before the binding is told, so that a getter called from controlChanged()
    // already gives the new one.
    void type(const QString& field, const QVariant& value)
    {
        m_controls[field].value = value;
        ++m_controls[field].handled;
        m_bound->controlChanged(field);
    }

    // Looking up with value() gives an empty control for an unknown name instead of inserting one,
    // which would upset the loops over all controls.
    QVariant shown(const QString& field) const { return m_controls.value(field).value; }

    // SQLite counts the rows changed since the connection was opened, so only the difference
    // between two calls means anything. An update that sets several fields of one row adds 1.
    qint64 changesSoFar()
    {
        QSqlQuery query(m_db->connection());
        query.exec(QStringLiteral("SELECT total_changes()"));
        query.next();
        return query.value(0).toLongLong();
    }

    QString stored(const QString& sql)
    {
        QSqlQuery query(m_db->connection());
        query.exec(sql);
        // A row holding null or an empty text gives an empty string here, so the marker keeps a
        // missing row distinguishable from it.
        return query.next() ? query.value(0).toString() : QStringLiteral("(no row)");
    }

    qint64 rows() { return stored(QStringLiteral("SELECT count(*) FROM Items")).toLongLong(); }

    // Turns the name from a test's data table into one way of leaving the row. A name that matches
    // none of the comparisons, "store" among them, ends in store().
    Status walk(const QString& how)
    {
        const Criterion fruit{QStringLiteral("Category"), QStringLiteral("Fruit")};
        if (how == QLatin1String("moveNext"))
            return m_bound->moveNext();
        if (how == QLatin1String("findFirst"))
            return m_bound->findFirst(fruit);
        if (how == QLatin1String("findNext"))
            return m_bound->findNext(fruit);
        if (how == QLatin1String("refresh"))
            return m_bound->refresh();
        // Returns to the row that is already current, so this is a departure without a change of
        // place. It needs a current row, since the bookmark is dereferenced unchecked.
        if (how == QLatin1String("setBookmark"))
            return m_bound->setBookmark(*m_items->bookmark());
        return m_bound->store();
    }

private Q_SLOTS:
    // The tests type prices such as "1,000.75", whose comma and point mean different things from
    // one locale to another.
    void initTestCase() { pinTestLocale(); }

    void init()
    {
        // The old connection has to be gone before the file is removed below, since some platforms
        // refuse to delete an open file.
        m_bound.reset();
        m_items.reset();
        m_db.reset();
        m_controls.clear();
        const QString path = m_dir.filePath(QStringLiteral("Test.db"));
        QFile::remove(path);
        QVERIFY(Database::create(path, testSpec()).ok());
        auto db = Database::open(path, testSpec());
        QVERIFY2(db.ok(), qPrintable(db.error()));
        m_db = *db;
        QSqlQuery query(m_db->connection());
        // In a new table these rows get the rowids 1, 2 and 3, and the tests rely on rowid 1 being
        // apple. The rows are also inserted in the order in which the recordset sorts them.
        QVERIFY(query.exec(
            QStringLiteral("INSERT INTO Items (Category, Item, Price, Print, Quantity) VALUES "
                           "('Fruit', 'apple', '0.5', 0, 1), ('Fruit', 'pear', '1.25', 1, 2), "
                           "('Veg', 'leek', '2', 0, 3)")));

        m_items = std::make_unique<Recordset>(
            m_db, QStringLiteral("Items"),
            QStringList{QStringLiteral("Category"), QStringLiteral("Item")});
        m_bound = std::make_unique<BoundRecordset>(*m_items);
        for (const QString& field :
             {QStringLiteral("Category"), QStringLiteral("Item"), QStringLiteral("Price"),
              QStringLiteral("Print"), QStringLiteral("Quantity")}) {
            m_controls.insert(field, {});
            // The field name is captured by value because the binding keeps these functions after
            // the loop variable is gone.
            BoundField bound{field, [this, field] { return m_controls.value(field).value; },
                             [this, field](const QVariant& value) {
                                 // Text boxes and labels show text, check boxes a state.
                                 QVariant display;
                                 if (field == QLatin1String("Print"))
                                     display = value.toBool();
                                 else if (value.metaType() == QMetaType::fromType<Money>())
                                     display = value.value<Money>().toPlainString();
                                 else
                                     display = value.isValid() ? value.toString() : QString();
                                 // Filling a control runs its handler just as typing does, which
                                 // is what lets the tests see whether the binding mistakes one for
                                 // the other.
                                 type(field, display);
                             }};
            m_bound->bind(std::move(bound));
        }
        // This first refresh fills the controls from apple, so each test starts with every counter
        // at 1 and nothing changed.
        QVERIFY(m_bound->refresh().ok());
    }

    void cleanup()
    {
        m_bound.reset();
        m_items.reset();
        m_db.reset();
    }

    void fillingRunsTheHandlersWithoutMarkingChanged()
    {
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        QCOMPARE(shown(QStringLiteral("Price")), QVariant(QStringLiteral("0.5")));
        QCOMPARE(shown(QStringLiteral("Print")), QVariant(false));
        // One run per control shows that filling neither skips a handler nor causes a second round
        // through controlChanged().
        for (const Control& control : std::as_const(m_controls))
            QCOMPARE(control.handled, 1);
        QVERIFY(!m_bound->changed());
        QVERIFY(!m_bound->filling());
        // The same call that left no mark during filling now counts as an edit.
        type(QStringLiteral("Item"), QStringLiteral("apples"));
        QVERIFY(m_bound->changed());
    }

    void changedControlIsStoredOnLeaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("showsAfter"); // the item shown once the row is left
        // Renaming apple to apricot keeps it ahead of pear in the sort order, so moving on reaches
        // pear, while a refresh or a search from the start finds the renamed row again.
        QTest::newRow("move") << "moveNext"
                              << "pear";
        QTest::newRow("find first") << "findFirst"
                                    << "apricot";
        QTest::newRow("find next") << "findNext"
                                   << "pear";
        QTest::newRow("refresh") << "refresh"
                                 << "apricot";
        QTest::newRow("bookmark of the row itself") << "setBookmark"
                                                    << "apricot";
        QTest::newRow("store at close") << "store"
                                        << "apricot";
    }

    void changedControlIsStoredOnLeaving()
    {
        QFETCH(QString, how);
        QFETCH(QString, showsAfter);
        type(QStringLiteral("Item"), QStringLiteral("apricot"));
        // The typed text is read as an amount and stored in plain form, 1000.75, without the
        // grouping comma.
        type(QStringLiteral("Price"), QStringLiteral("1,000.75"));
        type(QStringLiteral("Print"), true);
        const Status left = walk(how);
        QVERIFY2(left.ok(), qPrintable(left.error()));
        QCOMPARE(stored(QStringLiteral("SELECT Item || ' ' || Price || ' ' || Print FROM Items "
                                       "WHERE rowid = 1")),
                 QStringLiteral("apricot 1000.75 1"));
        QCOMPARE(shown(QStringLiteral("Item")).toString(), showsAfter);
        QVERIFY(!m_bound->changed());
        // Storing the edits has to update the row in place, not add a fourth.
        QCOMPARE(rows(), 3);
    }

    void movesAfterAFailedFindShowTheRowReached()
    {
        // A search without a match is not an error: the status is a success and noMatch() carries
        // the answer. The row stays at apple, which is why the next move reaches pear.
        QVERIFY(m_bound->findFirst({QStringLiteral("Category"), QStringLiteral("Nuts")}).ok());
        QVERIFY(m_items->noMatch());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        QVERIFY(m_bound->moveNext().ok());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("pear")));
        QVERIFY(m_bound->setBookmark(*m_items->bookmark()).ok());
        QVERIFY(m_bound->moveFirst().ok());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
    }

    void deferredWalkShowsOnlyWhereItEnds()
    {
        // A walk over every row: the edit of the row it leaves first is stored, the rows it
        // passes are not shown, and the move back after it shows the row it reaches.
        type(QStringLiteral("Print"), true);
        // Taken before the walk, which ends past the last row, where there is no place left to
        // return from.
        const Recordset::Bookmark start = *m_items->bookmark();
        const int handled = m_controls.value(QStringLiteral("Item")).handled;
        const qint64 changes = changesSoFar();
        m_bound->deferFilling();
        int listed = 0;
        for (Status moved = m_bound->moveFirst(); !m_items->eof(); moved = m_bound->moveNext()) {
            QVERIFY(moved.ok());
            listed += m_items->value(QStringLiteral("Print")).toBool() ? 1 : 0;
        }
        // Pear was ticked from the start. Apple counts only because moveFirst() stored the new
        // tick before the loop read the row.
        QCOMPARE(listed, 2); // the tick just given counts
        QCOMPARE(m_controls.value(QStringLiteral("Item")).handled, handled);
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        m_bound->resumeFilling();
        QVERIFY(m_bound->setBookmark(start).ok());
        // Resuming and going back together cause a single fill, so the rows passed in between are
        // not caught up on.
        QCOMPARE(m_controls.value(QStringLiteral("Item")).handled, handled + 1);
        QCOMPARE(shown(QStringLiteral("Print")), QVariant(true));
        QVERIFY(!m_bound->changed());
        // The whole walk wrote one row, the edited one; the rows it merely passed were not
        // touched.
        QCOMPARE(changesSoFar(), changes + 1);
    }

    void unchangedControlsWriteNothing()
    {
        const qint64 before = changesSoFar();
        QVERIFY(walk(QStringLiteral("setBookmark")).ok());
        QVERIFY(walk(QStringLiteral("moveNext")).ok());
        // This has to bring apple back, otherwise typing "apple" below would be a real edit of
        // pear.
        QVERIFY(walk(QStringLiteral("refresh")).ok());
        // Typed back to what it showed: no field is written, so the change count stays.
        type(QStringLiteral("Item"), QStringLiteral("apple"));
        QVERIFY(walk(QStringLiteral("moveNext")).ok());
        QCOMPARE(changesSoFar(), before);
    }

    void pendingNewRowIsWrittenOnlyWhenChanged()
    {
        QVERIFY(m_bound->moveNext().ok());
        const auto pear = *m_items->bookmark();
        QVERIFY(m_bound->addNew().ok());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QString()));
        QCOMPARE(shown(QStringLiteral("Quantity")), QVariant(QStringLiteral("1")));
        // Defaults shown in the controls are not edits, and for that reason leaving the new row
        // below drops it.
        QVERIFY(!m_bound->changed());
        // While the new row is pending the bookmark still names pear, so there is a place to go
        // back to.
        QCOMPARE(m_items->bookmark(), pear);
        QVERIFY(m_bound->setBookmark(pear).ok());
        QCOMPARE(rows(), 3); // dropped
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("pear")));

        QVERIFY(m_bound->addNew().ok());
        type(QStringLiteral("Category"), QStringLiteral("Veg"));
        type(QStringLiteral("Item"), QStringLiteral("kale"));
        QVERIFY(m_bound->setBookmark(pear).ok());
        QCOMPARE(rows(), 4);
        // Price was not typed and has no default, so it is null and prints as "-". Print and
        // Quantity come from their defaults, 0 and 1, which gives "Vegkale-01".
        QCOMPARE(stored(QStringLiteral("SELECT Category || Item || ifnull(Price, '-') || Print || "
                                       "Quantity FROM Items WHERE Item = 'kale'")),
                 QStringLiteral("Vegkale-01"));
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("pear")));
        // By sort order kale belongs before leek, yet it is reached as the last row: a row just
        // written joins at the end of the set, and no refresh has sorted it in since.
        QVERIFY(m_bound->moveLast().ok());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("kale")));
    }

    void reloadDiscardsTheEdits()
    {
        type(QStringLiteral("Item"), QStringLiteral("typed"));
        m_bound->reload();
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        QVERIFY(!m_bound->changed());
        // Taken after the reload, to show that the discarded text is not written when the row is
        // left either.
        const qint64 before = changesSoFar();
        QVERIFY(m_bound->moveNext().ok());
        QCOMPARE(changesSoFar(), before);

        QVERIFY(m_bound->addNew().ok());
        type(QStringLiteral("Item"), QStringLiteral("typed"));
        m_bound->reload();
        // On a new row a reload empties the controls but keeps the row pending. As it then counts
        // as unchanged, moveFirst() drops it and three rows remain.
        QVERIFY(m_items->addPending());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QString()));
        QVERIFY(m_bound->moveFirst().ok());
        QCOMPARE(rows(), 3);
    }

    void editDropsThePendingNewRow()
    {
        QVERIFY(m_bound->addNew().ok());
        type(QStringLiteral("Item"), QStringLiteral("never written"));
        // Starting an edit turns back to the stored row, apple, and gives up the new one together
        // with its typed text.
        QVERIFY(m_bound->edit().ok());
        QVERIFY(!m_items->addPending());
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        // With an edit open, update() succeeds even though nothing was changed. Without one it
        // fails, as the last check of the next test shows.
        QVERIFY(m_bound->update().ok());
        QVERIFY(m_bound->setBookmark(*m_items->bookmark()).ok());
        QCOMPARE(rows(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Items WHERE Item = 'never written'")),
                 QStringLiteral("0"));
    }

    void updateWritesControlsAndSetValues()
    {
        QVERIFY(m_bound->edit().ok());
        type(QStringLiteral("Quantity"), QStringLiteral("4"));
        // Set on the recordset directly, past its control. The Category control was not typed in,
        // so update() must not put its text over "Pome", while the typed Quantity has to go into
        // the same write.
        QVERIFY(m_items->setValue(QStringLiteral("Category"), QStringLiteral("Pome")).ok());
        QVERIFY(m_bound->update().ok());
        QCOMPARE(stored(QStringLiteral("SELECT Category || Quantity FROM Items WHERE rowid = 1")),
                 QStringLiteral("Pome4"));
        QVERIFY(!m_bound->changed());
        QVERIFY(!m_bound->update().ok()); // nothing changed, no edit: nothing to update
    }

    void failedWriteKeepsTheRowAndTheControls()
    {
        type(QStringLiteral("Price"), QStringLiteral("lots"));
        const qint64 before = changesSoFar();
        const Status left = m_bound->moveNext();
        QVERIFY(!left.ok());
        // The message has to name the field, so that the user can tell which control to correct.
        QVERIFY2(left.error().contains(QStringLiteral("Price")), qPrintable(left.error()));
        QCOMPARE(changesSoFar(), before);
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        // The rejected text stays in the control and the row stays marked as changed, so it can be
        // corrected. The retry with "3" shows that the failed attempt does not block a later one.
        QCOMPARE(shown(QStringLiteral("Price")), QVariant(QStringLiteral("lots")));
        QVERIFY(m_bound->changed());
        QCOMPARE(m_items->value(QStringLiteral("Item")), QVariant(QStringLiteral("apple")));
        type(QStringLiteral("Price"), QStringLiteral("3"));
        QVERIFY(m_bound->moveNext().ok());
        QCOMPARE(stored(QStringLiteral("SELECT Price FROM Items WHERE rowid = 1")),
                 QStringLiteral("3"));
    }

    void setEveryRowShowsWhereItEnds_data()
    {
        QTest::addColumn<bool>("rowByRow");
        QTest::addColumn<int>("fills"); // how often each control was filled by it
        QTest::newRow("set-based") << false << 1;
        QTest::newRow("row by row") << true << 4; // three rows, then past the last
    }

    // The shown row's edits are stored first; the controls then show where the walk ends, past
    // the last row, filled once, not for every row on the way.
    void setEveryRowShowsWhereItEnds()
    {
        QFETCH(bool, rowByRow);
        QFETCH(int, fills);
        type(QStringLiteral("Item"), QStringLiteral("apricot"));
        // The counters are noted after the typing above, so the differences below come from
        // setEveryRow() alone.
        QHash<QString, int> before;
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
            before.insert(it.key(), it->handled);
        const Status set =
            m_bound->setEveryRow({{QStringLiteral("Print"), true}, {QStringLiteral("Quantity"), 5}},
                                 rowByRow ? Walk::RowByRow : Walk::SetBased);
        QVERIFY2(set.ok(), qPrintable(set.error()));
        // The digits after each name are Print and Quantity, 1 and 5, not fifteen. Apricot shows
        // that the typed name was stored before the rows were set.
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(Item || Print || Quantity, ' ') FROM "
                                       "(SELECT * FROM Items ORDER BY rowid)")),
                 QStringLiteral("apricot15 pear15 leek15"));
        QVERIFY(m_items->eof());
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
            QCOMPARE(it->handled - before.value(it.key()), fills);
        // Past the last row there are no values, and the setter shows a missing one as an empty
        // text.
        QCOMPARE(shown(QStringLiteral("Item")), QVariant(QString()));
        QVERIFY(!m_bound->changed());
        QVERIFY(m_bound->moveFirst().ok());
        QCOMPARE(shown(QStringLiteral("Quantity")), QVariant(QStringLiteral("5")));
    }

    void displayRewriteIsNoEdit_data()
    {
        QTest::addColumn<QString>("typedBefore"); // in the price box; empty: nothing typed
        QTest::addColumn<QString>("rewrittenTo");
        QTest::addColumn<QString>("typedAfter");
        QTest::addColumn<QString>("price"); // pear's price afterwards (1.25 before)

        // If the rewritten text were taken for an edit, the stored 1.25 would become 1.3 merely by
        // being shown.
        QTest::newRow("untouched, rounded for display") << ""
                                                        << "1.3"
                                                        << ""
                                                        << "1.25";
        QTest::newRow("typed, then formatted") << "1.5"
                                               << "1.50"
                                               << ""
                                               << "1.5";
        QTest::newRow("typed after the rewrite") << ""
                                                 << "1.3"
                                                 << "2"
                                                 << "2";
    }

    // A rewrite for display makes the control show something else, which must not be taken for
    // the user's edit; an edit made before or after it still is one.
    void displayRewriteIsNoEdit()
    {
        QFETCH(QString, typedBefore);
        QFETCH(QString, rewrittenTo);
        QFETCH(QString, typedAfter);
        QFETCH(QString, price);
        const QString field = QStringLiteral("Price");
        QVERIFY(m_bound->moveNext().ok()); // pear, 1.25
        if (!typedBefore.isEmpty())
            type(field, typedBefore);
        const int handled = m_controls.value(field).handled;
        // The rewrite goes through type() and so reports a change like any other, but inside this
        // call the binding has to ignore that report.
        m_bound->rewriteForDisplay(field, [&] { type(field, rewrittenTo); });
        QCOMPARE(shown(field), QVariant(rewrittenTo));
        QCOMPARE(m_controls.value(field).handled, handled + 1); // its handler ran
        // The rewrite neither sets the mark nor clears it: the row counts as changed exactly when
        // something was typed beforehand.
        QCOMPARE(m_bound->changed(), !typedBefore.isEmpty());
        if (!typedAfter.isEmpty())
            type(field, typedAfter);
        const qint64 before = changesSoFar();
        QVERIFY(m_bound->moveNext().ok());
        QCOMPARE(stored(QStringLiteral("SELECT Price FROM Items WHERE Item = 'pear'")), price);
        // In the untouched case the price stays at 1.25 and no row is written; the other two cases
        // write pear once.
        QCOMPARE(changesSoFar(), before + (price == QLatin1String("1.25") ? 0 : 1));
    }

    void untouchedControlDoesNotWipeAnUnreadableValue()
    {
        {
            // The value is planted with plain SQL, so the database has to be told of a write the
            // recordset did not make. The inner block ends the query before the refresh reads the
            // table.
            QSqlQuery query(m_db->connection());
            QVERIFY(query.exec(QStringLiteral("UPDATE Items SET Price = 'n/a' WHERE rowid = 1")));
            m_db->noteOutsideWrite();
        }
        QVERIFY(!m_bound->refresh().ok()); // the row is shown, its price as no value
        QCOMPARE(shown(QStringLiteral("Price")), QVariant(QString()));
        QVERIFY(m_bound->keepsUnreadable(QStringLiteral("Price")));
        QVERIFY(!m_bound->keepsUnreadable(QStringLiteral("Item")));
        // Editing another field must not draw Price into the write: the row is stored with the new
        // name, and "n/a" stays as it was.
        type(QStringLiteral("Item"), QStringLiteral("apricot"));
        QVERIFY(m_bound->keepsUnreadable(QStringLiteral("Price")));
        QVERIFY(m_bound->moveNext().ok());
        QCOMPARE(stored(QStringLiteral("SELECT Item || ' ' || Price FROM Items WHERE rowid = 1")),
                 QStringLiteral("apricot n/a"));

        // A price typed and erased again is the user's edit all the same.
        QVERIFY(!m_bound->moveFirst().ok());
        type(QStringLiteral("Price"), QStringLiteral("3"));
        // The control now shows the same empty text as after filling, so comparing texts alone
        // would miss this edit. The binding has to remember that something was typed.
        type(QStringLiteral("Price"), QString());
        QVERIFY(!m_bound->keepsUnreadable(QStringLiteral("Price")));

        // The user's own price replaces it.
        type(QStringLiteral("Price"), QStringLiteral("3"));
        QVERIFY(!m_bound->keepsUnreadable(QStringLiteral("Price")));
        QVERIFY(m_bound->moveNext().ok());
        QCOMPARE(stored(QStringLiteral("SELECT Price FROM Items WHERE rowid = 1")),
                 QStringLiteral("3"));
    }
};

// No GUI application is needed, since the controls here are plain structs and not widgets.
QTEST_GUILESS_MAIN(TstBinding)
#include "tst_binding.moc"
