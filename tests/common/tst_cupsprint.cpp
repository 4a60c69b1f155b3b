// Printing through the default printer for real: a queue on the test run's private print server.
#include "printspool.h"
#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QtTest>

// Both tests send documents through the default printer and read back the text that the queue
// received. Each takes a mark first, so output from earlier tests is not counted.
class TstCupsPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        REQUIRE_PRINT_SPOOL(m_spool);
    }

    void pagesReachThePrinter()
    {
        const int mark = m_spool.mark();
        auto printer = makeDefaultPrinter();
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        // Texts are placed by column on the current line, which endLine() finishes; newPage()
        // starts the next page and endDoc() hands the document over.
        QVERIFY(printer->printAt(1, QStringLiteral("Canned Goods")).ok());
        QVERIFY(printer->printNumberAt(40, QStringLiteral("12.50")).ok());
        QVERIFY(printer->printAt(125, QStringLiteral("Coupon")).ok()); // the last column fits
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->newPage().ok());
        QVERIFY(printer->printAt(1, QStringLiteral("Second page")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->endDoc().ok());

        const Result<QStringList> printed = m_spool.printedSince(mark, 1);
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(printed->size(), 1);
        // A form feed ends a page in the text that comes back. At least two parts are asked for,
        // not exactly two, since a form feed after the last page would add an empty part.
        const QStringList pages = printed->constFirst().split(QLatin1Char('\f'));
        QVERIFY2(pages.size() >= 2, qPrintable(printed->constFirst()));
        QVERIFY(pages.at(0).contains(QStringLiteral("Canned Goods")));
        QVERIFY(pages.at(0).contains(QStringLiteral("12.50")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Coupon")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Second page")));
    }

    // A document given up before its end never reaches the printer, not even in part.
    void abandonedDocumentIsNotSent()
    {
        const int mark = m_spool.mark();
        {
            auto abandoned = makeDefaultPrinter();
            // The printer object goes out of scope with its line finished but without endDoc(),
            // which is what gives the document up.
            QVERIFY(abandoned->printAt(1, QStringLiteral("Abandoned")).ok());
            QVERIFY(abandoned->endLine().ok());
        }
        // A second, finished document gives the test something to wait for. If the abandoned one
        // had been sent too, the size would not be 1 or the text would be the wrong one.
        auto printer = makeDefaultPrinter();
        QVERIFY(printer->printAt(1, QStringLiteral("Finished")).ok());
        QVERIFY(printer->endDoc().ok());

        const Result<QStringList> printed = m_spool.printedSince(mark, 1);
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(printed->size(), 1);
        QVERIFY(printed->constFirst().contains(QStringLiteral("Finished")));
    }

private:
    PrintSpool m_spool;
};

QTEST_MAIN(TstCupsPrint)
#include "tst_cupsprint.moc"
