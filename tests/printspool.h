#pragma once

// Printing for real, on print servers of the tests' own (scripts/print-server.sh), never on the
// machine's.
//
// PrintSpool: the test run's private server, shared by every test binary. Each binary adds a
// queue of its own there and makes it its default printer, so binaries running side by side never
// see each other's documents. The queue keeps every job's document as the program sent it; its
// text is read back with pdftotext.
//
//     PrintSpool m_spool;                       // a member of the test class
//     void initTestCase() { REQUIRE_PRINT_SPOOL(m_spool); }
//     const int mark = m_spool.mark();
//     ... print on the default printer ...
//     Result<QStringList> texts = m_spool.printedSince(mark, 1);
//
// OwnPrintServer: a server of one test case's own, to stop or to kill, which the shared one must
// never be. It has no queue until the case adds one, and while it lives this process prints on it.
//
//     OwnPrintServer server;
//     REQUIRE_PRINT_SPOOL(server);
//     QCOMPARE(server.addQueue(QStringLiteral("q"), true), QString());
//     server.stop(); ... server.resume();

#include "core/result.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

#include <chrono>
#include <optional>

#include <signal.h>
#include <sys/types.h>

namespace printserver {

// What a tool said on stderr when it failed; empty when it went well.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program + QStringLiteral(" did not finish: ") + process.errorString();
    // A raw queue gets a deprecation notice on stderr, which is no failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return error.isEmpty() ? program + QStringLiteral(" failed") : error;
    }
    return {};
}

// A CUPS tool on the server at `socket`, never the machine's.
inline QString tool(const QString& program, const QString& socket, QStringList arguments)
{
    arguments.prepend(socket);
    arguments.prepend(QStringLiteral("-h"));
    return run(program, arguments);
}

// Every job of the queue, finished or not, in order.
inline QList<int> jobs(const QString& socket, const QString& queue)
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), socket, QStringLiteral("-W"),
                                             QStringLiteral("all"), QStringLiteral("-o"), queue});
    process.waitForFinished(30000);
    const QRegularExpression line(
        QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(queue)),
        QRegularExpression::MultilineOption);
    QList<int> found;
    auto matches = line.globalMatch(QString::fromLocal8Bit(process.readAllStandardOutput()));
    while (matches.hasNext())
        found.append(matches.next().captured(1).toInt());
    std::sort(found.begin(), found.end());
    return found;
}

// The document a job left in the spool folder, as the program sent it.
inline QString documentPath(const QString& spool, int job)
{
    return QDir(spool).filePath(QStringLiteral("d%1-001").arg(job, 5, 10, QLatin1Char('0')));
}

// Its text, pages split by "\f".
inline Result<QString> documentText(const QString& spool, int job)
{
    const QString path = documentPath(spool, job);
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

} // namespace printserver

class PrintSpool {
public:
    PrintSpool()
        : m_queue(QStringLiteral("shopper-test-%1").arg(QCoreApplication::applicationPid())),
          m_socket(qEnvironmentVariable("CUPS_SERVER")),
          m_spool(qEnvironmentVariable("SHOPPER_PRINT_SPOOL"))
    {
        if (m_spool.isEmpty() || m_socket.isEmpty()) {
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
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest || m_queue != QString::fromUtf8(dest->name))
            m_unavailable = QStringLiteral("the queue added is not the default printer");
        cupsFreeDests(dest ? 1 : 0, dest);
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
    QString socket() const { return m_socket; }

    // Whether the queue takes jobs (cupsaccept) or refuses them (cupsreject); an error text.
    QString setAccepting(bool accepting) const
    {
        return printserver::tool(accepting ? QStringLiteral("cupsaccept")
                                           : QStringLiteral("cupsreject"),
                                 m_socket, {m_queue});
    }

    QList<int> jobs() const { return printserver::jobs(m_socket, m_queue); }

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
                Result<QString> text = printserver::documentText(m_spool, job);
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
    QString lpadmin(const QStringList& arguments) const
    {
        return printserver::tool(QStringLiteral("lpadmin"), m_socket, arguments);
    }

    QString m_queue;
    QString m_socket;
    QString m_spool;
    QString m_unavailable;
    bool m_added = false;
};

class OwnPrintServer {
public:
    OwnPrintServer()
    {
        if (!m_dir.isValid()) {
            m_unavailable = QStringLiteral("no temporary folder for it");
            return;
        }
        // One definition of the private server: the script's. It kills the server should this
        // process end without doing so.
        QProcess start;
        start.start(QStringLiteral("bash"),
                    {QStringLiteral(SHOPPER_SOURCE_DIR "/scripts/print-server.sh"),
                     QStringLiteral("start"), m_dir.path(),
                     QString::number(QCoreApplication::applicationPid())});
        if (!start.waitForFinished(30000) || start.exitCode() != 0) {
            m_unavailable = QString::fromLocal8Bit(start.readAllStandardError()).trimmed();
            if (m_unavailable.isEmpty())
                m_unavailable = QStringLiteral("scripts/print-server.sh did not start it");
            return;
        }
        const QStringList said =
            QString::fromLocal8Bit(start.readAllStandardOutput()).split(QLatin1Char('\n'));
        m_socket = said.value(0);
        m_pid = said.value(1).toInt();
        if (m_socket.isEmpty() || m_pid <= 0) {
            m_unavailable = QStringLiteral("scripts/print-server.sh said no socket and pid");
            return;
        }
        // This process prints here now, and only the server's own default counts.
        for (Saved& saved : m_saved) {
            saved.set = qEnvironmentVariableIsSet(saved.name);
            saved.value = qgetenv(saved.name);
            qunsetenv(saved.name);
        }
        cupsSetServer(m_socket.toUtf8().constData());
        m_using = true;
    }

