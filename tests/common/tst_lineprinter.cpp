#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct WordBox {
    QString word;
    qreal left;
    qreal right;
};

// The words pdftotext finds on the first page, with their left and right edges in points.
QList<WordBox> wordBoxes(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" [^>]*>([^<]*)</word>"));
    QList<WordBox> boxes;
    auto matches = word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        boxes.append(
            {match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return boxes;
}

} // namespace

class TstLinePrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void recordsAPage()
    {
        RecordingPrinter printer;
        printer.setFont(QStringLiteral("ARIAL"), 8, true);
        QCOMPARE(printer.font(), QStringLiteral("ARIAL 8 bold"));
        QVERIFY(printer.printAt(2, QStringLiteral("Monday, January 1, 2024")).ok());
        QVERIFY(printer.printAt(110, QStringLiteral("Page ")).ok());
        QVERIFY(printer.printNumberAt(115, QStringLiteral("1")).ok()); // right after "Page "
        QVERIFY(printer.endLine().ok());
        QVERIFY(printer.emptyLine().ok());
        (void)printer.printAt(1, QStringLiteral("Category"));
        (void)printer.printAt(5, QStringLiteral("Qty")); // runs over: one blank after
        (void)printer.printAt(20, QStringLiteral("Size"));
        (void)printer.emptyLine(); // ends the line being built first
        (void)printer.newPage();
        (void)printer.printAt(3, QStringLiteral("Grand Total"));
        QVERIFY(!printer.ended());
        QVERIFY(printer.endDoc().ok());
        QVERIFY(printer.ended());

        const QStringList expected{
            QStringLiteral(" Monday, January 1, 2024") + QString(85, QLatin1Char(' ')) +
                QStringLiteral("Page  1"),
            QString(),
            QStringLiteral("Category Qty") + QString(7, QLatin1Char(' ')) + QStringLiteral("Size"),
            QString(),
            QStringLiteral("\f"),
            QStringLiteral("  Grand Total"),
        };
        QCOMPARE(printer.lines(), expected);
        QCOMPARE(printer.pages(), 2);
    }

    void pdfPagesInOrder()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        auto printer = makePdfPrinter(path);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        QVERIFY(printer->printAt(2, QStringLiteral("Alpha")).ok());
        QVERIFY(printer->printAt(30, QStringLiteral("Beta")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->newPage().ok());
        // More lines than a page holds flow on to the next page.
        for (int line = 1; line <= 120; ++line) {
            QVERIFY(printer->printAt(4, QStringLiteral("Line%1").arg(line)).ok());
            QVERIFY(printer->endLine().ok());
        }
        QVERIFY(printer->endDoc().ok());

        QProcess process;
        process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        QStringList pages =
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
            pages.removeLast();
        QCOMPARE(pages.size(), 3);

        const QString first = pages.at(0).trimmed();
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("^Alpha +Beta$"))),
                 qPrintable(first));
        const QString rest = pages.at(1) + pages.at(2);
        QVERIFY(pages.at(1).contains(QStringLiteral("Line1\n")));
        QVERIFY(!pages.at(1).contains(QStringLiteral("Line120")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Line120")));
        qsizetype at = -1;
        for (int line = 1; line <= 120; ++line) {
            const qsizetype next =
                rest.indexOf(QRegularExpression(QStringLiteral("\\bLine%1\\b").arg(line)));
            QVERIFY2(next > at, qPrintable(QStringLiteral("Line%1").arg(line)));
            at = next;
        }
    }

    // The last pieces of both lists' lines land inside the printable area, on the papers and at
    // the margins printers give by default, and on a page narrow enough to shrink the columns.
    void lastColumnsFitThePage_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<qreal>("margin"); // points, on every side
        QTest::newRow("A4, no driver's margins") << QPageSize::A4 << 10.0;
        QTest::newRow("A4, quarter inch") << QPageSize::A4 << 18.0;
        QTest::newRow("A4, wide margins") << QPageSize::A4 << 45.0;
        QTest::newRow("Letter, no driver's margins") << QPageSize::Letter << 10.0;
        QTest::newRow("Letter, quarter inch") << QPageSize::Letter << 18.0;
    }

    void lastColumnsFitThePage()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(qreal, margin);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("columns.pdf"));
        const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait,
                                 QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        auto printer = makePdfPrinter(path, layout);
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        QVERIFY(printer->printAt(110, QStringLiteral("1,234.50")).ok());
        QVERIFY(printer->printAt(125, QStringLiteral("Coupon")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->printAt(110, QStringLiteral("Value $")).ok());
        QVERIFY(printer->printAt(120, QStringLiteral("No Exp Date")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->endDoc().ok());

        QMap<QString, WordBox> boxes;
        for (const WordBox& box : wordBoxes(path))
            boxes.insert(box.word, box);
        QCOMPARE(boxes.keys(), QStringList({QStringLiteral("$"), QStringLiteral("1,234.50"),
                                            QStringLiteral("Coupon"), QStringLiteral("Date"),
                                            QStringLiteral("Exp"), QStringLiteral("No"),
                                            QStringLiteral("Value")}));
        const qreal printableRight = layout.fullRect(QPageLayout::Point).width() - margin;
        for (const WordBox& box : std::as_const(boxes)) {
            QVERIFY2(box.left >= margin - 0.5, qPrintable(box.word));
            QVERIFY2(box.right <= printableRight,
                     qPrintable(QStringLiteral("%1 ends at %2 pt, past %3 pt")
                                    .arg(box.word)
                                    .arg(box.right)
                                    .arg(printableRight)));
        }
        // Each piece keeps clear of the one before it.
        QVERIFY(boxes[QStringLiteral("1,234.50")].right < boxes[QStringLiteral("Coupon")].left);
        QVERIFY(boxes[QStringLiteral("$")].right < boxes[QStringLiteral("No")].left);
    }

    // A page, or the end of a document, that the printer could not take is reported by endDoc(),
    // not taken for success.
    void failedPrinterIsReported_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("error");
        QTest::newRow("a page turn") << 3000 << QStringLiteral("The printer failed on page");
        QTest::newRow("the last page") << 10 << QStringLiteral("could not be written whole");
    }

    void failedPrinterIsReported()
    {
        QFETCH(int, lines);
        QFETCH(QString, error);
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full to stand for a printer that fails");
        auto printer = makePdfPrinter(QStringLiteral("/dev/full"));
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        for (int line = 1; line <= lines; ++line) {
            QVERIFY(printer->printAt(2, QStringLiteral("Line %1 of a long list").arg(line)).ok());
            QVERIFY(printer->endLine().ok());
        }
        const Status ended = printer->endDoc();
        QVERIFY(!ended.ok());
        QVERIFY2(ended.error().contains(error), qPrintable(ended.error()));
    }

    // Nothing of a document given up before endDoc() reaches the printer.
    void abandonedDocumentPrintsNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("abandoned.pdf"));
        {
            auto printer = makePdfPrinter(path);
            QVERIFY(printer->printAt(2, QStringLiteral("Half a list")).ok());
            QVERIFY(printer->endLine().ok());
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // With no print server at all (the _noserver run) every call says so, and nothing is printed.
    void noPrintServerFailsClearly()
    {
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        if (!server.startsWith(QLatin1Char('/')) || QFileInfo::exists(server))
            QSKIP("a print server may answer here");
        auto printer = makeDefaultPrinter();
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        const QString message = QStringLiteral("The print server \"%1\" can't be reached: no "
                                               "print server is running there. Nothing was "
                                               "printed.")
                                    .arg(server);
        QCOMPARE(printer->printAt(2, QStringLiteral("x")).error(), message);
        QCOMPARE(printer->endLine().error(), message);
        QCOMPARE(printer->newPage().error(), message);
        QCOMPARE(printer->endDoc().error(), message);
        QCOMPARE(makeDefaultPrinter()->endDoc().error(), message);
    }
};

QTEST_MAIN(TstLinePrinter)
#include "tst_lineprinter.moc"
