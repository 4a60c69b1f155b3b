// Printing through the default printer for real: a queue on the test run's private print server,
// or a server of the case's own where the case stops or kills it.
#include "printspool.h"
#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QtTest>

namespace {

// A printer of the kind a driver describes (a PPD file): US Letter, a quarter inch at the sides
// and half an inch at the top and bottom. It takes PDF as it is.
const char* const LetterPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LETTER.PPD"
*Manufacturer: "Test"
*Product: "(Letter)"
*ModelName: "Letter Printer"
*ShortNickName: "Letter Printer"
*NickName: "Letter Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";

// What a tool prints on stdout.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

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

    // The pages are laid out on the printer's own paper, inside its margins; a printer without a
    // driver gets A4 with 10 pt margins.
    void pagesOnThePrintersPaper_data()
    {
        QTest::addColumn<bool>("driver");
        QTest::addColumn<QString>("paper"); // as pdfinfo names it
        QTest::addColumn<qreal>("left");    // margins, in points
        QTest::addColumn<qreal>("top");
        QTest::newRow("no driver") << false << "595 x 842 pts (A4)" << 10.0 << 10.0;
        QTest::newRow("a Letter printer") << true << "612 x 792 pts (letter)" << 18.0 << 36.0;
    }

    void pagesOnThePrintersPaper()
    {
        QFETCH(bool, driver);
        QFETCH(QString, paper);
        QFETCH(qreal, left);
        QFETCH(qreal, top);
        OwnPrintServer server;
        REQUIRE_PRINT_SPOOL(server);
        QTemporaryDir dir;
        QString ppd;
        if (driver) {
            ppd = dir.filePath(QStringLiteral("letter.ppd"));
            QFile file(ppd);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(LetterPpd);
        }
        QCOMPARE(server.addQueue(QStringLiteral("paper"), true, ppd), QString());

        auto printer = makeDefaultPrinter();
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        QVERIFY(printer->printAt(1, QStringLiteral("Corner")).ok());
        QVERIFY(printer->endDoc().ok());

        const QList<int> jobs = server.jobs(QStringLiteral("paper"));
        QCOMPARE(jobs.size(), 1);
        const QString pdf = printserver::documentPath(server.spool(), jobs.constFirst());
        const QString info = output(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size: +") +
                                                  QRegularExpression::escape(paper))),
                 qPrintable(info));
        const QRegularExpressionMatch word =
            QRegularExpression(
                QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Corner<"))
                .match(output(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
        QVERIFY(word.hasMatch());
        const qreal x = word.captured(1).toDouble();
        const qreal y = word.captured(2).toDouble();
        QVERIFY2(x >= left && x < left + 2, qPrintable(QString::number(x)));
        QVERIFY2(y >= top && y < top + 4, qPrintable(QString::number(y)));
    }

    // Each way a printout can fail is told with its true reason, and leaves no job behind: none
    // is made, and none turns up once a stopped server runs again, which then prints again.
    void failuresAreTold_data() { addPrintTroubles(); }
    void failuresAreTold()
    {
        QFETCH(PrintTrouble, trouble);
        printThroughTrouble(trouble, false);
    }

    // The server fails once the document has begun: the printer was found, and the document is
    // not sent.
    void failuresMidDocument_data()
    {
        QTest::addColumn<PrintTrouble>("trouble");
        QTest::newRow("server killed") << PrintTrouble::ServerKilled;
        QTest::newRow("server stopped") << PrintTrouble::ServerStopped;
    }
    void failuresMidDocument()
    {
        QFETCH(PrintTrouble, trouble);
        printThroughTrouble(trouble, true);
    }

private:
    void printThroughTrouble(PrintTrouble trouble, bool midway)
    {
        PrintTroubleCase troubled(m_spool, trouble);
        REQUIRE_PRINT_SPOOL(troubled);

        auto printer = makeDefaultPrinter(TroubleBound);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        if (!midway)
            troubled.strike();
        Status printed = printer->printAt(2, QStringLiteral("Canned Goods"));
        if (midway) {
            QVERIFY2(printed.ok(), qPrintable(printed.error()));
            QVERIFY(printer->endLine().ok());
            troubled.strike();
        }
        if (printed)
            printed = printer->endDoc();
        troubled.recover();
        QCOMPARE(printed.error(), troubled.told());
        QVERIFY(troubled.noJobAdded());
        if (trouble == PrintTrouble::ServerStopped) {
            const qsizetype before = troubled.jobs().size();
            auto again = makeDefaultPrinter(TroubleBound);
            QVERIFY(again->printAt(2, QStringLiteral("Again")).ok());
            QVERIFY(again->endDoc().ok());
            QCOMPARE(troubled.jobs().size(), before + 1);
        }
    }

    PrintSpool m_spool;
};

QTEST_MAIN(TstCupsPrint)
#include "tst_cupsprint.moc"
