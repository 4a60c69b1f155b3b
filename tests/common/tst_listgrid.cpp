/*
 * Builds small grids, fills them with tab-separated row text through addItem and setText, and
 * reads them back through cellText, rowText, Qt's item model or the accessibility interface. Each
 * test makes its own ListGrid, so no state passes between them except the locale that initTestCase
 * pins once. Row and column numbers count the fixed ones too: with two fixed rows, the first
 * ordinary row is 2. The insertion test takes its cases from insertion_data; the others carry
 * their values inline.
 */
#include "testsupport.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QtTest>

class TstListGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void insertion_data()
    {
        QTest::addColumn<QStringList>("rows");   // inserted in this order
        QTest::addColumn<QList<int>>("indexes"); // at these indexes
        QTest::addColumn<QStringList>("expected");
        // The grid starts with three empty ordinary rows, 2 to 4. A goes in at 2 and B at 3, so
        // row 4 is the first of the old empty rows. Four columns give three tabs in rowText, even
        // where cells are empty.
        QTest::newRow("appended under the fixed rows")
            << QStringList{"A\t1", "B\t2"} << QList<int>{2, 3}
            << QStringList{"A\t1\t\t", "B\t2\t\t", "\t\t\t"};
        // The second insertion at 2 pushes A down to 3 instead of overwriting it.
        QTest::newRow("inserted above moves rows down")
            << QStringList{"A", "B"} << QList<int>{2, 2}
            << QStringList{"B\t\t\t", "A\t\t\t", "\t\t\t"};
        QTest::newRow("extra cells ignored") << QStringList{"1\t2\t3\t4\t5\t6"} << QList<int>{2}
                                             << QStringList{"1\t2\t3\t4", "\t\t\t"};
        // Index 5 equals the row count before the insertion, so it must append: rows 2 to 4 stay
        // empty and Z becomes row 5.
        QTest::newRow("at the very end") << QStringList{"Z"} << QList<int>{5}
                                         << QStringList{"\t\t\t", "\t\t\t", "\t\t\t", "Z\t\t\t"};
    }
    void insertion()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, expected);
        ListGrid grid;
        grid.setRows(5);
        grid.setCols(4);
        grid.setFixedRows(2);
        grid.setFixedCols(1);
        // setText writes to the current cell, so row and column are chosen first. The title sits
        // in a fixed row and must not move when items go in below it.
        grid.setRow(0);
        grid.setCol(0);
        grid.setText(QStringLiteral("Title"));
        for (int i = 0; i < rows.size(); ++i)
            grid.addItem(rows.at(i), indexes.at(i));
        // Every addItem adds a row; it does not fill one of the empty rows already there.
        QCOMPARE(grid.rows(), 5 + rows.size());
        QCOMPARE(grid.cellText(0, 0), QStringLiteral("Title"));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(grid.rowText(2 + i), expected.at(i));
    }

    void fixedCellsAndAlignment()
    {
        ListGrid grid;
        grid.setRows(25);
        grid.setCols(7);
        grid.setFixedRows(2);
        grid.setFixedCols(1);
        grid.setColWidthTwips(3, 2000);
        grid.setColAlignment(5, Qt::AlignRight);
        // The leading tab leaves the fixed column 0 empty, which puts Tea in column 3 and 0.50 in
        // column 5. The row is added after the alignment was set, so it must pick that up from the
        // column.
        grid.addItem(QStringLiteral("\t1\tbox\tTea\tAcme\t0.50\t12/31/2024"), 2);

        QCOMPARE(grid.columnWidth(3), twipsToPixelsX(2000));
        QVERIFY(grid.cellAlignment(1, 5) & Qt::AlignLeft); // heading row keeps the default
        QVERIFY(grid.cellAlignment(2, 5) & Qt::AlignRight);
        // Row 20 never got any text; the column's alignment has to hold for empty cells as well.
        QVERIFY(grid.cellAlignment(20, 5) & Qt::AlignRight);
        QVERIFY(grid.cellAlignment(2, 4) & Qt::AlignLeft);

        const QAbstractItemModel* model = grid.model();
        // One cell from a fixed row and one from the fixed column must refuse selection, while the
        // ordinary cell at (2, 3) accepts it.
        QVERIFY(!(model->flags(model->index(0, 3)) & Qt::ItemIsSelectable));
        QVERIFY(!(model->flags(model->index(2, 0)) & Qt::ItemIsSelectable));
        QVERIFY(model->flags(model->index(2, 3)) & Qt::ItemIsSelectable);
        QVERIFY(!(model->flags(model->index(2, 3)) & Qt::ItemIsEditable));
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(model->data(model->index(0, 3), Qt::BackgroundRole) !=
                model->data(model->index(2, 3), Qt::BackgroundRole));
        QCOMPARE(model->data(model->index(2, 3)).toString(), QStringLiteral("Tea"));
    }

    // The narrowest design columns keep their width: the header's minimum would widen them.
    void narrowColumns()
    {
        ListGrid grid;
        grid.setCols(7);
        grid.setColWidthTwips(1, 25);
        grid.setColWidthTwips(6, 35);
        QCOMPARE(grid.columnWidth(1), twipsToPixelsX(25));
        QCOMPARE(grid.columnWidth(6), twipsToPixelsX(35));
    }

    // Screen readers reach every cell's text through the table's accessibility interface.
    void cellsReadable()
    {
        ListGrid grid;
        grid.setRows(4);
        grid.setCols(3);
        grid.addItem(QStringLiteral("Snacks\t2\t0.75"), 1);
        grid.resize(400, 200);
        grid.show();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(table && table->tableInterface());
        // Four rows plus the one that addItem inserted.
        QCOMPARE(table->tableInterface()->rowCount(), 5);
        QCOMPARE(table->tableInterface()->columnCount(), 3);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("0.75"));
    }

    void currentCell()
    {
        ListGrid grid;
        grid.setRows(4);
        grid.setCols(3);
        grid.addItem(QStringLiteral("a\tb\tc"), 1);
        grid.setRow(1);
        grid.setCol(2);
        QCOMPARE(grid.text(), QStringLiteral("c"));
        grid.setText(QStringLiteral("changed"));
        QCOMPARE(grid.cellText(1, 2), QStringLiteral("changed"));
        grid.setRow(99); // past the end: no text, nothing written
        QCOMPARE(grid.text(), QString());
        grid.setText(QStringLiteral("x"));
        // Still four rows plus the added one: writing with the current row at 99 must not grow the
        // grid.
        QCOMPARE(grid.rows(), 5);
    }
};

QTEST_MAIN(TstListGrid)
#include "tst_listgrid.moc"
