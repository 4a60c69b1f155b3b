// The real program on a virtual screen, its boxes answered with real keys.
#include "support_coupons.h"

#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// Runs the built program as a separate process on an Xvfb display and watches it from outside
// through xdotool. initTestCase starts the display once and keeps its name in m_display, which the
// program and the xdotool calls get as DISPLAY. A case copies the program into a temporary folder,
// starts it there, polls with waitFor until visibleWindows shows what it expects, and then sends
// keys. Windows are told apart by title and by size, the sizes being design sizes in twips scaled
// to this screen.
struct WindowInfo {
    QString id;
    QString name;
    QRect geometry;
};

} // namespace

class TestTallyvaneRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void secondCopyIsRefused();
    void missingFileEndsAfterItsMessage();
    void freshFileUnchangedByAStartAndClose();

private:
    QString xdotool(const QStringList& arguments) const;
    QList<WindowInfo> visibleWindows(qint64 pid) const;
    bool waitFor(const std::function<bool()>& condition, int milliseconds) const;
    std::unique_ptr<QProcess> startProgram(const QString& folder) const;
    QString copyProgram(const QString& folder) const;
    // The message box among the program's windows: neither the splash nor the intro.
    std::optional<WindowInfo> messageBox(qint64 pid, double pixelsPerTwip) const;
    void answerWithEnter(const WindowInfo& box) const;

    QProcess m_xvfb;
    // A colon and the number Xvfb wrote, such as ":99"; empty until initTestCase has read it.
    QString m_display;
    QString m_xdotool;
};

void TestTallyvaneRun::initTestCase()
{
    pinTestLocale();
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // A skip here skips the cases too, but cleanupTestCase still runs, with an Xvfb that was never
    // started.
    if (m_xdotool.isEmpty() || xvfb.isEmpty())
        QSKIP("Xvfb and xdotool are needed: scripts/setup.sh installs them");
    QVERIFY(QFile::exists(QStringLiteral(SHOPPER_BIN_DIR "/tallyvane")));

    // Xvfb picks a free display itself and names it on the descriptor given.
    m_xvfb.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QVERIFY(m_xvfb.waitForStarted(5000));
    // No event loop runs here to read the pipe, so waitForReadyRead does it; canReadLine comes
    // first for a line that is already buffered.
    QVERIFY(
        waitFor([this] { return m_xvfb.canReadLine() || m_xvfb.waitForReadyRead(100); }, 10000));
    // "99\n" becomes ":99". If nothing was read only the colon is left, which the size check below
    // catches.
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine()).trimmed();
    QVERIFY2(m_display.size() > 1, "Xvfb named no display");
}

void TestTallyvaneRun::cleanupTestCase()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        // Asked to end first, since Xvfb then removes its own lock file and socket; killed only if
        // it is still there after three seconds.
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(3000))
            m_xvfb.kill();
        m_xvfb.waitForFinished(3000);
    }
}

// Runs one command to its end and returns its trimmed output. A command that can't start, takes
// over five seconds or finds nothing gives an empty string alike; the exit code is not looked at,
// so the polling callers take it as "not there yet".
QString TestTallyvaneRun::xdotool(const QStringList& arguments) const
{
    QProcess process;
    // setProcessEnvironment replaces the whole environment, so the inherited one is copied and
    // only DISPLAY changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(m_xdotool, arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// A snapshot put together from several xdotool calls: one for the ids, then two for each window. A
// window that closes in between stays in the list with an empty name and a geometry of zero size,
// so callers must allow for that.
QList<WindowInfo> TestTallyvaneRun::visibleWindows(qint64 pid) const
{
    QList<WindowInfo> windows;
    const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), QString::number(pid)})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        WindowInfo window{id, xdotool({QStringLiteral("getwindowname"), id}), {}};
        QHash<QString, int> shell;
        const QStringList lines =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char('='));
            // A line such as WIDTH=588 is kept under its key, so the order of the lines does not
            // matter; a line of another form is passed over.
            if (parts.size() == 2)
                shell.insert(parts[0], parts[1].toInt());
        }
        window.geometry =
            QRect(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")),
                  shell.value(QStringLiteral("WIDTH")), shell.value(QStringLiteral("HEIGHT")));
        windows.append(window);
    }
    return windows;
}

