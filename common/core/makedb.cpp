/*
 * Creates one database file from the command line and tells its caller the outcome by exit code: 0
 * when the file exists or was made, 1 when creating it failed, 2 for a wrong argument count.
 */
#include "makedb.h"

#include "database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int makeDatabaseMain(int argc, char** argv, const DatabaseSpec& spec)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: " << QFileInfo(args.value(0)).fileName() << " PATH-OF-" << spec.fileName
            << '\n';
        return 2;
    }
    const QString path = args.at(1);
    if (QFileInfo::exists(path))
        return 0;
    const Status made = Database::create(path, spec);
    if (!made) {
        err << made.error() << '\n';
        return 1;
    }
    return 0;
}
