// The real program on a display of its own, its boxes answered with real keys.
#include "grocery/support_grocery.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// Starts a virtual X server once for the whole run, then launches the built grocery program on it
// in each test and checks the exit code and the data file left behind. Every test works in a
// temporary folder of its own that holds the data file and a copy of the program. Windows are
// found by title through xdotool, which also sends the keys, so the tests see only what a user of
// the display would. The display name chosen during setup is shared by the program and xdotool, so
// setup must succeed before any test starts.
class TestLarderwickRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void startsAnswersAndCloses();
    void unusableFileEndsTheProgram();
    void freshFileUnchangedByAStartAndClose();

private:
    QString xdotool(const QStringList& arguments);
    // The first window whose title matches, waited for; empty when none came.
    QString waitForWindow(const QString& title, int milliseconds = 30000);
    bool waitUntilGone(const QString& title, int milliseconds = 10000);
    void startProgram(QProcess& program, const QString& folder);

    QProcess m_xvfb;
    // Kept with its leading colon, as in ":90". While it is empty, the search for a free number
    // goes on.
    QString m_display;
};

void TestLarderwickRun::initTestCase()
{
    pinTestLocale();
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("Xvfb and xdotool are needed (scripts/setup.sh installs them)");
    // A display number that no other server holds.
    for (int n = 90; n < 200 && m_display.isEmpty(); ++n) {
        // A number counts as taken if either its lock file or its socket exists. With X90 in use
        // and 91 free, the loop leaves ":91" and stops; if 90 to 199 are all taken, the name stays
        // empty and the check below fails.
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            m_display = QStringLiteral(":%1").arg(n);
    }
    QVERIFY(!m_display.isEmpty());
    m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x1024x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(m_xvfb.waitForStarted());
    // A started process is not yet a server that takes connections, so wait for its socket too.
    // mid(1) drops the colon: ":90" gives /tmp/.X11-unix/X90.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display.mid(1));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket) && waited.elapsed() < 10000)
        QThread::msleep(50);
    QVERIFY2(QFile::exists(socket), "Xvfb did not come up");
}

void TestLarderwickRun::cleanupTestCase()
{
    // After a skipped setup the server never ran, and there is nothing to stop.
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }
}

// Runs one xdotool command to its end against the private display and returns its trimmed output.
// Without the DISPLAY override the keys would go to the desktop of whoever runs the tests.
QString TestLarderwickRun::xdotool(const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QString TestLarderwickRun::waitForWindow(const QString& title, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--name"), title});
        // The search prints one window id per line; the first is enough. The title is a regular
        // expression, which is why callers anchor it with ^ and $.
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).constFirst();
        QThread::msleep(200);
    }
    return {};
}

bool TestLarderwickRun::waitUntilGone(const QString& title, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), title})
                .isEmpty())
            return true;
        QThread::msleep(200);
    }
    return false;
}

void TestLarderwickRun::startProgram(QProcess& program, const QString& folder)
{
    // The program gets no arguments, so nothing tells it where the data is; the copy runs from the
    // folder that holds the test's data file.
    const QString copy = QDir(folder).filePath(QStringLiteral("larderwick"));
    QVERIFY(QFile::copy(QStringLiteral(SHOPPER_BIN_DIR "/larderwick"), copy));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // Forces the X11 platform plugin, since a Wayland or offscreen setting inherited from the
    // environment would keep the windows off the Xvfb display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    // The program's error output appears among the test's own messages.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(copy, {});
    QVERIFY(program.waitForStarted());
}

void TestLarderwickRun::startsAnswersAndCloses()
{
    QTemporaryDir dir;
    const QString path = makeGroceryFile(dir.path(), sampleItems(false));
    QProcess program;
    startProgram(program, dir.path());

    // No Beverages item: the first activation refuses the empty new one.
    const QString box = waitForWindow(QStringLiteral("^larderwick$"));
    QVERIFY2(!box.isEmpty(), "the message box did not come");
    // No window manager is started on this display, so focus is set explicitly. The key command
    // names no window and goes to whichever has focus; --sync waits until the focus has arrived.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(waitUntilGone(QStringLiteral("^larderwick$")), "the message box stayed");

    const QString window = waitForWindow(QStringLiteral("^Update Master List$"));
    QVERIFY(!window.isEmpty());
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); // presses Close
    QVERIFY(program.waitForFinished(20000));
    // Checked first because an exit code means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    const QList<ItemRow> rows = storedItems(path);
    // An equal count shows that the refused empty item was not stored and no sample item was lost.
    QCOMPARE(rows.size(), sampleItems(false).size());
    for (const ItemRow& row : rows)
        QVERIFY(row.category != QStringLiteral("Beverages") && !row.item.isEmpty());
}

void TestLarderwickRun::unusableFileEndsTheProgram()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LDKDB.mdb"));
    const QByteArray foreign("a shopping note, not a database\n");
    {
        // The inner scope closes the file, so its bytes are on disk before the program starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    }
    QProcess program;
    startProgram(program, dir.path());
    const QString box = waitForWindow(QStringLiteral("^larderwick$"));
    QVERIFY2(!box.isEmpty(), "the message box did not come");
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The program must refuse a file it can't read as a database without overwriting it.
    QCOMPARE(file.readAll(), foreign);
}

// The file the build ships, as its tool makes it: a start and a close of the program write nothing
// to it and leave nothing beside it.
void TestLarderwickRun::freshFileUnchangedByAStartAndClose()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LDKDB.mdb"));
    QCOMPARE(QProcess::execute(QStringLiteral(SHOPPER_BIN_DIR "/larderwick-makedb"), {path}), 0);
    // A failed open yields an empty array, which the next check catches.
    const QByteArray fresh = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(!fresh.isEmpty());
    // Comparing bytes alone would miss a rewrite with identical content; the modification time
    // reveals it.
    const QDateTime modified = QFileInfo(path).lastModified();
    QProcess program;
    startProgram(program, dir.path());

    // An empty master list waits for its first item: the window comes without a message.
    const QString window = waitForWindow(QStringLiteral("^Update Master List$"));
    QVERIFY(!window.isEmpty());
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); // presses Close
    // The close tells that the new item has no name, then that its addition is ignored.
    QString previous;
    // Both boxes carry the same title, so they are told apart by window id. In the first pass
    // previous is empty and any id will do; in the second, the id just answered is ignored while
    // that box is still closing, and only a different one ends the wait.
    for (int box = 0; box < 2; ++box) {
        QString shown;
        QElapsedTimer waited;
        waited.start();
        while ((shown.isEmpty() || shown == previous) && waited.elapsed() < 30000)
            shown = waitForWindow(QStringLiteral("^larderwick$"), 500);
        QVERIFY2(!shown.isEmpty() && shown != previous, "the close's message box did not come");
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), shown});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        previous = shown;
    }
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), fresh);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    // Hidden entries are listed too, so a leftover dot file would fail the test. QDir sorts by
    // name ignoring case by default, which puts "larderwick" before "LDKDB.mdb" (a before d).
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("larderwick"), QStringLiteral("LDKDB.mdb")}));
}

// The test process opens no windows itself, so it needs no display of its own, only the one it
// gives to its child processes.
QTEST_GUILESS_MAIN(TestLarderwickRun)
#include "tst_larderwick_run.moc"
