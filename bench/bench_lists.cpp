// Times the list window on coupon tables of growing size: each list built as the user opens it
// (the window's walk over its own data source and the rows into the grid) and a printout of all
// coupons into a PDF, beside the sqlite3 tool doing the same data work on the same file (one
// ordered SELECT with the list's test). Not a test: it prints a table and exits.
//
//     bench_lists [rows...]     the table, by default at 1000, 10000 and 100000 coupons
//     bench_lists --show ROWS   the memory of the program with the list of all coupons shown

#include "benchsupport.h"
#include "core/categories.h"
#include "core/database.h"
#include "core/dates.h"
#include "core/money.h"
#include "couponprogram.h"
#include "couponschema.h"
#include "frmlist.h"
#include "frmmain.h"

#include "ui/lineprinter.h"
#include "ui/listgrid.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <random>

namespace {

// Ends in a semicolon, so it has to come last: "SELECT * FROM Coupons", then a list's where text,
// then this. Coupons that agree on category, item and maker are told apart by date, and those with
// the same date by rowid, so the order is the same in each run.
const QString OrderSql = QStringLiteral(" ORDER BY Category COLLATE NOCASE, Item COLLATE NOCASE, "
                                        "Maker COLLATE NOCASE, ExpDate, rowid;");

// The where text is pasted straight after the table's name, so it is either empty or starts with a
// space of its own.
struct List {
    const char* item;  // the Lists menu item
    const char* title; // for the table
    QString where;     // the list's test as SQL, for the tool
};

QList<List> lists(QDate today)
{
    // Dates are compared as text here. That works because year, month and day stand in this order
    // at fixed widths, and fill() writes ExpDate in the same format.
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString saturday = comingSaturday(today).toString(QStringLiteral("yyyy-MM-dd"));
    // The month test looks at the month alone, padded to two digits as strftime gives it: a day in
    // March makes '03', which matches March of whatever year. The week test has an upper bound
    // only, so coupons from before today match it too.
    return {
        {"mnuAllCoupons", "All Coupons", QString()},
        {"mnuExpired", "Expired Coupons", QStringLiteral(" WHERE ExpDate < '%1'").arg(day)},
        {"mnuExpiresThisMonth", "Expire this MONTH",
         QStringLiteral(" WHERE strftime('%m', ExpDate) = '%1'")
             .arg(today.month(), 2, 10, QLatin1Char('0'))},
        {"mnuExpiresThisWeek", "Expire this WEEK",
         QStringLiteral(" WHERE ExpDate <= '%1'").arg(saturday)},
        {"mnuGroceryList", "Grocery List", QStringLiteral(" WHERE Print = 1")},
    };
}

// Makes the file at path and fills it, handing back the first failure. The open database is held
// only by local variables, so the callers start the program after this has returned.
Status fill(const QString& path, int rows, QDate today)
{
    if (Status made = Database::create(path, couponDatabaseSpec()); !made)
        return made;
    Result<std::shared_ptr<Database>> db = Database::open(path, couponDatabaseSpec());
    if (!db)
        return db.status();
    // The seed hangs on the row count alone: 1000 rows give 20251312 each time, so runs of one
    // size draw the same random numbers. The dates still move along with today.
    std::mt19937 random(20250312u + unsigned(rows));
    // More than a year either way from today: 400 of the 801 possible days lie in the past, so
    // about half the coupons are expired and the date lists have rows to find.
    std::uniform_int_distribution<int> day(-400, 400);
    return (*db)->batch([&] {
        QSqlQuery query((*db)->connection());
        // couponValues() gives the first six values; the date, NoExpire and Print added here make
        // up the nine placeholders of CouponsInsert, in that order. At 1000 rows NoExpire is set
        // on 100 and Print on 250.
        const auto row = [&](int i, std::mt19937& generator) {
            return Bench::couponValues(i, generator)
                   << today.addDays(day(generator)).toString(QStringLiteral("yyyy-MM-dd"))
                   << (i % 10 == 0 ? 1 : 0) << (i % 4 == 0 ? 1 : 0);
        };
        return Bench::insertRows(query, Bench::CouponsInsert, row, rows, random);
    });
}

// The fastest of three runs, to match the way the builds are timed. The first run that gives no
// time ends it with -1, which the table shows as a dash.
double toolMs(const QString& tool, const QString& path, const QString& sql)
{
    // Below zero means no run has counted yet, so the first time is taken as it is: 12, 9 and 11
    // ms leave 12, then 9, then 9.
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        const double ms = Bench::toolRunMs(tool, path, sql);
        if (ms < 0)
            return -1;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The item is looked up by its object name, so it must match the name of an action in the main
// window. The list window is then fetched from the program, not from the action.
FrmList* open(FrmMain* main, CouponProgram& program, const char* item)
{
    main->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    return program.listWindow();
}

// The list must not be used after this call, so callers read its counter first.
void close(FrmList* list)
{
    list->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    // processEvents() alone may leave objects waiting after deleteLater(), as no event loop is
    // running here. Sending these events by hand clears them before the next list is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The key includes its colon. A line "VmRSS:   51200 kB" gives "51200 kB"; a question mark stands
// for a key that isn't there or a system without this file.
QString statusLine(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return QString::fromLatin1(line.mid(int(qstrlen(key)))).simplified();
    }
    return QStringLiteral("?");
}

// Memory is read twice, before and after the list is opened, so the difference between the two
// VmRSS figures is what the list adds. The peak covers the whole process, the filling of the file
// included.
int show(int rows)
{
    QTextStream out(stdout);
    const QDate today = Clock::today();
    QTemporaryDir dir;
    const QString path = dir.filePath(couponDatabaseSpec().fileName);
    if (Status filled = fill(path, rows, today); !filled) {
        out << filled.error() << '\n';
        return 1;
    }
    CouponProgram program(path);
    FrmMain* main = program.loadMain();
    if (!main)
        return 1;
    QCoreApplication::processEvents();
    out << "main window shown: VmRSS " << statusLine("VmRSS:") << '\n';
    FrmList* list = open(main, program, "mnuAllCoupons");
    // Events handled in one round can post more, such as layout and painting, so several rounds
    // run before the memory is read.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    out << "list of " << rows << " coupons shown (" << list->MyCounter - 1 << " rows): VmRSS "
        << statusLine("VmRSS:") << ", peak VmHWM " << statusLine("VmHWM:") << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, which picks the platform then. A platform
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallyvane"));
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--show"))
        return show(arguments.at(1).toInt());

    QTextStream out(stdout);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QList<int> sizes;
    for (const QString& argument : arguments)
        sizes << argument.toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000, 100000};
    // Taken once, so the dates filled in and the tool's tests rest on the same day for all sizes.
    const QDate today = Clock::today();

    out << "The list window against the sqlite3 tool on the same file (one ordered SELECT with "
           "the list's test).\nTimes in ms, the best of three; the tool's include starting the "
           "process."
        << (tool.isEmpty() ? " No sqlite3 tool found." : "") << "\n\n";
    // A negative width pads on the right, which aligns the step to the left. The rows below use
    // the same widths and must change together with these.
    out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
               .arg(QStringLiteral("coupons"), 7)
               .arg(QStringLiteral("step"), -28)
               .arg(QStringLiteral("ours"), 9)
               .arg(QStringLiteral("sqlite3"), 9)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("note"));