// Tries the condition at least once, then every 100 ms. The limit is looked at only between tries,
// so a slow condition can overrun it. The cases let their conditions fill captured variables,
// which after success hold what the last try saw.
bool TestTallyvaneRun::waitFor(const std::function<bool()>& condition, int milliseconds) const
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Returns the path of the copy, or an empty string if it failed, as it also does when the target
// exists.
QString TestTallyvaneRun::copyProgram(const QString& folder) const
{
    const QString program = folder + QStringLiteral("/tallyvane");
    if (!QFile::copy(QStringLiteral(SHOPPER_BIN_DIR "/tallyvane"), program))
        return {};
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// Returns without waiting for the start; callers check waitForStarted. The caller owns the
// process, and as QProcess kills a running program when destroyed, a case that fails halfway
// leaves none behind.
std::unique_ptr<QProcess> TestTallyvaneRun::startProgram(const QString& folder) const
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // The test run may itself be set to another platform such as offscreen; inherited, that would
    // keep the windows off the virtual display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(QDir::tempPath()); // the program looks beside itself, not here
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(folder + QStringLiteral("/tallyvane"), {});
    return process;
}

// Finds the box by exclusion: the first window with a width whose size is not that of the splash
// or the intro. At 15 twips to a pixel the splash is 446.4 by 275.2, so 446 by 275 is passed over.
// The main window is not among the known sizes, so this suits only a program that has not got that
// far.
std::optional<WindowInfo> TestTallyvaneRun::messageBox(qint64 pid, double pixelsPerTwip) const
{
    const QList<QSize> known{QSize(6696, 4128), QSize(6396, 5460)}; // the splash, the intro
    for (const WindowInfo& window : visibleWindows(pid)) {
        bool isKnown = false;
        for (const QSize& size : known) {
            isKnown =
                isKnown || (qAbs(window.geometry.width() - size.width() * pixelsPerTwip) < 3 &&
                            qAbs(window.geometry.height() - size.height() * pixelsPerTwip) < 3);
        }
        if (!isKnown && window.geometry.width() > 0)
            return window;
    }
    return std::nullopt;
}

void TestTallyvaneRun::answerWithEnter(const WindowInfo& box) const
{
    // The test starts no window manager that would give the box the focus; --sync waits until it
    // has it, or the key could go elsewhere.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box.id});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
}

void TestTallyvaneRun::secondCopyIsRefused()
{
    QTemporaryDir folder;
    QVERIFY(!copyProgram(folder.path()).isEmpty());
    const QString file = folder.filePath(QStringLiteral("Tlydb.mdb"));
    QVERIFY(makeCouponFile(file, {coupon(QStringLiteral("Snacks"), QStringLiteral("Pretzels"),
                                         QDate::currentDate().addDays(9))}));

    std::unique_ptr<QProcess> first = startProgram(folder.path());
    QVERIFY(first->waitForStarted(5000));
    // The main window holds the file from its creation; the intro closes right after.
    QVERIFY2(waitFor([&] { return QFile::exists(file + QStringLiteral(".lock")); }, 20000),
             "the first copy never opened its file");
    QList<WindowInfo> windows;
    // One window with this title means that the splash and the intro are gone, so its width can be
    // used for the scale.
    QVERIFY(waitFor(
        [&] {
            windows = visibleWindows(first->processId());
            return windows.size() == 1 && windows.first().name == QLatin1String("Tallyvane");
        },
        10000));
    const WindowInfo main = windows.first();
    QCOMPARE(main.geometry.topLeft(), QPoint(0, 0));
    // The main window is 8820 twips wide by design: 588 pixels, for instance, would mean 15 twips
    // to a pixel.
    const double pixelsPerTwip = main.geometry.width() / 8820.0;
    // Read while the first copy has the file open, to compare once the second has come and gone.
    const QByteArray held = fileBytes(file);

    std::unique_ptr<QProcess> second = startProgram(folder.path());
    QVERIFY(second->waitForStarted(5000));
    std::optional<WindowInfo> box;
    QVERIFY2(
        waitFor([&] { return (box = messageBox(second->processId(), pixelsPerTwip)).has_value(); },
                20000),
        "the second copy showed no message");
    QCOMPARE(box->name, QStringLiteral("tallyvane"));
    QCOMPARE(second->state(), QProcess::Running); // it waits for the answer
    answerWithEnter(*box);
    QVERIFY2(second->waitForFinished(10000), "the second copy did not end after its message");
    // NormalExit with a code other than zero: the second copy ended by itself and reported
    // failure, rather than crashing.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QVERIFY(second->exitCode() != 0);

    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(fileBytes(file), held);
    // Everything has been compared, so no orderly close is needed.
    first->kill();
    first->waitForFinished(5000);
}

