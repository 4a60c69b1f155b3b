#include "database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's primary result codes, as the driver hands them back in nativeErrorCode().
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// Qt keeps connections in a process-wide register and replaces one when its name is added again,
// so each gets a number of its own, starting with shopper-db-1.
QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("shopper-db-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended SQLite codes carry the primary code in their low byte: 261 & 0xff is 5, busy.
    // Without a number the result is -1, which matches no code and ends in the default case of
    // classify().
    return ok ? (code & 0xff) : -1;
}

QString engineText(const QSqlError& error)
{
    // The engine's own words come first; the full error text is only the fallback.
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

bool hasSqliteHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The length is given because the header's sixteenth byte is a zero, which would otherwise be
    // lost. A shorter file, an empty one included, fails the comparison, although the engine
    // itself would take an empty file as a new database.
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(header.size()) == header;
}

// Closes and forgets a connection; every query on it must be gone by then.
void dropConnection(const QString& name)
{
    {
        // The inner block ends this handle before removeDatabase(), which warns about a connection
        // still in use while a copy of it exists. The false keeps the lookup from opening a closed
        // connection.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Gives a value as SQL text for a DEFAULT clause, where no parameter can be bound. A value with no
// stored form gives an empty string, and create() then leaves the clause out.
QString literal(FieldKind kind, const QVariant& value)
{
    const QVariant stored = storageValue(kind, value);
    if (!stored.isValid())
        return {};
    if (stored.metaType() == QMetaType::fromType<QString>()) {
        QString text = stored.toString();
        // A quote inside SQL text is written twice: O'Brien becomes 'O''Brien'.
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    return QString::number(stored.toLongLong());
}

// The kind is for the program to act on, the message for the user to read.
struct OpenFailure {
    DatabaseError kind;
    QString message;
};
// One step of opening: nothing, or why the file can't be used.
using StepFailure = std::optional<OpenFailure>;

// What a failed open says, each naming the file.
struct OpenMessages {
    OpenMessages(const QString& path, const QString& lockPath)
        : shown(QDir::toNativeSeparators(path)), lockShown(QDir::toNativeSeparators(lockPath))
    {
    }

    QString inUse() const
    {
        return QStringLiteral("The database file \"%1\" is in use by another program (or "
                              "another copy of this one).")
            .arg(shown);
    }
    QString inUseWithLock() const
    {
        // arg() applies to the added sentence alone, so a percent sign in the database path is not
        // taken for a placeholder.
        return inUse() + QStringLiteral(" Its lock file is \"%1\".").arg(lockShown);
    }
    QString notLocked(const QString& why) const
    {
        // Both texts go in with one arg() call: done one after the other, a path containing %2
        // would swallow the reason.
        return QStringLiteral("The database file \"%1\" could not be locked for this program's "
                              "use: %2")
            .arg(shown, why);
    }
    QString readOnly() const
    {
        return QStringLiteral("The database file \"%1\" cannot be written: the file or its "
                              "folder is read-only.")
            .arg(shown);
    }
    QString notADatabase() const
    {
        return QStringLiteral("The database file \"%1\" is not a database this program can "
                              "read, or it is damaged.")
            .arg(shown);
    }

    // Turns an engine error into one of the failures of opening. Errors without a wording of their
    // own keep the engine's text, so that the cause isn't lost.
    OpenFailure classify(const QSqlError& error) const
    {
        switch (primaryCode(error)) {
        case SqliteBusy:
        case SqliteLocked:
            return {DatabaseError::Locked, inUse()};
        case SqliteNotADatabase:
        case SqliteCorrupt:
            return {DatabaseError::NotADatabase, notADatabase()};
        case SqliteReadOnly:
            return {DatabaseError::ReadOnly, readOnly()};
        default:
            return {DatabaseError::Failed,
                    QStringLiteral("The database file \"%1\" could not be opened: %2")
                        .arg(shown, engineText(error))};
        }
    }

    QString shown;
    QString lockShown;
};

StepFailure checkIsFile(const QFileInfo& info, const OpenMessages& messages)
{
    // Comes before anything else touches the path: the engine would create a missing file, and the
    // lock file would be left beside nothing.
    if (!info.exists())
        return OpenFailure{
            DatabaseError::Missing,
            QStringLiteral("The database file \"%1\" is not there.").arg(messages.shown)};
    if (info.isFile())
        return std::nullopt;
    QString what = QStringLiteral("something other than a file");
    struct stat status {};
    if (info.isDir())
        what = QStringLiteral("a folder");
    else if (::stat(QFile::encodeName(info.filePath()).constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode))
            what = QStringLiteral("a named pipe (FIFO)");
        else if (S_ISSOCK(status.st_mode))
            what = QStringLiteral("a socket");
        else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            what = QStringLiteral("a device");
    }
    return OpenFailure{
        DatabaseError::NotADatabase,
        QStringLiteral("The database file \"%1\" is %2, not a file.").arg(messages.shown, what)};
}

// Whether a program holds the database: a copy that runs holds the engine's exclusive lock on it
// from its start to its end. Nothing when the lock can be had (and it is let go at once).
StepFailure checkEngineFree(const QString& path, const OpenMessages& messages)
{
    const QString name = newConnectionName();
    std::optional<QSqlError> error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // With no waiting time, a held database is reported at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            error = db.lastError();
        } else {
            QSqlQuery query(db);
            // Opening alone doesn't show a lock, since SQLite reads the file only when a statement
            // needs it. The exclusive transaction does, and it is rolled back with nothing
            // written.
            if (!query.exec(QStringLiteral("BEGIN EXCLUSIVE")))
                error = query.lastError();
            else
                (void)query.exec(QStringLiteral("ROLLBACK"));
        }
    }
    // Runs after the block because the query and the handle in it must be gone first; the error
    // was copied out for that reason.
    dropConnection(name);
    if (!error)
        return std::nullopt;
    OpenFailure failure = messages.classify(*error);
    // Here a lock file is known to be in the way, so the message names it as well.
    if (failure.kind == DatabaseError::Locked)
        failure.message = messages.inUseWithLock();
    return failure;
}

