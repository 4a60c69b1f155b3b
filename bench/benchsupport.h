#pragma once

// What the benchmarks of the programs' commands share: timing a command through the window,
// the sqlite3 tool doing the same data work, filling a file and printing the table.

#include "core/categories.h"
#include "core/database.h"
#include "core/money.h"
#include "ui/activation.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <random>

namespace Bench {

inline constexpr int Runs = 5;

// The five category pictures the clicks go to in turn, each a search of its own.
inline const QList<int> Pictures{3, 5, 8, 14, 2};

// The category the tool's search looks for.
inline const QString ToolCategory = QStringLiteral("Frozen Foods");

inline QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One command: the click, and whatever it posted, until the window is idle again.
inline double timed(const std::function<void()>& command)
{
    QElapsedTimer timer;
    timer.start();
    command();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

inline double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// One run of the tool on the file, starting the process included; -1 without a tool or when
// it fails.
inline double toolRunMs(const QString& tool, const QString& path, const QString& sql)
{
    if (tool.isEmpty())
        return -1;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(tool, {path, sql});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return msSince(timer);
}

// The tool on the file, median of the runs; its times include starting the process.
inline double toolMs(const QString& path, const QString& sql)
{
    static const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        return -1;
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        const double ms = toolRunMs(tool, path, sql);
        if (ms < 0)
            return -1;
        times << ms;
    }
    return median(times);
}

// The tool's search for the category the clicks go to, on the table.
inline double toolSearchMs(const QString& path, const QString& table)
{
    return toolMs(path, QStringLiteral("SELECT rowid FROM %1 WHERE Category = '%2' COLLATE NOCASE;")
                            .arg(table, ToolCategory));
}

inline QString memory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:") || line.startsWith("VmHWM:"))
            found << QString::fromLatin1(line.simplified());
    }
    return found.join(QStringLiteral(", "));
}

struct Row {
    QString command;
    double ours = 0;
    double tool = -1;
    QString toolWork;
};

inline QString line(const QStringList& cells)
{
    return QStringLiteral("%1  %2  %3  %4  %5  %6\n")
        .arg(cells.value(0), 7)
        .arg(cells.value(1), -40)
        .arg(cells.value(2), 8)
        .arg(cells.value(3), 8)
        .arg(cells.value(4), 6)
        .arg(cells.value(5));
}

inline void print(int rows, const QList<Row>& table)
{
    for (const Row& row : table) {
        const QString tool = row.tool < 0 ? QStringLiteral("-") : QString::number(row.tool, 'f', 1);
        const QString ratio =
            row.tool <= 0 ? QStringLiteral("-") : QString::number(row.ours / row.tool, 'f', 1);
        out() << line({QString::number(rows), row.command, QString::number(row.ours, 'f', 1), tool,
                       ratio, row.toolWork});
    }
    out().flush();
}

inline void click(QWidget* window, const QString& name)
{
    auto* button = window->findChild<QAbstractButton*>(name);
    if (!button || !button->isEnabled())
        qFatal("%s is not there or not enabled", qPrintable(name));
    button->click();
}

inline void clickPicture(QWidget* window, int number)
{
    auto* picture = window->findChild<QWidget*>(QStringLiteral("Picture%1").arg(number));
    if (!picture || !picture->isVisible())
        qFatal("Picture%d is not shown", number);
    QTest::mouseClick(picture, Qt::LeftButton);
}

// Each category picture in turn.
inline QList<double> timedPictures(QWidget* window)
{
    QList<double> times;
    for (int picture : Pictures)
        times << timed([&] { clickPicture(window, picture); });
    return times;
}

// The button clicked Runs times, each click after before() when there is one.
inline QList<double> timedClicks(QWidget* window, const QString& name,
                                 const std::function<void()>& before = {})
{
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        if (before)
            before();
        times << timed([&] { click(window, name); });
    }
    return times;
}

// The rows every program's table starts with.
inline QList<Row> startRows(double start, const QList<double>& pictures)
{
    return {Row{QStringLiteral("first start (its window's creation)"), start, -1, {}},
            Row{QStringLiteral("a category picture"), median(pictures), -1,
                QStringLiteral("the category's rows found")}};
}

inline QString category(std::mt19937& random)
{
    std::uniform_int_distribution<int> pick(0, int(categoryNames().size()) - 1);
    return categoryNames().at(pick(random));
}

inline QString word(const char* stem, std::mt19937& random)
{
    std::uniform_int_distribution<int> pick(0, 499);
    return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(pick(random));
}

