// Times the recordset layer on a coupon table of growing size against the same data work done by
// the sqlite3 command-line tool on the same file. Not a test: it prints a table and exits.

#include "benchsupport.h"
#include "core/categories.h"
#include "core/database.h"
#include "core/money.h"
#include "core/recordset.h"
#include "couponschema.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <random>

namespace {

// Used both for the recordset's search and in the tool's WHERE, so the two look for the same rows.
const QString Category = QStringLiteral("Canned Goods");
// Holds the columns only: each query puts ORDER BY before it and the semicolon after it. The rowid
// at the end settles the order of coupons equal in all the rest.
const QString OrderSql = QStringLiteral("Category COLLATE NOCASE, Item COLLATE NOCASE, "
                                        "Maker COLLATE NOCASE, ExpDate, rowid");

// The steps are added in a fixed order, and the tool's times are later put in by index, so a step
// added or moved means changing those indexes too.
struct Timing {
    QString step;
    double ours = 0;
    double tool = -1; // no sqlite3 tool
    QString note;
};

Status fill(Database& db, int rows)
{
    // Seeded from the row count, so a size gets the same table in each run: 1000 rows give
    // 20241601.
    std::mt19937 random(20240601u + unsigned(rows));
    // Counted from 1 January 2024, so the last possible day, 1095, is 31 December 2026. No date
    // depends on the day of the run.
    std::uniform_int_distribution<int> day(0, 3 * 365);
    return db.batch([&] {
        QSqlQuery query(db.connection());
        // Adds ExpDate, NoExpire and Print to the six values of couponValues(), nine in all as
        // CouponsInsert expects. Print starts as 1 on each row, so the walk below has a real
        // change to make everywhere.
        const auto row = [&](int i, std::mt19937& generator) {
            return Bench::couponValues(i, generator) << QDate(2024, 1, 1)
                                                            .addDays(day(generator))
                                                            .toString(QStringLiteral("yyyy-MM-dd"))
                                                     << 0 << 1;
        };
        return Bench::insertRows(query, Bench::CouponsInsert, row, rows, random);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The first argument replaces the default sizes with that single one; further arguments are
    // not read.
    const QList<int> sizes = app.arguments().size() > 1 ? QList<int>{app.arguments().at(1).toInt()}
                                                        : QList<int>{1000, 10000, 100000};

    out << "Recordset over Coupons (ordered by Category, Item, Maker, ExpDate) against the sqlite3 "
           "tool on the same file.\nTimes in ms; the tool's include starting the process."
        << (tool.isEmpty() ? " No sqlite3 tool found." : "") << "\n\n";
    out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
               .arg(QStringLiteral("rows"), 7)
               .arg(QStringLiteral("step"), -40)
               .arg(QStringLiteral("ours"), 10)
               .arg(QStringLiteral("sqlite3"), 10)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("note"));

    for (int rows : sizes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(couponDatabaseSpec().fileName);
        if (Status made = Database::create(path, couponDatabaseSpec()); !made) {
            out << made.error() << '\n';
            return 1;
        }
        // Outlives the block below. The database and the recordset are locals of that block and
        // end with it, before the tool is started on the file.
        QList<Timing> timings;
        {
            auto db = Database::open(path, couponDatabaseSpec());
            if (!db || !fill(**db, rows)) {
                out << "could not set up " << path << ": " << db.error() << '\n';
                return 1;
            }
            QElapsedTimer timer;
            // Started before the constructor, so the time covers setting up the recordset as well
            // as the refresh().
            timer.start();
            Recordset coupons(*db, CouponsTable::Name,
                              {CouponsTable::Category, CouponsTable::Item, CouponsTable::Maker,
                               CouponsTable::ExpDate});
            if (Status built = coupons.refresh(); !built) {
                out << built.error() << '\n';
                return 1;
            }
            timings << Timing{
                QStringLiteral("build the ordered recordset"), Bench::msSince(timer), -1, {}};

            timer.restart();
            const Criterion criterion{CouponsTable::Category, Category};
            int found = 0;
            // Each findNext() goes on from the last match until noMatch() is set, so the time
            // includes the final search that finds nothing. A failed status ends the loop as well,
            // with the rows counted so far.
            Status step = coupons.findFirst(criterion);
            while (step && !coupons.noMatch()) {
                ++found;
                step = coupons.findNext(criterion);
            }
            timings << Timing{QStringLiteral("findFirst + findNext through a category"),
                              Bench::msSince(timer), -1,
                              QStringLiteral("%1 rows found").arg(found)};

            timer.restart();
            int walked = 0;
            // A failure inside the walk is returned through the batch, and its text then takes the
            // place of the row count in the note.
            const Status cleared = (*db)->batch([&] {
                // The status of each move is tested at the top of the pass it leads to, before the
                // row is edited.
                for (Status moved = coupons.moveFirst(); !coupons.eof();
                     moved = coupons.moveNext()) {
                    if (!moved)
                        return moved;
                    // Every row goes through edit(), setValue() and update() in this order, each
                    // only if the one before it succeeded. A row is counted once its update() has
                    // gone through.
                    Status changed = coupons.edit();
                    if (changed)
                        changed = coupons.setValue(CouponsTable::Print, false);
                    if (changed)
                        changed = coupons.update();
                    if (!changed)
                        return changed;
                    ++walked;
                }
                return Status::success();
            });
            timings << Timing{QStringLiteral("walk setting Print false, in a batch"),
                              Bench::msSince(timer), -1,
                              cleared ? QStringLiteral("%1 rows").arg(walked) : cleared.error()};

            timer.restart();
            // After a walk that succeeded, Print is already false on every row, so this step and
            // the tool's UPDATE both write a value that is there already.
            const Status set = coupons.setEveryRow({{CouponsTable::Print, false}});
            timings << Timing{QStringLiteral("setEveryRow Print false (one UPDATE)"),
                              Bench::msSince(timer), -1, set ? QString() : set.error()};
        }
        // The file is free again: the tool does the same data work on it.
        timings[0].tool = Bench::toolRunMs(tool, path,
                                           QStringLiteral("SELECT rowid FROM Coupons ORDER BY ") +
                                               OrderSql + QLatin1Char(';'));
        // Compares without regard to case and sorts the matches, so the tool hands back the
        // category's rows in the recordset's order.
        timings[1].tool =
            Bench::toolRunMs(tool, path,
                             QStringLiteral("SELECT rowid FROM Coupons WHERE Category = '%1' "
                                            "COLLATE NOCASE ORDER BY ")
                                     .arg(Category) +
                                 OrderSql + QLatin1Char(';'));
        timings[2].tool =
            Bench::toolRunMs(tool, path, QStringLiteral("UPDATE Coupons SET Print=0;"));
        // One run of the tool serves both steps. The walk's ratio therefore sets row-by-row
        // updates against a single UPDATE, while this one compares two single statements.
        timings[3].tool = timings[2].tool;

        for (const Timing& timing : std::as_const(timings)) {
            const QString toolText =
                timing.tool < 0 ? QStringLiteral("-") : QString::number(timing.tool, 'f', 1);
            // No ratio without a time from the tool, and none for zero, which would be the
            // divisor. Ours at 50 ms against 20 ms gives 2.5, so above 1 the tool was faster.
            const QString ratio = timing.tool <= 0
                                      ? QStringLiteral("-")
                                      : QString::number(timing.ours / timing.tool, 'f', 1);
            out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                       .arg(rows, 7)
                       .arg(timing.step, -40)
                       .arg(QString::number(timing.ours, 'f', 1), 10)
                       .arg(toolText, 10)
                       .arg(ratio, 7)
                       .arg(timing.note);
        }
        // Puts out the finished size before the next, larger table is filled.
        out.flush();
    }
    return 0;
}