bool folderWritable(const QString& path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

// A lock file beside a database that nobody holds, whatever it names or is: no program holds the
// file by it. A link goes as a link, its target untouched; a folder only when empty, so nothing in
// it is lost; a file unless a live lock holds it after all (a copy that has made its lock file but
// not yet taken the engine's lock).
StepFailure removeLeftLock(QLockFile& lock, const OpenMessages& messages)
{
    const QString lockPath = lock.fileName();
    const QFileInfo left(lockPath);
    if (left.isDir() && !left.isSymLink()) {
        if (QDir().rmdir(lockPath))
            return std::nullopt;
        return OpenFailure{
            DatabaseError::Failed,
            messages.notLocked(QStringLiteral("where its lock file \"%1\" belongs there is a "
                                              "folder, and it is not empty. Move that folder "
                                              "away, then start again.")
                                   .arg(messages.lockShown))};
    }
    // Qt's own removal opens the path, which would follow a link.
    const bool removed =
        left.isSymLink() ? ::unlink(QFile::encodeName(lockPath).constData()) == 0 || errno == ENOENT
                         : lock.removeStaleLockFile() || !QFileInfo::exists(lockPath);
    if (removed)
        return std::nullopt;
    if (!folderWritable(lockPath))
        return OpenFailure{DatabaseError::ReadOnly, messages.readOnly()};
    return OpenFailure{DatabaseError::Locked, messages.inUseWithLock()};
}

// The lock file beside the database. One that refuses is believed only while the database is
// held: every copy that runs holds the engine's exclusive lock from its start to its end, so a
// lock file beside a free database is left over, and is taken over.
StepFailure takeLock(QLockFile& lock, const QFileInfo& info, const OpenMessages& messages)
{
    // Never a lock merely old: only one left by a program that no longer holds the file.
    lock.setStaleLockTime(0);
    bool locked = lock.tryLock(0);
    if (!locked && lock.error() == QLockFile::LockFailedError) {
        // Nothing is removed before the engine shows that nobody holds the database.
        if (StepFailure held = checkEngineFree(info.filePath(), messages))
            return held;
        if (StepFailure kept = removeLeftLock(lock, messages))
            return kept;
        locked = lock.tryLock(0);
    }
    if (locked)
        return std::nullopt;
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return OpenFailure{DatabaseError::Locked, messages.inUseWithLock()};
    case QLockFile::PermissionError:
        return OpenFailure{DatabaseError::ReadOnly, messages.readOnly()};
    default:
        // A read-only file system or an immutable folder shows only here, and even to root.
        if (!folderWritable(info.filePath()))
            return OpenFailure{DatabaseError::ReadOnly, messages.readOnly()};
        return OpenFailure{DatabaseError::Failed,
                           messages.notLocked(QStringLiteral("its lock file \"%1\" could not be "
                                                             "made.")
                                                  .arg(messages.lockShown))};
    }
}

