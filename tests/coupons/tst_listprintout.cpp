// "Print List" on a real printer: the test run's private print server, read back with pdftotext.
#include "frmlist.h"
#include "printspool.h"
#include "support_windows.h"

#include "core/dates.h"
#include "testsupport.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

namespace {

const QDate Today(2025, 3, 12);

} // namespace

// The job is read back as text, so the checks bear on what reached the paper and not on what the
// grid holds. The spool member is set up once, before the first test, and kept for the life of the
// class.
class TestListPrintout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        REQUIRE_PRINT_SPOOL(m_spool);
    }
    void init() { startWindowTest(Today); }
    void cleanup() { endWindowTest(); }

    void allCouponsOnTwoPages()
    {
        QList<FixtureCoupon> coupons;
        // Padding to two digits keeps the soups in counting order when the list orders them by
        // item text. Without it Soup 10 would come before Soup 2, and the page break checked below
        // would fall on another item.
        for (int i = 1; i <= 60; ++i)
            coupons << coupon("Canned Goods", QStringLiteral("Soup %1").arg(i, 2, 10, QChar('0')),
                              Today.addDays(i), "0.25");
        // As long as the windows let the texts be: they are fitted, the value and the date stay.
        FixtureCoupon tea = coupon("Beverages", "Tea, Organic Jasmine Green Leaf, 40 Bags",
                                   QDate(2025, 1, 2), "1234.5");
        tea.maker = QStringLiteral("Mediterranean Heritage Olive Growers Co.");
        tea.measure = QStringLiteral("Twelve 16.9 fl oz bottles");
        tea.noExpire = true;
        coupons << tea;
        ProgramFixture f;
        QVERIFY(f.start(coupons));
        f.main()->findChild<QAction*>("mnuAllCoupons")->trigger();
        FrmList* list = f.program().listWindow();
        QVERIFY(list);

        // The mark has to be taken before the click, or the job that the click sends could not be
        // told from earlier ones.
        const int mark = m_spool.mark();
        QTest::mouseClick(list->findChild<QPushButton*>("cmdPrintList"), Qt::LeftButton);
        QVERIFY(Dialogs::shown().isEmpty());
        const Result<QStringList> printed = m_spool.printedSince(mark, 1);
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(printed->size(), 1);

        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page. It is dropped before the pages are counted.
        QStringList pages = printed->constFirst().split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
            pages.removeLast();
        QCOMPARE(pages.size(), 2);
        const QRegularExpression headings(
            QStringLiteral("Category +Qty +Size +Item +Maker +Value \\$ +Expires"));
        for (int page = 0; page < 2; ++page) {
            const QString& text = pages.at(page);
            QVERIFY2(text.contains(
                         QRegularExpression(QStringLiteral("%1 10:00:00 AM +Page %2")
                                                .arg(QRegularExpression::escape(longDate(Today)))
                                                .arg(page + 1))),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("All Coupons")));
            QVERIFY(text.contains(headings));
        }
        // The last column's text lands on the paper whole; the page ends after its 61st row.
        QVERIFY2(pages.at(0).contains(QRegularExpression(QStringLiteral(
                     "Twelve 16.9 fl oz bottles +Tea, Organic Jasmine Green Leaf, 40 Bags +"
                     "Mediterranean \\S+ +1234\\.50 +No Exp Date\\n"))),
                 qPrintable(pages.at(0)));
        // Below the title and headings, the tea's group takes five rows: category, coupon,
        // category again, subtotal and a blank. The Canned Goods heading is the sixth, so Soup 55
        // is row 6 + 55 = 61 and Soup 56 opens the next page.
        QVERIFY(pages.at(0).contains(QStringLiteral("Soup 55")));
        QVERIFY(!pages.at(0).contains(QStringLiteral("Soup 56")));
        QVERIFY(pages.at(1).contains(QRegularExpression(QStringLiteral("Soup 60 .*5/11/2025"))));
        // Sixty soups at 0.25 make 15.00, and the tea adds 1234.50.
        QVERIFY(pages.at(1).contains(QRegularExpression(QStringLiteral("Grand Total +1249\\.50"))));
        QVERIFY(list->findChild<QPushButton*>("cmdClose")->isEnabled());
    }

private:
    PrintSpool m_spool;
};

QTEST_MAIN(TestListPrintout)
#include "tst_listprintout.moc"
