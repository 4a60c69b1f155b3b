#pragma once

#include "result.h"
#include "schema.h"

#include <QLockFile>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

enum class DatabaseError {
    None,
    Missing,       // no file at the path
    Locked,        // another program, or a second copy of this one, holds it
    NotADatabase,  // a foreign or damaged file
    MissingTable,
    MissingColumn,
    ReadOnly,      // the file or its folder cannot be written
    Failed         // anything else the engine reports
};

// One database file held for this program's exclusive use from open() until destruction.
// All data sources of the program share this one handle.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file, takes the lock and checks every table and column of the spec. Each failure
    // gives a message that names the file and what is wrong; the file is never changed by a
    // failed open.
    static Result<std::shared_ptr<Database>> open(const QString& path, const DatabaseSpec& spec,
                                                  DatabaseError* kind = nullptr);

    // Writes a fresh file with the spec's tables and seed rows. Refuses when a file is there.
    static Status create(const QString& path, const DatabaseSpec& spec);

    // The path of the named file in the folder of the running executable.
    static QString pathInProgramFolder(const QString& fileName);

    const QString& path() const { return m_path; }
    const DatabaseSpec& spec() const { return m_spec; }
    QSqlDatabase connection() const;

    // All or nothing: commits when work succeeds, rolls back otherwise. Recordsets that work
    // touched must be refreshed after a failure.
    Status transaction(const std::function<Status()>& work);
    // One commit for a long walk of updates: what work did before a failure is kept.
    Status batch(const std::function<Status()>& work);

private:
    Database(QString path, DatabaseSpec spec, QString connectionName);
    QString m_path;
    DatabaseSpec m_spec;
    QString m_connectionName;
    std::unique_ptr<QLockFile> m_lock;
    int m_transactionDepth = 0;
};