StepFailure checkUsableFile(const QFileInfo& info, const OpenMessages& messages)
{
    if (!hasSqliteHeader(info.filePath()))
        return OpenFailure{DatabaseError::NotADatabase, messages.notADatabase()};
    // The folder must be writable too, because SQLite makes its journal beside the database.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return OpenFailure{DatabaseError::ReadOnly, messages.readOnly()};
    return std::nullopt;
}

// The engine holds every lock it takes from here on; the exclusive transaction takes the write
// lock now, so that no other process, not even a reader, gets in.
StepFailure takeExclusiveUse(QSqlDatabase& db, const OpenMessages& messages)
{
    // A held file must show at once, not after the driver's default wait of five seconds.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    // Connect options take effect only when set before opening, so the order of these two steps
    // matters.
    if (!db.open())
        return messages.classify(db.lastError());
    QSqlQuery query(db);
    // The order counts. In exclusive locking mode the engine keeps a lock after the transaction
    // ends, so the one taken by BEGIN EXCLUSIVE outlives the COMMIT, which itself has nothing to
    // write.
    for (const QString& step : {QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"),
                                QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral("COMMIT")}) {
        if (!query.exec(step))
            return messages.classify(query.lastError());
        query.finish();
    }
    return std::nullopt;
}

StepFailure checkIntegrity(const QSqlDatabase& db, const OpenMessages& messages)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        const OpenFailure failure = messages.classify(query.lastError());
        // A check that can't run for a general reason is taken as damage; a locked or read-only
        // file keeps its own message.
        if (failure.kind == DatabaseError::Failed)
            return OpenFailure{DatabaseError::NotADatabase, messages.notADatabase()};
        return failure;
    }
    // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first
    // one decides.
    if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
        return OpenFailure{DatabaseError::NotADatabase, messages.notADatabase()};
    return std::nullopt;
}

// The recordsets find their rows again by row id: a view has none of its own, nor has a table
// made WITHOUT ROWID.
StepFailure checkRowTable(const QSqlDatabase& db, const QString& table,
                          const OpenMessages& messages)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    query.addBindValue(table);
    if (!query.exec())
        return messages.classify(query.lastError());
    // No row at all passes here: checkSchema() has already reported a table that doesn't exist.
    if (query.next() && query.value(0).toString() != QLatin1String("table"))
        return OpenFailure{DatabaseError::UnusableTable,
                           QStringLiteral("The database file \"%1\" holds \"%2\" as a %3, not "
                                          "as a table; this program keeps its rows only in a "
                                          "table.")
                               .arg(messages.shown, table, query.value(0).toString())};
    query.finish();
    // Preparing is enough, since the statement compiles only when the table has a rowid; no row is
    // read.
    if (!query.prepare(QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(quotedName(table))))
        return OpenFailure{DatabaseError::UnusableTable,
                           QStringLiteral("The table \"%2\" of the database file \"%1\" has no "
                                          "row ids (it was made WITHOUT ROWID); this program "
                                          "needs them to find its rows again.")
                               .arg(messages.shown, table)};
    return std::nullopt;
}

