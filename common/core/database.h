#pragma once

#include "result.h"
#include "schema.h"

#include <QHash>
#include <QLockFile>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

enum class DatabaseError {
    None,
    Missing,      // no file at the path
    Locked,       // another program, or a second copy of this one, holds it
    NotADatabase, // a foreign or damaged file
    MissingTable,
    MissingColumn,
    UnusableTable, // a view in the table's place, or a table without row ids
    ReadOnly,      // the file or its folder cannot be written
    Failed         // anything else the engine reports
};

// One database file held for this program's exclusive use from open() until destruction.
// All data sources of the program share this one handle. While it is held, nothing else in the
// process may open the file itself (QFile and the like): closing such a descriptor drops the
// engine's POSIX locks on the file.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file, takes the lock and checks every table and column it names. Each failure
    // gives a message that names the file and what is wrong; the file is never changed by a
    // failed open. Checked in this order: the file is there; the lock file beside it
    // (path + ".lock"; one that refuses is believed only while the engine shows the database held,
    // and is taken over otherwise, whatever it names: a dead process, another host, a live
    // process of another program); an SQLite file; the file and its folder writable; the engine's
    // exclusive lock (so that from here on no other process, a reader included, gets in); an
    // integrity check; the tables (real ones, with row ids) and their columns. Only then, in a
    // file that passed every check, the indexes the tables name are made where they are missing.
    static Result<std::shared_ptr<Database>> open(const QString& path, const DatabaseSpec& spec,
                                                  DatabaseError* kind = nullptr);

    // Writes a fresh file with the named tables (their defaults as DEFAULT clauses, in the
    // storage form), seed rows and indexes, so that an open and close of it write nothing. Refuses
    // when a file is there. Made under another name and renamed when complete, so that a failure
    // leaves nothing.
    static Status create(const QString& path, const DatabaseSpec& spec);

    // The path of the named file in the folder of the running executable.
    static QString pathInProgramFolder(const QString& fileName);

    const QString& path() const { return m_path; }
    const DatabaseSpec& spec() const { return m_spec; }
    // The raw connection, for reading; whoever writes through it calls noteOutsideWrite() after.
    QSqlDatabase connection() const;
    // A write the recordsets did not make: what they keep of the tables (their order, their last
    // searches) must be made afresh.
    void noteOutsideWrite() { noteChange(); }

    // Goes up with every write made through this handle.
    quint64 generation() const { return m_generation; }
    // The generation of the last write that may have changed the table: one a recordset made to
    // it, or one whose reach is not known (noteOutsideWrite(), a rollback). Recordsets keep what
    // they know of the table's contents while it stays, and carry it over their own writes where
    // those can't have changed it.
    quint64 generation(const QString& table) const;

    // All or nothing: commits when work succeeds, rolls back otherwise. Recordsets that work
    // touched must be refreshed after a failure. Nested in another transaction() or batch(), a
    // failure takes back only this call's part and the outer work decides about the rest.
    Status transaction(const std::function<Status()>& work);
    // One commit for a long walk of updates: what work did before a failure is kept.
    Status batch(const std::function<Status()>& work);

private:
    friend class Recordset;
    Database(QString path, DatabaseSpec spec, QString connectionName);
    void noteChange() { m_anyTableChanged = ++m_generation; } // reach not known: every table
    void noteChange(const QString& table) { m_tableChanged.insert(table, ++m_generation); }
    Status run(const QString& statement);
    Status finish(const std::function<Status()>& work, bool keepOnFailure);
    QString m_path;
    DatabaseSpec m_spec;
    QString m_connectionName;
    std::unique_ptr<QLockFile> m_lock;
    int m_transactionDepth = 0;
    quint64 m_generation = 0;
    quint64 m_anyTableChanged = 0;
    QHash<QString, quint64> m_tableChanged;
};
