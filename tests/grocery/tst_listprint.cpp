// Print List for real: the master-list window prints on the default printer, a queue on the test
// run's private print server, and the document is read back as the printer got it.
#include "frmform1.h"
#include "grocery/support_grocery.h"
#include "printspool.h"
#include "testsupport.h"
#include "ui/activation.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class TestListPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWindowTests();
        REQUIRE_PRINT_SPOOL(m_spool);
    }
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void printedOnTwoPages()
    {
        // The sample list and sixty more items: the heading and the category's name again on
        // page 2, every piece of every line on the paper.
        QList<ItemRow> items = sampleItems();
        for (int i = 0; i < 60; ++i)
            items << ItemRow{QStringLiteral("Staples"),
                             QStringLiteral("Rice %1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("Paddyfield"),
                             QStringLiteral("2 lb"),
                             QStringLiteral("1.5"),
                             false,
                             true,
                             true,
                             2};
        // The last one with texts as long as the window takes them.
        items.last().item += QStringLiteral(" Long Grain Basmati, Aged 2 Years");
        items.last().maker = QStringLiteral("Paddyfield Heritage Rice Growers Co. Ltd");
        items.last().measure = QStringLiteral("Twelve 16.9 fl oz bottles");
        MasterListRun run(items);
        const int mark = m_spool.mark();
        control<QPushButton>(run.window(), QStringLiteral("cmdPrintList"))->click();
        QCOMPARE(shownPrompts(), QStringList());

        const Result<QStringList> printed = m_spool.printedSince(mark, 1);
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(printed->size(), 1);
        const QStringList pages = printed->constFirst().split(QLatin1Char('\f'));
        QVERIFY2(pages.size() >= 2, qPrintable(printed->constFirst()));
        const QRegularExpression heading(QStringLiteral("Larderwick List For .+ at .+Page +2"));
        QVERIFY2(pages.at(1).contains(heading), qPrintable(pages.at(1)));
        QVERIFY(pages.at(0).contains(QStringLiteral("Page  1")) ||
                pages.at(0).contains(QRegularExpression(QStringLiteral("Page +1"))));
        QVERIFY(pages.at(1).contains(QStringLiteral("Staples")));
        // An item line whole, from the quantity to the coupon mark in the last column.
        const QRegularExpression coffee(
            QStringLiteral("1 +12 oz +Coffee +Roastwell +1,234.50 +1,234.50 +Coupon"));
        QVERIFY2(pages.at(0).contains(coffee), qPrintable(pages.at(0)));
        // The long texts fitted to their room, the amounts after them whole...
        QVERIFY2(pages.at(1).contains(QRegularExpression(QStringLiteral(
                     "2 +Twelve 16.9 fl oz bottles +Rice 59 Long Grain Basmati, Aged 2 Years +"
                     "Paddyfield Heritage Rice Growers Co. Ltd +1.50 +3.00 +Coupon"))),
                 qPrintable(pages.at(1)));
        // ... and the amounts stand where a short line has them.
        auto lineWith = [&](const QString& item) {
            const QStringList lines = pages.at(1).split(QLatin1Char('\n'));
            const qsizetype at = lines.indexOf(
                QRegularExpression(QStringLiteral(".*") + item + QStringLiteral(".*")));
            return at < 0 ? QString() : lines.at(at);
        };
        const QString longLine = lineWith(QStringLiteral("Rice 59"));
        const QString shortLine = lineWith(QStringLiteral("Rice 58"));
        for (const char* amount : {"1.50", "3.00", "Coupon"})
            QCOMPARE(longLine.indexOf(QLatin1String(amount)),
                     shortLine.indexOf(QLatin1String(amount)));
        // The closing lines end the last page (pdftotext ends every page with a form feed).
        const QString last = pages.at(1);
        QVERIFY(
            last.contains(QRegularExpression(QStringLiteral("Staples +Sub-Total = +\\$ +180.00"))));
        QVERIFY(last.contains(QRegularExpression(QStringLiteral("Grand Total = +\\$ +1,427.33"))));
    }

private:
    PrintSpool m_spool;
};

QTEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