// Every table and column the program names.
StepFailure checkSchema(const QSqlDatabase& db, const DatabaseSpec& spec,
                        const OpenMessages& messages)
{
    for (const TableSpec& table : spec.tables) {
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        columns.addBindValue(table.name);
        if (!columns.exec())
            return messages.classify(columns.lastError());
        QStringList present;
        while (columns.next())
            present << columns.value(0).toString();
        if (present.isEmpty())
            return OpenFailure{DatabaseError::MissingTable,
                               QStringLiteral("The database file \"%1\" has no table \"%2\".")
                                   .arg(messages.shown, table.name)};
        for (const FieldSpec& field : table.fields) {
            // SQLite doesn't tell column names apart by case, so neither does the check.
            if (!present.contains(field.name, Qt::CaseInsensitive))
                return OpenFailure{DatabaseError::MissingColumn,
                                   QStringLiteral("The table \"%2\" of the database file "
                                                  "\"%1\" has no field \"%3\".")
                                       .arg(messages.shown, table.name, field.name)};
        }
        if (StepFailure unusable = checkRowTable(db, table.name, messages))
            return unusable;
    }
    return std::nullopt;
}

// The statements that make the indexes the tables name, where the file lacks them: the same for a
// fresh file and for one that lacks them at its opening.
QStringList indexStatements(const DatabaseSpec& spec)
{
    QStringList statements;
    for (const TableSpec& table : spec.tables) {
        for (const IndexSpec& index : table.indexes) {
            QStringList terms;
            for (const QString& name : index.fields) {
                const FieldSpec* field = table.field(name);
                QString term = quotedName(field ? field->name : name);
                if (field && field->kind == FieldKind::Text)
                    term += QStringLiteral(" COLLATE NOCASE");
                terms << term;
            }
            statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(quotedName(index.name), quotedName(table.name),
                                   terms.join(QStringLiteral(", ")));
        }
    }
    return statements;
}

// A file that can't take an index (a full disk, another object of that name) is still used: its
// searches and orders merely take longer.
void createIndexes(const QSqlDatabase& db, const DatabaseSpec& spec)
{
    for (const QString& statement : indexStatements(spec)) {
        QSqlQuery query(db);
        (void)query.exec(statement);
    }
}

} // namespace

// Only stores its arguments: open() has already opened and checked the connection registered under
// this name.
Database::Database(QString path, DatabaseSpec spec, QString connectionName)
    : m_path(std::move(path)), m_spec(std::move(spec)), m_connectionName(std::move(connectionName))
{
}

