// Printing through the real default printer: a CUPS queue that writes PDFs (scripts/print-queue.sh
// sets one up for the test run).
#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QtTest>

class TstCupsPrint : public QObject {
    Q_OBJECT

private:
    static QFileInfoList pdfsSince(const QDateTime& since)
    {
        QFileInfoList found;
        const QDir out(QDir::home().filePath(QStringLiteral("PDF")));
        for (const QFileInfo& file : out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            if (file.lastModified() >= since)
                found.append(file);
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        if (QPrinterInfo::defaultPrinter().isNull()) {
            if (qEnvironmentVariableIsSet("SHOPPER_REQUIRE_PRINTER"))
                QFAIL("the test run asked for a print queue, but there is no default printer");
            QSKIP("no default printer on this machine");
        }
    }

    void pagesReachThePrinter()
    {
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        auto printer = makeDefaultPrinter();
        printer->setFont(QStringLiteral("ARIAL"), 8, true);
        QVERIFY(printer->printAt(1, QStringLiteral("Canned Goods")).ok());
        QVERIFY(printer->printNumberAt(40, QStringLiteral("12.50")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->newPage().ok());
        QVERIFY(printer->printAt(1, QStringLiteral("Second page")).ok());
        QVERIFY(printer->endLine().ok());
        QVERIFY(printer->endDoc().ok());

        // The queue converts the job in the background.
        QTRY_VERIFY_WITH_TIMEOUT(!pdfsSince(started).isEmpty(), 30000);
        const QString pdf = pdfsSince(started).constFirst().absoluteFilePath();
        QString text;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QProcess pdftotext;
                pdftotext.start(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
                pdftotext.waitForFinished(10000);
                text = QString::fromUtf8(pdftotext.readAllStandardOutput());
                return text.contains(QStringLiteral("Second page"));
            }(),
            10000);
        const QStringList pages = text.split(QLatin1Char('\f'));
        QVERIFY2(pages.size() >= 2, qPrintable(text));
        QVERIFY(pages.at(0).contains(QStringLiteral("Canned Goods")));
        QVERIFY(pages.at(0).contains(QStringLiteral("12.50")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Second page")));
        QFile::remove(pdf);
    }
};

QTEST_MAIN(TstCupsPrint)
#include "tst_cupsprint.moc"
