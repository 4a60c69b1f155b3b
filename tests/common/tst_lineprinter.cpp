#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

    // A run dropped on the way leaves no file; the next run on the same printer starts afresh.
    void abortLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        auto printer = makePdfPrinter(path);
        QVERIFY(printer->printAt(2, QStringLiteral("Half")).ok());
        QVERIFY(printer->newPage().ok());
        printer->abortDoc();
        QVERIFY(!QFile::exists(path));
        QVERIFY(printer->printAt(2, QStringLiteral("Whole")).ok());
        QVERIFY(printer->endDoc().ok());
        QVERIFY(QFile::exists(path));

        RecordingPrinter recorder;
        (void)recorder.printAt(2, QStringLiteral("Half"));
        recorder.abortDoc();
        QVERIFY(recorder.aborted() && !recorder.ended());
    }

    void noDefaultPrinterFailsClearly()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up on this machine");
        auto printer = makeDefaultPrinter();
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        const QString message = QStringLiteral("No printer is set up. Nothing was printed.");
        QCOMPARE(printer->printAt(2, QStringLiteral("x")).error(), message);
        QCOMPARE(printer->endLine().error(), message);
        QCOMPARE(printer->newPage().error(), message);
        QCOMPARE(printer->endDoc().error(), message);
        QCOMPARE(makeDefaultPrinter()->endDoc().error(), message);
    }
};

QTEST_MAIN(TstLinePrinter)
#include "tst_lineprinter.moc"