Database::~Database()
{
    // The connection closes while the lock file is still held. The other way round, another copy
    // could get the lock and then find the database in use. Queries on the connection must be gone
    // by now.
    dropConnection(m_connectionName);
    if (m_lock)
        m_lock->unlock();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

quint64 Database::generation(const QString& table) const
{
    // A change not tied to one table counts for them all, so the later mark wins: 4 for the table
    // and 7 for any table give 7.
    return std::max(m_tableChanged.value(table), m_anyTableChanged);
}

QString Database::pathInProgramFolder(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

// Gives a database that is locked, checked and ready, or a failure with its message. kind may be
// null; otherwise it is set to None first, so that no earlier value remains after success.
Result<std::shared_ptr<Database>> Database::open(const QString& path, const DatabaseSpec& spec,
                                                 DatabaseError* kind)
{
    if (kind)
        *kind = DatabaseError::None;
    auto fail = [&](const OpenFailure& failure) {
        if (kind)
            *kind = failure.kind;
        return Result<std::shared_ptr<Database>>::failure(failure.message);
    };
    const QString lockPath = path + QStringLiteral(".lock");
    const OpenMessages messages(path, lockPath);
    const QFileInfo info(path);
    if (StepFailure failed = checkIsFile(info, messages))
        return fail(*failed);
    // Each early return below destroys this object, which releases the lock and removes its file.
    auto lock = std::make_unique<QLockFile>(lockPath);
    if (StepFailure failed = takeLock(*lock, info, messages))
        return fail(*failed);
    if (StepFailure failed = checkUsableFile(info, messages))
        return fail(*failed);

    const QString name = newConnectionName();
    // Declared outside the block so that the result survives while the connection's handle
    // doesn't.
    StepFailure failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Each step relies on the one before: the checks need a file nobody else can alter, the
        // schema a readable file. The indexes come last, as they write to it.
        failed = takeExclusiveUse(db, messages);
        if (!failed)
            failed = checkIntegrity(db, messages);
        if (!failed)
            failed = checkSchema(db, spec, messages);
        if (!failed)
            createIndexes(db, spec);
    }
    if (failed) {
        // Drops the connection before the return releases the lock, the same order as in the
        // destructor.
        dropConnection(name);
        return fail(*failed);
    }

    // From here on the destructor closes the connection, so this function no longer drops it.
    std::shared_ptr<Database> database(new Database(path, spec, name));
    database->m_lock = std::move(lock);
    return database;
}

Status Database::create(const QString& path, const DatabaseSpec& spec)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path))
        return Status::failure(
            QStringLiteral("The database file \"%1\" is there already; it is left as it is.")
                .arg(shown));

    // Built under a name of its own and renamed at the end: a failure leaves nothing half-made.
    // The engine makes the file itself, so that it gets the usual permissions.
    const QString working =
        QStringLiteral("%1.%2.new").arg(path).arg(QCoreApplication::applicationPid());
    QFile::remove(working);
    QFile::remove(working + QStringLiteral("-journal"));

    const QString name = newConnectionName();
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(working);
        if (!db.open()) {
            problem = engineText(db.lastError());
        } else {
            QSqlQuery query(db);
            auto run = [&](const QString& statement) {
                if (query.exec(statement))
                    return true;
                problem = engineText(query.lastError());
                return false;
            };
            bool ok = run(QStringLiteral("BEGIN"));
            for (const TableSpec& table : spec.tables) {
                if (!ok)
                    break;
                QStringList columns;
                for (const FieldSpec& field : table.fields) {
                    QString column =
                        quotedName(field.name) + QLatin1Char(' ') + sqlColumnType(field.kind);
                    const QString fallback = literal(field.kind, field.defaultValue);
                    if (!fallback.isEmpty())
                        column += QStringLiteral(" DEFAULT ") + fallback;
                    columns << column;
                }
                ok = run(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(quotedName(table.name), columns.join(QStringLiteral(", "))));
            }
            for (const SeedRow& row : spec.seedRows) {
                if (!ok)
                    break;
                const TableSpec* table = spec.table(row.table);
                if (!table) {
                    problem =
                        QStringLiteral("a first row for the unknown table \"%1\"").arg(row.table);
                    ok = false;
                    break;
                }
                QStringList names, marks;
                QVariantList values;
                for (const auto& [fieldName, value] : row.values) {
                    const FieldSpec* field = table->field(fieldName);
                    bool converted = false;
                    const QVariant stored =
                        field ? storageValue(field->kind, value, &converted) : QVariant();
                    if (!field || !converted) {
                        problem = QStringLiteral("a first row of \"%1\" with an unusable value "
                                                 "for \"%2\"")
                                      .arg(row.table, fieldName);
                        ok = false;
                        break;
                    }
                    names << quotedName(field->name);
                    marks << QStringLiteral("?");
                    values << stored;
                }
                if (!ok)
                    break;
                query.prepare(names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES")
                                                    .arg(quotedName(table->name))
                                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                    .arg(quotedName(table->name),
                                                         names.join(QStringLiteral(", ")),
                                                         marks.join(QStringLiteral(", "))));
                for (const QVariant& value : values)
                    query.addBindValue(value);
                if (!query.exec()) {
                    problem = engineText(query.lastError());
                    ok = false;
                }
            }
            // Made complete, so that a program's first start on it writes nothing.
            for (const QString& statement : indexStatements(spec)) {
                if (!ok)
                    break;
                ok = run(statement);
            }
            if (ok)
                ok = run(QStringLiteral("COMMIT"));
            query.finish();
        }
    }
    dropConnection(name);

    if (problem.isEmpty() && !QFile::rename(working, path))
        problem = QFileInfo::exists(path) ? QStringLiteral("another file took its place meanwhile")
                                          : QStringLiteral("the finished file could not be put "
                                                           "in place");
    if (!problem.isEmpty()) {
        QFile::remove(working);
        QFile::remove(working + QStringLiteral("-journal"));
        return Status::failure(
            QStringLiteral("The database file \"%1\" cannot be made: %2").arg(shown, problem));
    }
    return Status::success();
}