void TestTallyvaneRun::missingFileEndsAfterItsMessage()
{
    QTemporaryDir folder;
    QVERIFY(!copyProgram(folder.path()).isEmpty());
    // Hidden entries count too, so a lock file or a newly made database would show up in the
    // comparison at the end.
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    std::unique_ptr<QProcess> program = startProgram(folder.path());
    QVERIFY(program->waitForStarted(5000));
    // The splash is the only window at first; its design width gives the screen's scale.
    QList<WindowInfo> windows;
    QVERIFY(waitFor([&] { return (windows = visibleWindows(program->processId())).size() == 1; },
                    10000));
    const double pixelsPerTwip = windows.first().geometry.width() / 6696.0;

    std::optional<WindowInfo> box;
    QVERIFY2(
        waitFor([&] { return (box = messageBox(program->processId(), pixelsPerTwip)).has_value(); },
                20000),
        "no message about the missing file");
    QCOMPARE(box->name, QStringLiteral("tallyvane"));
    answerWithEnter(*box);
    QVERIFY2(program->waitForFinished(10000), "the program did not end after its message");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QVERIFY(program->exitCode() != 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
}

// The file the build ships, as its tool makes it: a start and a close of the program write nothing
// to it and leave nothing beside it.
void TestTallyvaneRun::freshFileUnchangedByAStartAndClose()
{
    QTemporaryDir folder;
    QVERIFY(!copyProgram(folder.path()).isEmpty());
    const QString file = folder.filePath(QStringLiteral("Tlydb.mdb"));
    // execute waits for the tool and gives a negative value if it can't start or crashes, so 0
    // means that it ran to a good end.
    QCOMPARE(QProcess::execute(QStringLiteral(SHOPPER_BIN_DIR "/tallyvane-makedb"), {file}), 0);
    const QByteArray fresh = fileBytes(file);
    // The bytes alone would not reveal a rewrite with the same content; the time does.
    const QDateTime modified = QFileInfo(file).lastModified();
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    std::unique_ptr<QProcess> program = startProgram(folder.path());
    QVERIFY(program->waitForStarted(5000));
    QList<WindowInfo> windows;
    QVERIFY2(waitFor(
                 [&] {
                     windows = visibleWindows(program->processId());
                     return windows.size() == 1 &&
                            windows.first().name == QLatin1String("Tallyvane");
                 },
                 20000),
             "the main window did not come");
    // The first picture has the focus; Shift+Tab goes back past the last two pictures and Reset
    // Grocery List, and past the coupon buttons (disabled with no category chosen), to Cancel
    // Session.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first().id});
    // Four steps back from the first picture: two pictures, Reset Grocery List, Cancel Session.
    for (int i = 0; i < 4; ++i)
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                 QStringLiteral("shift+Tab")});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
    QVERIFY2(program->waitForFinished(10000), "Cancel Session did not end the program");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);

    QCOMPARE(fileBytes(file), fresh);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
}

// The test process opens no window itself, so it needs no display of its own.
QTEST_GUILESS_MAIN(TestTallyvaneRun)
#include "tst_tallyvane_run.moc"