    ~OwnPrintServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitUntilGone();
        }
        if (m_using) {
            cupsSetServer(nullptr); // CUPS_SERVER again: the run's server
            for (const Saved& saved : m_saved)
                if (saved.set)
                    qputenv(saved.name, saved.value);
        }
    }

    OwnPrintServer(const OwnPrintServer&) = delete;
    OwnPrintServer& operator=(const OwnPrintServer&) = delete;

    bool ready() const { return m_unavailable.isEmpty(); }
    QString unavailable() const
    {
        return QStringLiteral("no print server of the test's own: ") + m_unavailable;
    }

    QString socket() const { return m_socket; }
    QString spool() const { return m_dir.filePath(QStringLiteral("spool")); }

    // A queue that keeps its documents, the server's default or not, with a driver's description
    // (a PPD file) or raw; an error text.
    QString addQueue(const QString& name, bool asDefault, const QString& ppd = QString()) const
    {
        QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-E"),
                              QStringLiteral("-v"), QStringLiteral("file:/dev/null")};
        if (ppd.isEmpty())
            arguments << QStringLiteral("-m") << QStringLiteral("raw");
        else
            arguments << QStringLiteral("-P") << ppd;
        QString error = printserver::tool(QStringLiteral("lpadmin"), m_socket, arguments);
        if (error.isEmpty() && asDefault)
            error = printserver::tool(QStringLiteral("lpadmin"), m_socket,
                                      {QStringLiteral("-d"), name});
        return error;
    }

    QList<int> jobs(const QString& queue) const { return printserver::jobs(m_socket, queue); }

    // The server stops answering, as one that hangs; it reads what waits in its socket once it
    // runs again.
    void stop() const { ::kill(m_pid, SIGSTOP); }
    void resume() const { ::kill(m_pid, SIGCONT); }
    // The server dies at once; its socket stays behind.
    void kill()
    {
        ::kill(m_pid, SIGKILL);
        waitUntilGone();
        m_pid = 0;
    }

private:
    // Gone, or a zombie that no one has reaped yet.
    bool gone() const
    {
        if (::kill(m_pid, 0) != 0)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end >= 0 && line.mid(end + 2, 1) == "Z";
    }

    void waitUntilGone() const
    {
        QDeadlineTimer deadline(10000);
        while (!gone() && !deadline.hasExpired())
            QThread::msleep(10);
    }

    struct Saved {
        const char* name;
        bool set = false;
        QByteArray value;
    };

    QTemporaryDir m_dir;
    QString m_socket;
    pid_t m_pid = 0;
    QString m_unavailable;
    Saved m_saved[2] = {{"PRINTER", false, {}},
                        {"LPDEST", false, {}}}; // the user's choices of a default printer
    bool m_using = false;
};