Status Database::run(const QString& statement)
{
    QSqlQuery query(connection());
    if (query.exec(statement))
        return Status::success();
    return Status::failure(
        QStringLiteral("The database file \"%1\" could not be written (%2): %3")
            .arg(QDir::toNativeSeparators(m_path), statement, engineText(query.lastError())));
}

// Runs the work inside a transaction or a part of one. keepOnFailure decides whether a failure
// keeps what was written before it; the result of the work is returned in either case, unless
// beginning or committing fails.
Status Database::finish(const std::function<Status()>& work, bool keepOnFailure)
{
    const int depth = m_transactionDepth;
    // An inner transaction() gets a savepoint of its own, so that its failure takes back only its
    // own part; an inner batch() simply joins the outer work.
    const QString savepoint = QStringLiteral("shopper_%1").arg(depth);
    QString begin = QStringLiteral("BEGIN");
    // At depth 0 both kinds use BEGIN. At depth 1 a transaction() starts SAVEPOINT shopper_1,
    // while a batch() starts nothing.
    if (depth > 0)
        begin = keepOnFailure ? QString() : QStringLiteral("SAVEPOINT ") + savepoint;
    if (!begin.isEmpty()) {
        // The work isn't run without its transaction, and the depth is still unchanged.
        if (Status begun = run(begin); !begun)
            return begun;
    }
    // Raised only around the work, so that calls made from inside it see themselves as nested.
    ++m_transactionDepth;
    Status result = work();
    --m_transactionDepth;

    if (depth > 0) {
        // A joined batch() leaves its writes to the outer work, which keeps or takes them back.
        if (begin.isEmpty())
            return result;
        if (!result) {
            (void)run(QStringLiteral("ROLLBACK TO ") + savepoint);
            // Taking writes back alters the stored rows as well, so it is noted as a change.
            noteChange();
        }
        (void)run(QStringLiteral("RELEASE ") + savepoint);
        // ROLLBACK TO leaves the savepoint in place, which is why the release runs after success
        // and failure alike.
        return result;
    }
    if (result || keepOnFailure) {
        // A commit that fails can leave the transaction open, and the next BEGIN would then fail;
        // the rollback ends it.
        if (Status committed = run(QStringLiteral("COMMIT")); !committed) {
            (void)run(QStringLiteral("ROLLBACK"));
            noteChange();
            return committed;
        }
        // For a batch() this may be a failure although its writes are committed.
        return result;
    }
    (void)run(QStringLiteral("ROLLBACK"));
    noteChange();
    return result;
}

Status Database::transaction(const std::function<Status()>& work)
{
    // All or nothing: a failure takes back everything this work wrote.
    return finish(work, false);
}

Status Database::batch(const std::function<Status()>& work)
{
    // Groups many writes under one commit; those made before a failure stay, unless an outer
    // transaction() takes them back.
    return finish(work, true);
}
