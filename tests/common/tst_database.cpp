/*
 * Checks how a SQLite database file is created, opened, refused and locked, on real files in
 * temporary folders. A typical case builds a file from testSpec(), sometimes changes it or what
 * lies beside it, calls Database::open() and compares the error kind, the message and the bytes on
 * disk. Locks need a second process, so the binary starts itself again: startChild() passes the
 * path in the environment, main() then turns to childMain(), and the exit code carries the
 * DatabaseError back to openInChild(). A database is held for as long as the result of open()
 * lives, so the inner blocks decide when its lock is released.
 */
#include "core/database.h"
#include "core/money.h"
#include "core/recordset.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The binary starts itself with these to play a second copy of the program.
const char* const ChildPath = "TST_DATABASE_OPEN";
// Only its presence counts, not its value: with it set, a copy that opened the file keeps it open
// until it is killed.
const char* const ChildHold = "TST_DATABASE_HOLD";

// Returns a new spec on each call, so a case may change its own. The order matters: cases call
// removeLast() to drop the Notes table or the Cost field, and the expected messages name exactly
// those.
DatabaseSpec testSpec()
{
    // The apostrophe in the default of Name checks quoting when the default is written into the
    // schema. The 625 units of Cost are ten-thousandths: createWritesTablesDefaultsAndFirstRows()
    // reads them back as 0.0625.
    return DatabaseSpec{
        QStringLiteral("Test.db"),
        {
            TableSpec{QStringLiteral("Things"),
                      {
                          {QStringLiteral("Name"), FieldKind::Text, QStringLiteral("it's")},
                          {QStringLiteral("Count"), FieldKind::Whole, qint64(1)},
                          {QStringLiteral("Done"), FieldKind::Truth, false},
                          {QStringLiteral("When"), FieldKind::Date, {}},
                          {QStringLiteral("Cost"), FieldKind::Money,
                           QVariant::fromValue(Money::fromUnits(625))},
                      }},
            TableSpec{QStringLiteral("Notes"), {{QStringLiteral("Line"), FieldKind::Text, {}}}},
        },
        {SeedRow{QStringLiteral("Notes"), {{QStringLiteral("Line"), QStringLiteral("first")}}}},
    };
}

// Gives an empty array for a file that is missing or can't be opened, a folder included, just as
// for an empty file. Callers that must tell these apart check for existence separately.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Enough rows to fill several pages, so that cutting or spoiling the file hits real data.
void fillThings(const QString& path)
{
    // The database is held only until this function returns, so the caller can cut or overwrite
    // the file right after.
    auto db = Database::open(path, testSpec());
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // A failed insert is handed out of the batch as its Status, so the check below sees the
    // failure and fixtures aren't built on a half-filled table.
    const Status filled = (*db)->batch([&] {
        QSqlQuery query((*db)->connection());
        query.prepare(QStringLiteral("INSERT INTO Things (Name) VALUES (?)"));
        for (int i = 0; i < 2000; ++i) {
            // The query is prepared once, and each exec() starts the bind positions afresh, so one
            // value per round is enough. The names alone come to about 65,000 bytes, which is
            // nearly sixteen blocks of 4096.
            query.addBindValue(QStringLiteral("thing number %1 with some words").arg(i));
            if (!query.exec())
                return Status::failure(QStringLiteral("insert failed"));
        }
        return Status::success();
    });
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
}

// The effective user decides what the kernel lets a process write, so that one is asked for. For
// root the read-only fixtures can't rely on permission bits.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// The second copy: opens the file named in the environment and ends with the DatabaseError as its
// exit code, None when the open succeeded. With the hold variable set it stays in the loop
// instead, with db still in scope and so the file still held. A failed open never prints "held"
// and exits at once.
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DatabaseError kind = DatabaseError::None;
    auto db = Database::open(qEnvironmentVariable(ChildPath), testSpec(), &kind);
    if (db.ok() && qEnvironmentVariableIsSet(ChildHold)) {
        fputs("held\n", stdout);
        // Standard output is a pipe here and therefore buffered; without the flush the word would
        // never reach the waiting test, as the loop below doesn't end.
        fflush(stdout);
        for (;;)
            QThread::sleep(1); // until the test kills this copy
    }
    return int(kind);
}

} // namespace