    for (int rows : std::as_const(sizes)) {
        QTemporaryDir dir;
        const QString path = dir.filePath(couponDatabaseSpec().fileName);
        if (Status filled = fill(path, rows, today); !filled) {
            out << filled.error() << '\n';
            return 1;
        }
        // The SQL is kept with each time because the tool runs only later, when the program has
        // closed.
        struct Timing {
            QString step;
            double ours;
            QString sql;
            QString note;
        };
        // Declared outside the block below, so the times outlive the program, which is destroyed
        // at the block's end, before the tool opens the file.
        QList<Timing> timings;
        {
            CouponProgram program(path);
            FrmMain* main = program.loadMain();
            if (!main)
                return 1;
            for (const List& list : lists(today)) {
                double best = -1;
                int built = 0;
                // The window is closed after each run, so the next one has to build the list
                // again.
                for (int run = 0; run < 3; ++run) {
                    QElapsedTimer timer;
                    timer.start();
                    FrmList* window = open(main, program, list.item);
                    // Read as soon as open() returns: events still posted by then are handled in
                    // close(), outside the time.
                    const double ms = timer.nsecsElapsed() / 1e6;
                    best = best < 0 ? ms : std::min(best, ms);
                    built = window->MyCounter - 1;
                    close(window);
                }
                timings << Timing{QStringLiteral("build %1").arg(QLatin1String(list.title)), best,
                                  QStringLiteral("SELECT * FROM Coupons") + list.where + OrderSql,
                                  QStringLiteral("%1 grid rows").arg(built)};
            }

            const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
            // The factory belongs to the class, not to one window, so it is set back below once
            // the printout is done. The path is captured by value.
            FrmList::setPrinterFactory([pdf] { return makePdfPrinter(pdf); });
            FrmList* window = open(main, program, "mnuAllCoupons");
            // Started with the list already open, so the time holds the click alone and not the
            // building of the list.
            QElapsedTimer timer;
            timer.start();
            window->findChild<QPushButton*>(QStringLiteral("cmdPrintList"))->click();
            const double printed = timer.nsecsElapsed() / 1e6;
            timings << Timing{QStringLiteral("print All Coupons to a PDF"), printed,
                              QStringLiteral("SELECT * FROM Coupons") + OrderSql,
                              QStringLiteral("%1 rows, %2 KB")
                                  .arg(window->MyCounter - 1)
                                  .arg(QFileInfo(pdf).size() / 1024)};
            close(window);
            FrmList::setPrinterFactory(nullptr);
        }
        // The program has let go of the file: the tool does the same data work on it.
        for (const Timing& timing : std::as_const(timings)) {
            // Without a time from the tool, both its column and the ratio show a dash; a zero also
            // gives no ratio, as it would be the divisor. Ours at 30 ms and the tool at 12 ms give
            // 2.5.
            const double theirs = toolMs(tool, path, timing.sql);
            out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                       .arg(rows, 7)
                       .arg(timing.step, -28)
                       .arg(QString::number(timing.ours, 'f', 1), 9)
                       .arg(theirs < 0 ? QStringLiteral("-") : QString::number(theirs, 'f', 1), 9)
                       .arg(theirs <= 0 ? QStringLiteral("-")
                                        : QString::number(timing.ours / theirs, 'f', 1),
                            6)
                       .arg(timing.note);
        }
        // Shows each size's rows as soon as they are ready, before the next and larger file is
        // filled.
        out.flush();
    }
    return 0;
}