inline const QString CouponsInsert =
    QStringLiteral("INSERT INTO Coupons (Category, Item, Maker, Measure, Quantity, Value, "
                   "ExpDate, NoExpire, Print) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
inline const QString MasterListInsert =
    QStringLiteral("INSERT INTO MasterList (Category, Item, Maker, Measure, Price, Taxable, "
                   "Coupon, Print, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

using RowMaker = std::function<QVariantList(int, std::mt19937&)>;

// A coupon's first values, Category to Value, for CouponsInsert; the caller adds the rest.
inline QVariantList couponValues(int i, std::mt19937& random)
{
    return {category(random),
            word("item", random),
            word("maker", random),
            QStringLiteral("12 oz"),
            1 + i % 3,
            Money::fromUnits(2500 + 2500 * (i % 8)).toPlainString()};
}

// The rows made by row(), written through insert, in the batch the caller runs.
inline Status insertRows(QSqlQuery& query, const QString& insert, const RowMaker& row, int rows,
                         std::mt19937& random)
{
    query.prepare(insert);
    for (int i = 0; i < rows; ++i) {
        for (const QVariant& value : row(i, random))
            query.addBindValue(value);
        if (!query.exec())
            return Status::failure(QStringLiteral("could not fill the table"));
    }
    return Status::success();
}

// A fresh file at path with the given number of rows, each made by row() and written by insert,
// and without the programs' indexes, as another tool or an older version leaves it: the first
// start makes them.
inline Status fillFile(const QString& path, const DatabaseSpec& spec, const QString& insert,
                       const RowMaker& row, int rows)
{
    if (Status made = Database::create(path, spec); !made)
        return made;
    auto db = Database::open(path, spec);
    if (!db)
        return db.status();
    std::mt19937 random(20240601u + unsigned(rows));
    return (*db)->batch([&] {
        QSqlQuery query((*db)->connection());
        for (const TableSpec& table : spec.tables) {
            for (const IndexSpec& index : table.indexes) {
                if (!query.exec(QStringLiteral("DROP INDEX \"%1\"").arg(index.name)))
                    return Status::failure(QStringLiteral("could not drop an index"));
            }
        }
        return insertRows(query, insert, row, rows, random);
    });
}

// The program's database file in dir, filled as fillFile does; empty when it could not be made,
// the reason printed.
inline QString filledFile(const QTemporaryDir& dir, const DatabaseSpec& spec, const QString& insert,
                          const RowMaker& row, int rows)
{
    const QString path = dir.filePath(spec.fileName);
    if (Status filled = fillFile(path, spec, insert, row, rows); !filled) {
        out() << filled.error() << '\n';
        return {};
    }
    return path;
}

// The file every size runs on, made afresh in a folder of its own: see fillFile.
struct BenchFile {
    DatabaseSpec spec;
    QString insert;
    RowMaker row;
};

using SizeRun = std::function<bool(const QTemporaryDir& dir, const QString& path, int rows)>;

// The benchmark's main: with a row count, the file filled and runSize alone; without one, a heading
// and then every size in a process of its own, so that each reports its own memory.
inline int run(int argc, char** argv, const QString& program, const QString& heading,
               const BenchFile& file, const SizeRun& runSize)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on what it can't do would break up the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg && type != QtInfoMsg && type != QtDebugMsg)
            QTextStream(stderr) << text << '\n';
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName(program);
    if (app.arguments().size() > 1) {
        // Boxes nobody expects are answered and counted, never waited for.
        Dialogs::startAnswering();
        for (int i = 0; i < 100; ++i)
            Dialogs::queueAnswer(Dialogs::Answer::Ok);
        const int rows = app.arguments().at(1).toInt();
        QTemporaryDir dir;
        const QString path = filledFile(dir, file.spec, file.insert, file.row, rows);
        const bool ran = !path.isEmpty() && runSize(dir, path, rows);
        if (!Dialogs::shown().isEmpty())
            out() << program << " showed " << Dialogs::shown().size()
                  << " boxes, the first: " << Dialogs::shown().first().message.prompt << '\n';
        return ran ? 0 : 1;
    }
    out() << heading << ", through the program's window (offscreen), median of " << Runs
          << " runs, beside the sqlite3 tool doing the same data work on the same file (its "
             "times include starting the process)."
          << (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()
                  ? " No sqlite3 tool found."
                  : "")
          << "\n\n"
          << line({QStringLiteral("rows"), QStringLiteral("command"), QStringLiteral("ours ms"),
                   QStringLiteral("sqlite3"), QStringLiteral("ratio"),
                   QStringLiteral("the tool's work")});
    out().flush();
    for (int rows : {1000, 10000, 100000}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::number(rows)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}

} // namespace Bench
