#pragma once

// Printing for real, on the test run's private print server (scripts/print-server.sh), never on
// the machine's own. Each test binary adds a queue of its own there and makes it its default
// printer, so binaries running side by side never see each other's documents. The queue keeps
// every job's document as the program sent it; its text is read back with pdftotext.
//
//     PrintSpool m_spool;                       // a member of the test class
//     void initTestCase() { REQUIRE_PRINT_SPOOL(m_spool); }
//     const int mark = m_spool.mark();
//     ... print on the default printer ...
//     Result<QStringList> texts = m_spool.printedSince(mark, 1);

#include "core/result.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class PrintSpool {
public:
    PrintSpool()
        : m_queue(QStringLiteral("shopper-test-%1").arg(QCoreApplication::applicationPid())),
          m_spool(qEnvironmentVariable("SHOPPER_PRINT_SPOOL"))
    {
        if (m_spool.isEmpty() || qEnvironmentVariable("CUPS_SERVER").isEmpty()) {
            const QString error = qEnvironmentVariable("SHOPPER_PRINT_SERVER_ERROR");
            m_unavailable = error.isEmpty()
                                ? QStringLiteral("the suite was not run by "
                                                 "scripts/setup.sh test, which starts it")
                                : error;
            return;
        }
        const QString added = lpadmin({QStringLiteral("-p"), m_queue, QStringLiteral("-E"),
                                       QStringLiteral("-v"), QStringLiteral("file:/dev/null"),
                                       QStringLiteral("-m"), QStringLiteral("raw")});
        if (!added.isEmpty()) {
            m_unavailable = QStringLiteral("no queue could be added: ") + added;
            return;
        }
        m_added = true;
        qputenv("PRINTER", m_queue.toUtf8()); // this process's default printer
        if (QPrinterInfo::defaultPrinterName() != m_queue)
            m_unavailable = QStringLiteral("the queue added is not the default printer");
    }

    ~PrintSpool()
    {
        if (m_added)
            (void)lpadmin({QStringLiteral("-x"), m_queue});
    }

    PrintSpool(const PrintSpool&) = delete;
    PrintSpool& operator=(const PrintSpool&) = delete;

    bool ready() const { return m_unavailable.isEmpty(); }
    QString unavailable() const
    {
        return QStringLiteral("no private print server: ") + m_unavailable;
    }
    // Under CI the printing tests must run: a missing server fails them instead of skipping.
    static bool required() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

    QString queue() const { return m_queue; }

    // The last job on this binary's queue so far; 0 before the first.
    int mark() const
    {
        const QList<int> all = jobs();
        return all.isEmpty() ? 0 : all.constLast();
    }

    // The text (pdftotext -layout; pages split by "\f") of each document printed after the mark,
    // in the order printed, once `count` of them can be read; a failure after the time is up.
    Result<QStringList> printedSince(int mark, int count, int timeoutMs = 30000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        QString lastError = QStringLiteral("no document arrived");
        do {
            QStringList texts;
            for (int job : jobs()) {
                if (job <= mark)
                    continue;
                Result<QString> text = documentText(job);
                if (!text) {
                    lastError = text.error();
                    break;
                }
                texts.append(*text);
            }
            if (texts.size() >= count)
                return texts;
            QTest::qWait(50);
        } while (!deadline.hasExpired());
        return Result<QStringList>::failure(
            QStringLiteral("%1 document(s) expected on %2 after job %3: %4")
                .arg(count)
                .arg(m_queue)
                .arg(mark)
                .arg(lastError));
    }

private:
    // An error text, empty when it went well.
    static QString lpadmin(QStringList arguments)
    {
        arguments.prepend(qEnvironmentVariable("CUPS_SERVER"));
        arguments.prepend(QStringLiteral("-h")); // the private server, never the machine's
        QProcess process;
        process.start(QStringLiteral("lpadmin"), arguments);
        if (!process.waitForFinished(30000))
            return QStringLiteral("lpadmin did not finish: ") + process.errorString();
        // A raw queue gets a deprecation notice on stderr, which is no failure.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return {};
    }

    QList<int> jobs() const
    {
        QProcess process;
        process.start(QStringLiteral("lpstat"),
                      {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), m_queue});
        process.waitForFinished(30000);
        const QRegularExpression line(
            QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(m_queue)),
            QRegularExpression::MultilineOption);
        QList<int> found;
        auto matches = line.globalMatch(QString::fromLocal8Bit(process.readAllStandardOutput()));
        while (matches.hasNext())
            found.append(matches.next().captured(1).toInt());
        std::sort(found.begin(), found.end());
        return found;
    }

    Result<QString> documentText(int job) const
    {
        const QString path =
            QDir(m_spool).filePath(QStringLiteral("d%1-001").arg(job, 5, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(path))
            return Result<QString>::failure(QStringLiteral("no document kept for job %1").arg(job));
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return Result<QString>::failure(
                QStringLiteral("pdftotext could not read job %1: %2")
                    .arg(job)
                    .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_queue;
    QString m_spool;
    QString m_unavailable;
    bool m_added = false;
};

// Skips the test case (or the whole binary from initTestCase) with the reason when there is no
// private print server, and fails instead under CI.
#define REQUIRE_PRINT_SPOOL(spool)                                                                 \
    do {                                                                                           \
        if (!(spool).ready()) {                                                                    \
            if (PrintSpool::required())                                                            \
                QFAIL(qPrintable((spool).unavailable()));                                          \
            QSKIP(qPrintable((spool).unavailable()));                                              \
        }                                                                                          \
    } while (false)