// A Status that may have succeeded never becomes a Result: only a Failure does.
static_assert(!std::is_constructible_v<Result<int>, Status>);
static_assert(std::is_constructible_v<Result<int>, Failure>);

// The cases share only the path of the sqlite3 tool. Those that need a database make their own in
// a folder that is deleted with the case, so they can run alone or in another order.
class TstDatabase : public QObject {
    Q_OBJECT

private:
    // Empty when the tool isn't installed. Cases that can't do without it skip themselves, and
    // secondCopyIsLockedOut() leaves out only that step.
    QString m_sqlite3;

    // Starts this binary as the second copy and returns without waiting for it. The process
    // belongs to the test object, so a caller that doesn't delete it leaves that to the destructor
    // of the test.
    QProcess* startChild(const QString& path, bool hold)
    {
        auto* child = new QProcess(this);
        // The variables are added to the inherited environment rather than replacing it, so the
        // copy finds libraries and settings as this process does.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildPath), path);
        if (hold)
            env.insert(QString::fromLatin1(ChildHold), QStringLiteral("1"));
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(), {});
        return child;
    }

    // Opens the file in another process and waits until that process has ended, so any lock it
    // took is released before this returns. The exit code is the enum's number and is cast
    // straight back.
    DatabaseError openInChild(const QString& path)
    {
        QProcess* child = startChild(path, false);
        // QVERIFY and QCOMPARE leave the enclosing function with a plain return, which doesn't
        // compile where a value is due. The void lambda takes that return; a failure is still
        // recorded, and the lines after it still run. The exit status is checked because the exit
        // code means nothing after a crash.
        [&] {
            QVERIFY(child->waitForFinished(20000));
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        }();
        const auto kind = DatabaseError(child->exitCode());
        delete child;
        return kind;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        m_sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("fixture");
        // The error kind travels as an int, and the test casts the kind it gets in the same way
        // before comparing.
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("named"); // what the message must name besides the file

        QTest::newRow("no file") << "missing" << int(DatabaseError::Missing) << "";
        QTest::newRow("a folder") << "folder" << int(DatabaseError::NotADatabase) << "";
        QTest::newRow("a named pipe") << "fifo" << int(DatabaseError::NotADatabase) << "";
        QTest::newRow("text file") << "text" << int(DatabaseError::NotADatabase) << "";
        QTest::newRow("empty file") << "empty" << int(DatabaseError::NotADatabase) << "";
        QTest::newRow("cut short") << "truncated" << int(DatabaseError::NotADatabase) << "";
        QTest::newRow("spoiled page") << "damaged" << int(DatabaseError::NotADatabase) << "";
        QTest::newRow("missing table") << "noTable" << int(DatabaseError::MissingTable) << "Notes";
        QTest::newRow("missing column")
            << "noColumn" << int(DatabaseError::MissingColumn) << "Cost";
        QTest::newRow("a view for a table")
            << "view" << int(DatabaseError::UnusableTable) << "Notes";
        QTest::newRow("a table without row ids")
            << "withoutRowid" << int(DatabaseError::UnusableTable) << "Notes";
        QTest::newRow("read-only file") << "readOnlyFile" << int(DatabaseError::ReadOnly) << "";
        QTest::newRow("read-only folder") << "readOnlyFolder" << int(DatabaseError::ReadOnly) << "";
    }

    // Builds the fixture the row names, takes its bytes, and opens it with the full testSpec().
    // The open must fail with the expected kind, name the path in quotes, leave the bytes as they
    // were and leave no lock file behind.
    void openFailures()
    {
        QFETCH(QString, fixture);
        QFETCH(int, expected);
        QFETCH(QString, named);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        // Used only to make the file. The open under test takes a fresh testSpec(), so whatever is
        // removed from this one is what the file turns out to lack.
        DatabaseSpec spec = testSpec();
        if (fixture == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Test.db")));
        } else if (fixture == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (fixture == QLatin1String("text") || fixture == QLatin1String("empty")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (fixture == QLatin1String("text"))
                file.write("Category,Item\nProduce,Apples\n");
        } else if (fixture != QLatin1String("missing")) {
            if (fixture == QLatin1String("noTable")) {
                // The first row belongs to the table removed here. It has to go too, because
                // creation fails on a row for a table the spec doesn't have.
                spec.tables.removeLast();
                spec.seedRows.clear();
            }
            if (fixture == QLatin1String("noColumn"))
                spec.tables[0].fields.removeLast();
            QVERIFY(Database::create(path, spec).ok());
            if (fixture == QLatin1String("view") || fixture == QLatin1String("withoutRowid")) {
                // What another tool may have made of the table: the same columns, no row ids.
                auto db = Database::open(path, spec);
                QVERIFY2(db.ok(), qPrintable(db.error()));
                QSqlQuery query((*db)->connection());
                QVERIFY(query.exec(QStringLiteral("DROP TABLE Notes")));
                QVERIFY(query.exec(
                    fixture == QLatin1String("view")
                        ? QStringLiteral("CREATE VIEW Notes AS SELECT Name AS Line FROM Things")
                        : QStringLiteral("CREATE TABLE Notes (Line TEXT PRIMARY KEY) WITHOUT "
                                         "ROWID")));
            }
            if (fixture == QLatin1String("truncated") || fixture == QLatin1String("damaged"))
                fillThings(path);
            QFile file(path);
            // Half the length keeps the start of the file, so it still looks like a database at
            // first sight while its later pages are gone.
            if (fixture == QLatin1String("truncated"))
                QVERIFY(file.resize(file.size() / 2));
            if (fixture == QLatin1String("damaged")) {
                // ReadWrite keeps the contents, where WriteOnly alone would empty the file on
                // opening.
                QVERIFY(file.open(QIODevice::ReadWrite));
                // Overwrites bytes 12288 to 16383 in place. The 2000 names take up far more than
                // that, so the spoiled stretch lies inside the file and its size doesn't change.
                QVERIFY(file.seek(4096 * 3));
                file.write(QByteArray(4096, '\xA5'));
            }
        }
        // A guard that clears the immutable flag on any way out, a failed check included. It is
        // declared after dir and so destroyed before it; the other way round, the folder couldn't
        // be deleted.
        std::unique_ptr<void, std::function<void(void*)>> immutable;
        if (fixture.startsWith(QLatin1String("readOnly"))) {
            // With the folder as target the database file itself stays writable, but nothing can
            // be created beside it, and a lock file has to go there.
            const QString target = fixture == QLatin1String("readOnlyFile") ? path : dir.path();
            if (runningAsRoot()) {
                // Root writes through any permission bit; an immutable file stops even root.
                if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), target}) !=
                    0)
                    QSKIP("running as root where files cannot be made immutable");
                // The pointer is only there to be non-null, since unique_ptr doesn't call its
                // deleter for null; nothing is done to dir through it. The target is captured by
                // value because the variable ends with this block.
                immutable = {
                    &dir, [target](void*) {
                        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), target});
                    }};
            } else {
                // The execute bits stay on so that a folder can still be entered and the file in
                // it reached; only writing is taken away.
                QVERIFY(QFile::setPermissions(target,
                                              QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                                  QFileDevice::ExeOwner | QFileDevice::ExeUser));
            }
        }
        // Reading a named pipe would wait for a writer.
        const bool pipe = fixture == QLatin1String("fifo");
        const QByteArray before = pipe ? QByteArray() : bytesOf(path);

        DatabaseError kind = DatabaseError::None;
        auto db = Database::open(path, testSpec(), &kind);

        QVERIFY(!db.ok());
        QCOMPARE(int(kind), expected);
        QVERIFY2(db.error().contains(QLatin1Char('"') + path + QLatin1Char('"')),
                 qPrintable(db.error()));
        if (!named.isEmpty())
            QVERIFY2(db.error().contains(QLatin1Char('"') + named + QLatin1Char('"')),
                     qPrintable(db.error()));
        // Each says what is really wrong.
        const QString says = QHash<QString, QString>{
            {QStringLiteral("folder"), "a folder"},
            {QStringLiteral("fifo"), "named pipe"},
            {QStringLiteral("view"), "a view"},
            {QStringLiteral("withoutRowid"),
             "row ids"}}.value(fixture);
        // For a fixture without an entry, value() gives a null string, which any message contains.
        // The check therefore bites only for the four listed here.
        QVERIFY2(db.error().contains(says), qPrintable(db.error()));
        if (!pipe)
            QCOMPARE(bytesOf(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
        // The flag must go before the permissions are set, because an immutable folder refuses
        // that change even to root. After that the folder is writable again and can be deleted.
        immutable.reset();
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }

    // While the file is open, three others try it: another process, this same process, and the
    // sqlite3 tool, which knows nothing of the lock file. Once it is closed the lock file is gone,
    // the bytes are the same and another process can open it.
    void secondCopyIsLockedOut()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        QVERIFY(Database::create(path, testSpec()).ok());
        const QByteArray before = bytesOf(path);
        {
            // Reading the file in this process while it is held would drop the engine's POSIX
            // locks, so the bytes are compared only once it is closed.
            auto db = Database::open(path, testSpec());
            QVERIFY2(db.ok(), qPrintable(db.error()));

            QCOMPARE(openInChild(path), DatabaseError::Locked);
            DatabaseError kind = DatabaseError::None;
            // The same process has to be refused as well. POSIX locks alone don't give that, since
            // they never conflict within one process.
            auto again = Database::open(path, testSpec(), &kind);
            QCOMPARE(kind, DatabaseError::Locked);
            QVERIFY(again.error().contains(path));
            QVERIFY2(again.error().contains('"' + path + QStringLiteral(".lock\"")),
                     qPrintable(again.error()));
            QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));

            if (!m_sqlite3.isEmpty()) {
                QProcess tool;
                tool.start(m_sqlite3, {path, QStringLiteral("SELECT count(*) FROM Notes;")});
                QVERIFY(tool.waitForFinished(20000));
                const QByteArray out = tool.readAllStandardOutput();
                // Both are required: the tool must report failure and must not have printed a
                // count, so a read that succeeded before a late error would be noticed.
                QVERIFY2(tool.exitCode() != 0 && out.trimmed().isEmpty(),
                         qPrintable(QStringLiteral("the sqlite3 tool read a file held by this "
                                                   "program: ") +
                                    QString::fromUtf8(out + tool.readAllStandardError())));
            }
        }
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(openInChild(path), DatabaseError::None);
    }

    void lockOfDeadCopyIsTakenOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        QVERIFY(Database::create(path, testSpec()).ok());
        QProcess* child = startChild(path, true);
        // The word arrives only after the copy has opened the file. Going on earlier could find
        // the database still free.
        QVERIFY(child->waitForReadyRead(20000));
        QCOMPARE(child->readAllStandardOutput().trimmed(), QByteArray("held"));

        DatabaseError kind = DatabaseError::None;
        QVERIFY(!Database::open(path, testSpec(), &kind).ok());
        QCOMPARE(kind, DatabaseError::Locked);

        // On Unix this is SIGKILL, so the copy runs no destructors and can't remove its lock file.
        child->kill();
        QVERIFY(child->waitForFinished(20000));
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock"))); // left behind by the dead copy
        // kind still holds Locked from the refused attempt, so the comparison below also shows
        // that a successful open sets it back to None.
        auto db = Database::open(path, testSpec(), &kind);
        QVERIFY2(db.ok(), qPrintable(db.error()));
        QCOMPARE(kind, DatabaseError::None);
    }

    // A lock file is believed only while the database is held: whatever one nobody holds names or
    // is, it is taken over; refused, naming the lock file, while the database is held, while a
    // copy that is starting holds the lock file, or when taking it over would lose something.
    void lockLeftBehind_data()
    {
        // The names also steer the test, which matches them in part: "folder" anywhere, "other
        // host" at the start, "link" or "old" at the end. A new row whose name fits one of these
        // takes that branch.
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("held"); // the sqlite3 tool holds the database meanwhile
        QTest::addColumn<int>("expected");

        const int taken = int(DatabaseError::None);
        const int locked = int(DatabaseError::Locked);
        QTest::newRow("empty file") << "empty" << false << taken;
        QTest::newRow("garbage") << "garbage" << false << taken;
        QTest::newRow("empty folder") << "folder" << false << taken;
        QTest::newRow("another host") << "other host" << false << taken;
        QTest::newRow("another host, older format") << "other host old" << false << taken;
        QTest::newRow("a live process of another program") << "live process" << false << taken;
        QTest::newRow("a dangling link") << "dangling link" << false << taken;
        QTest::newRow("a link to a file") << "file link" << false << taken;
        QTest::newRow("folder holding a file")
            << "full folder" << false << int(DatabaseError::Failed);
        QTest::newRow("held by a copy that is starting") << "live lock" << false << locked;
        QTest::newRow("empty file, database held") << "empty" << true << locked;
        QTest::newRow("another host, database held") << "other host" << true << locked;
        QTest::newRow("a dangling link, database held") << "dangling link" << true << locked;
    }

    // Puts something where the lock file goes, optionally lets the sqlite3 tool hold the database,
    // then opens it. After a takeover nothing may remain there once the database is closed; after
    // a refusal it must be exactly what it was before.
    void lockLeftBehind()
    {
        QFETCH(QString, left);
        QFETCH(bool, held);
        QFETCH(int, expected);
        if (held && m_sqlite3.isEmpty())
            QSKIP("no sqlite3 tool on this machine");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        const QString lockPath = path + QStringLiteral(".lock");
        // Exists only for "file link"; for "dangling link" the name is linked to but never
        // created.
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(Database::create(path, testSpec()).ok());

        // The lines QLockFile writes (pid, program, host name, host id, boot id), edited.
        QStringList lines;
        {
            QTemporaryDir scratch;
            QLockFile own(scratch.filePath(QStringLiteral("own.lock")));
            QVERIFY(own.tryLock(0));
            // Read while the lock is held, as QLockFile removes its file on release. At least five
            // lines are needed because the branches below index into them.
            lines = QString::fromUtf8(bytesOf(own.fileName())).split(QLatin1Char('\n'));
            QVERIFY2(lines.size() >= 5, qPrintable(lines.join(QLatin1Char('|'))));
        }
        auto writeLock = [&](const QStringList& content) {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(content.join(QLatin1Char('\n')).toUtf8());
        };
        QProcess other;
        // Constructing it touches nothing on disk; only the "live lock" branch locks it. It lives
        // to the end of the function, so the final comparison still finds its file in place.
        QLockFile starting(lockPath);
        if (left.contains(QLatin1String("folder"))) {
            QVERIFY(QDir().mkdir(lockPath));
            if (left == QLatin1String("full folder")) {
                QFile kept(lockPath + QStringLiteral("/notes.txt"));
                QVERIFY(kept.open(QIODevice::WriteOnly));
                kept.write("mine");
            }
        } else if (left.startsWith(QLatin1String("other host"))) {
            // Written on a machine that has another name and id, or that was renamed.
            QStringList content = lines;
            content[2] = QStringLiteral("elsewhere");
            content[3] = QStringLiteral("00000000000000000000000000000001");
            // The older form keeps the first three lines. The empty string added to them makes the
            // join end in a line break: pid, program, "elsewhere", then nothing.
            writeLock(left.endsWith(QLatin1String("old")) ? content.mid(0, 3) << QString()
                                                          : content);
        } else if (left == QLatin1String("live process")) {
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted());
            QStringList content = lines;
            content[0] = QString::number(other.processId());
            // The name is read from /proc instead of written as "sleep", because the program
            // behind that command may be a binary of another name. Pid and name then both match a
            // process that is really running.
            content[1] = QFileInfo(QFile::symLinkTarget(
                                       QStringLiteral("/proc/%1/exe").arg(other.processId())))
                             .fileName();
            writeLock(content);
        } else if (left.endsWith(QLatin1String("link"))) {
            if (left == QLatin1String("file link")) {
                QFile kept(target);
                QVERIFY(kept.open(QIODevice::WriteOnly));
                kept.write(lines.join(QLatin1Char('\n')).toUtf8());
            }
            QVERIFY(QFile::link(target, lockPath));
        } else if (left == QLatin1String("live lock")) {
            QVERIFY(starting.tryLock(0)); // the database itself is free
        } else {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            if (left == QLatin1String("garbage"))
                lock.write("\x01\x02 not a process\n\xff");
        }
        // What is where the lock file goes, never read through a link.
        auto found = [&] {
            // The link test has to come first: isDir() and exists() follow links, so a dangling
            // one would be reported as "nothing". File contents are given in hex so that garbage
            // bytes compare exactly.
            const QFileInfo info(lockPath);
            if (info.isSymLink())
                return QStringLiteral("link to ") + info.symLinkTarget();
            if (info.isDir())
                return QStringLiteral("folder of ") +
                       QDir(lockPath).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(',');
            return info.exists() ? QString::fromLatin1(bytesOf(lockPath).toHex())
                                 : QStringLiteral("nothing");
        };
        const QString before = found();
        const QByteArray targetBefore = bytesOf(target);
        QProcess tool;
        if (held) {
            tool.start(m_sqlite3, {path});
            QVERIFY(tool.waitForStarted());
            // The answer to the SELECT shows that the exclusive transaction has begun. The tool
            // keeps it open while it waits for more input, so the database stays held until the
            // COMMIT below.
            tool.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
            QVERIFY(tool.waitForReadyRead(20000));
        }

        DatabaseError kind = DatabaseError::None;
        {
            auto db = Database::open(path, testSpec(), &kind);
            QCOMPARE(int(kind), expected);
            if (db.ok()) {
                // The lock is this program's now, a file of its own.
                QVERIFY(!QFileInfo(lockPath).isSymLink());
                // Never locked, only used to read who the lock file names. That must be this
                // process and no longer the pid that was planted.
                QLockFile probe(lockPath);
                qint64 pid = 0;
                QString host, program;
                QVERIFY(probe.getLockInfo(&pid, &host, &program));
                QCOMPARE(pid, QCoreApplication::applicationPid());
                QCOMPARE(openInChild(path), DatabaseError::Locked);
            } else {
                QVERIFY2(db.error().contains('"' + lockPath + '"'), qPrintable(db.error()));
            }
        }
        if (held) {
            tool.write("COMMIT;\n.quit\n");
            tool.closeWriteChannel();
            QVERIFY(tool.waitForFinished(20000));
        }
        // Running only in the "live process" case; it is ended here instead of being left to sleep
        // out its 60 seconds.
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
        if (expected == int(DatabaseError::None))
            QCOMPARE(found(), QStringLiteral("nothing")); // gone with the program that took it over
        else
            QCOMPARE(found(), before); // left for the one who holds the database, or its owner
        QCOMPARE(bytesOf(target), targetBefore); // a link's target is never touched
        // The target must neither vanish nor appear. With "file link" it had content and still
        // exists; with "dangling link" it had none, and a lock written through the link would have
        // created it.
        QCOMPARE(QFileInfo::exists(target), !targetBefore.isEmpty());
    }

    // A copy of a running program's folder: the copied lock file names the original's live
    // process, which holds the original's database, not the copy's.
    void copyBesideItsRunningOriginal()
    {
        // The original stays open to the end of the function, so everything done to the copy
        // happens beside a live holder.
        QTemporaryDir original, copy;
        const QString path = original.filePath(QStringLiteral("Test.db"));
        const QString copied = copy.filePath(QStringLiteral("Test.db"));
        QVERIFY(Database::create(path, testSpec()).ok());
        auto running = Database::open(path, testSpec());
        QVERIFY2(running.ok(), qPrintable(running.error()));
        // Another process copies: reading the held file here would drop the engine's locks on it.
        QCOMPARE(
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), path,
                                                     path + QStringLiteral(".lock"), copy.path()}),
            0);
        // Without the copied lock file the case would prove nothing, as there would be no foreign
        // lock to take over.
        QVERIFY(QFileInfo::exists(copied + QStringLiteral(".lock")));
        {
            auto db = Database::open(copied, testSpec());
            QVERIFY2(db.ok(), qPrintable(db.error()));
            // Both are now held independently: the copy through the lock just taken over, the
            // original through the one it has had all along.
            QCOMPARE(openInChild(copied), DatabaseError::Locked);
            QCOMPARE(openInChild(path), DatabaseError::Locked);
        }
        QVERIFY(!QFileInfo::exists(copied + QStringLiteral(".lock")));
        DatabaseError kind = DatabaseError::None;
        // Closing the copy must release only the copy. The original is still refused to a second
        // open, and its lock file is still there.
        QVERIFY(!Database::open(path, testSpec(), &kind).ok());
        QCOMPARE(kind, DatabaseError::Locked);
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));
    }

    // The tool makes no lock file, so only the engine's own lock on the database shows that it is
    // in use. The refused open must also clear away any lock file of its own, and succeed once the
    // tool has ended.
    void fileHeldByTheSqliteTool()
    {
        if (m_sqlite3.isEmpty())
            QSKIP("no sqlite3 tool on this machine");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        QVERIFY(Database::create(path, testSpec()).ok());
        QProcess tool;
        tool.start(m_sqlite3, {path});
        QVERIFY(tool.waitForStarted());
        tool.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
        QVERIFY(tool.waitForReadyRead(20000));
        QCOMPARE(tool.readAllStandardOutput().trimmed(), QByteArray("held"));
        // Reading the file here does no harm to the lock, because it belongs to the tool's process
        // and not to this one.
        const QByteArray before = bytesOf(path);

        DatabaseError kind = DatabaseError::None;
        auto db = Database::open(path, testSpec(), &kind);
        QCOMPARE(kind, DatabaseError::Locked);
        QVERIFY(db.error().contains(path));
        QCOMPARE(bytesOf(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));

        tool.write("COMMIT;\n.quit\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(20000));
        QVERIFY(Database::open(path, testSpec()).ok());
    }

    // An index is part of the file: only a file that passed every check gets one; one there
    // already, or a name taken by another object, is left as it is.
    void indexesOnlyInAFileThatPassedEveryCheck()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        DatabaseSpec indexed = testSpec();
        indexed.tables[0].indexes = {IndexSpec{QStringLiteral("Things_Name_Count"),
                                               {QStringLiteral("Name"), QStringLiteral("Count")}}};
        // This file lacks the Cost column, so the open with the index in its spec is refused.
        // Equal bytes then show that no index was added before the check failed.
        DatabaseSpec older = testSpec();
        older.tables[0].fields.removeLast();
        QVERIFY(Database::create(path, older).ok());
        const QByteArray refused = bytesOf(path);
        QVERIFY(!Database::open(path, indexed).ok());
        QCOMPARE(bytesOf(path), refused);

        QFile::remove(path);
        QVERIFY(Database::create(path, testSpec()).ok());
        // Opens the file with the indexed spec, which is the step that may add the index, and
        // describes the object of that name as its type and SQL. The file is closed again on
        // return, so each call is a complete open and close. A failed open returns its message,
        // which then fails the comparison.
        auto schema = [&](const QString& name) {
            auto db = Database::open(path, indexed);
            if (!db)
                return db.error();
            QSqlQuery query((*db)->connection());
            query.prepare(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = ?"));
            query.addBindValue(name);
            query.exec();
            return query.next()
                       ? query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString()
                       : QStringLiteral("none");
        };
        QCOMPARE(schema(QStringLiteral("Things_Name_Count")),
                 QStringLiteral("index CREATE INDEX \"Things_Name_Count\" ON \"Things\" "
                                "(\"Name\" COLLATE NOCASE, \"Count\")"));
        // The second open meets the index the first one made, and has to succeed without making it
        // again.
        QCOMPARE(schema(QStringLiteral("Things_Name_Count")).left(5), QStringLiteral("index"));

        QFile::remove(path);
        DatabaseSpec taken = testSpec();
        // Tables and indexes share one set of names in SQLite, so this table occupies the name of
        // the index. The open must still succeed and leave the table alone.
        taken.tables.append(TableSpec{QStringLiteral("Things_Name_Count"),
                                      {{QStringLiteral("Other"), FieldKind::Text, {}}}});
        QVERIFY(Database::create(path, taken).ok());
        QCOMPARE(schema(QStringLiteral("Things_Name_Count")).left(5), QStringLiteral("table"));
    }

    // A fresh file is complete: it holds its indexes, and an open and close write nothing to it and
    // leave nothing beside it.
    void freshFileUnchangedByOpenAndClose()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        DatabaseSpec indexed = testSpec();
        indexed.tables[0].indexes = {IndexSpec{QStringLiteral("Things_Name_Count"),
                                               {QStringLiteral("Name"), QStringLiteral("Count")}}};
        QVERIFY(Database::create(path, indexed).ok());
        const QByteArray made = bytesOf(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        // Two rounds, so that the second would also show anything the first open and close had
        // left undone.
        for (int start = 0; start < 2; ++start) {
            auto db = Database::open(path, indexed);
            QVERIFY2(db.ok(), qPrintable(db.error()));
        }
        QCOMPARE(bytesOf(path), made);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        // Hidden entries are listed too, so a journal or lock file left in the folder would show
        // up whatever its name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Test.db")});

        // Made by the creation itself, not by an opening.
        auto db = Database::open(path, testSpec());
        // The spec for this open asks for no index, so the one found below can only have been
        // written by create().
        QVERIFY2(db.ok(), qPrintable(db.error()));
        QSqlQuery query((*db)->connection());
        QVERIFY(query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index'")));
        QCOMPARE(resultRows(query),
                 QStringList{QStringLiteral("CREATE INDEX \"Things_Name_Count\" ON \"Things\" "
                                            "(\"Name\" COLLATE NOCASE, \"Count\")")});
    }

    void createWritesTablesDefaultsAndFirstRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        const Status made = Database::create(path, testSpec());
        QVERIFY2(made.ok(), qPrintable(made.error()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Test.db")});

        auto db = Database::open(path, testSpec());
        QVERIFY2(db.ok(), qPrintable(db.error()));
        Recordset notes(*db, QStringLiteral("Notes"));
        QVERIFY(notes.refresh().ok());
        QCOMPARE(notes.rowCount(), 1);
        QCOMPARE(notes.value(QStringLiteral("Line")).toString(), QStringLiteral("first"));

        // Another tool adding a bare row gets the same defaults, in the storage form.
        QSqlQuery query((*db)->connection());
        // Goes around Recordset, so the values come from the defaults written in the schema.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Things DEFAULT VALUES")));
        // When is an SQL keyword and has to be quoted to be read as a column. The typeof() columns
        // tell how a value is stored, which its text alone wouldn't show.
        QVERIFY(query.exec(QStringLiteral("SELECT Name, Count, typeof(Count), Done, typeof(Done), "
                                          "\"When\", Cost, typeof(Cost) FROM Things")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("it's"));
        QCOMPARE(query.value(1).toLongLong(), 1);
        QCOMPARE(query.value(2).toString(), QStringLiteral("integer"));
        QCOMPARE(query.value(3).toLongLong(), 0);
        QCOMPARE(query.value(4).toString(), QStringLiteral("integer"));
        // A field with no default in the spec stays NULL. False, by contrast, is stored as the
        // integer 0, and money as text, which keeps 0.0625 exact.
        QVERIFY(query.isNull(5));
        QCOMPARE(query.value(6).toString(), QStringLiteral("0.0625"));
        QCOMPARE(query.value(7).toString(), QStringLiteral("text"));
    }

    void createRefusesAndLeavesNothingHalfMade()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Test.db"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The block closes the file before create() is called, so the text is on disk and can
            // be compared afterwards.
            file.write("mine");
        }
        const Status refused = Database::create(path, testSpec());
        QVERIFY(!refused.ok());
        QVERIFY(refused.error().contains(path));
        QCOMPARE(bytesOf(path), QByteArray("mine"));

        // A first row for a table the file lacks fails the whole creation.
        DatabaseSpec broken = testSpec();
        // The spec is sound up to this last row. The folder listing below must still show only
        // Test.db, so nothing of Other.db may remain.
        broken.seedRows << SeedRow{QStringLiteral("Nowhere"), {}};
        const QString other = dir.filePath(QStringLiteral("Other.db"));
        QVERIFY(!Database::create(other, broken).ok());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Test.db")});

        QVERIFY(
            !Database::create(dir.filePath(QStringLiteral("no/such/folder/Test.db")), testSpec())
                 .ok());
    }

    void programFolderPath()
    {
        QCOMPARE(Database::pathInProgramFolder(QStringLiteral("Tlydb.mdb")),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/Tlydb.mdb"));
    }
};

// Not QTEST_GUILESS_MAIN: the same binary also plays the second copy of the program.
int main(int argc, char** argv)
{
    // Asked before any application object exists, because childMain() makes its own and a process
    // may have only one.
    if (qEnvironmentVariableIsSet(ChildPath))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TstDatabase test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"