// The ways a printout on the default printer fails that the program must tell, each set up for
// one case: the queue that refuses jobs is the binary's own on the shared server, the others are
// met on a server of the case's own.
enum class PrintTrouble {
    QueueRejects,  // cupsreject
    NoPrinter,     // a server without a queue
    NoDefault,     // a queue, but none is the default
    ServerKilled,  // it dies; its socket stays
    ServerStopped, // it stops answering (SIGSTOP), then runs again
};
Q_DECLARE_METATYPE(PrintTrouble)

// The rows of a table of them, in a column "trouble".
inline void addPrintTroubles()
{
    QTest::addColumn<PrintTrouble>("trouble");
    QTest::newRow("the queue refuses jobs") << PrintTrouble::QueueRejects;
    QTest::newRow("no printer at all") << PrintTrouble::NoPrinter;
    QTest::newRow("a printer, none the default") << PrintTrouble::NoDefault;
    QTest::newRow("server killed") << PrintTrouble::ServerKilled;
    QTest::newRow("server stopped") << PrintTrouble::ServerStopped;
}

// The bound given to the printer in these cases: a stopped server costs a second.
inline constexpr std::chrono::milliseconds TroubleBound{1000};

class PrintTroubleCase {
public:
    PrintTroubleCase(const PrintSpool& spool, PrintTrouble trouble)
        : m_spool(spool), m_trouble(trouble), m_socket(spool.socket()), m_queue(spool.queue())
    {
        if (trouble == PrintTrouble::QueueRejects) {
            m_unavailable = spool.setAccepting(false);
            m_rejecting = m_unavailable.isEmpty();
            m_before = jobs();
            return;
        }
        m_own.emplace();
        if (!m_own->ready()) {
            m_unavailable = m_own->unavailable();
            return;
        }
        m_socket = m_own->socket();
        m_queue = QStringLiteral("troubled");
        if (trouble != PrintTrouble::NoPrinter)
            m_unavailable = m_own->addQueue(m_queue, trouble != PrintTrouble::NoDefault);
        m_before = jobs();
    }

    ~PrintTroubleCase()
    {
        if (m_rejecting)
            (void)m_spool.setAccepting(true);
    }

    PrintTroubleCase(const PrintTroubleCase&) = delete;
    PrintTroubleCase& operator=(const PrintTroubleCase&) = delete;

    bool ready() const { return m_unavailable.isEmpty(); }
    QString unavailable() const { return m_unavailable; }

    // The server dies or stops; the other troubles are there from the start.
    void strike()
    {
        if (m_trouble == PrintTrouble::ServerKilled)
            m_own->kill();
        else if (m_trouble == PrintTrouble::ServerStopped)
            m_own->stop();
    }

    // A stopped server runs again, and has time to read what was left in its socket.
    void recover()
    {
        if (m_trouble != PrintTrouble::ServerStopped)
            return;
        m_own->resume();
        QTest::qWait(500);
    }

    // What the printer says of it.
    QString told() const
    {
        switch (m_trouble) {
        case PrintTrouble::QueueRejects:
            return QStringLiteral("The printer \"%1\" refused the job: Destination \"%1\" is not "
                                  "accepting jobs. Nothing was printed.")
                .arg(m_queue);
        case PrintTrouble::NoPrinter:
            return QStringLiteral("No printer is set up. Nothing was printed.");
        case PrintTrouble::NoDefault:
            return QStringLiteral("A printer is set up, but none is chosen as the default "
                                  "printer. Nothing was printed.");
        case PrintTrouble::ServerKilled:
            return QStringLiteral("The print server \"%1\" can't be reached: no print server is "
                                  "running there. Nothing was printed.")
                .arg(m_socket);
        case PrintTrouble::ServerStopped:
            return QStringLiteral("The print server \"%1\" did not answer within 1 second. "
                                  "Nothing was printed.")
                .arg(m_socket);
        }
        return {};
    }

    // Whether the queue still holds only the jobs it had before: a server that died can't be
    // asked, and keeps none of ours either.
    bool noJobAdded() const
    {
        return m_trouble == PrintTrouble::ServerKilled || jobs() == m_before;
    }
    QList<int> jobs() const { return printserver::jobs(m_socket, m_queue); }

private:
    const PrintSpool& m_spool;
    PrintTrouble m_trouble;
    QString m_socket;
    QString m_queue;
    std::optional<OwnPrintServer> m_own;
    QList<int> m_before;
    QString m_unavailable;
    bool m_rejecting = false;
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
