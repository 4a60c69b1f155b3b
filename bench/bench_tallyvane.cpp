// Times tallyvane's commands on coupon files of growing size: a category picture, Next Coupon
// (plain and after a mark was stored) and Reset Grocery List, each beside the sqlite3 tool.

#include "benchsupport.h"
#include "couponprogram.h"
#include "couponschema.h"
#include "frmmain.h"

#include <QDate>
#include <QTemporaryDir>

using namespace Bench;

namespace {

// A coupon expiring in the next three years.
QVariantList coupon(int i, std::mt19937& random)
{
    std::uniform_int_distribution<int> day(0, 3 * 365);
    return QVariantList{category(random),
                        word("item", random),
                        word("maker", random),
                        QStringLiteral("12 oz"),
                        1 + i % 3,
                        QStringLiteral("0.%1").arg(25 + i % 50),
                        QDate(2030, 1, 1).addDays(day(random)).toString(Qt::ISODate),
                        0,
                        i % 2};
}

bool runSize(const QTemporaryDir&, const QString& path, int rows)
{
    QList<Row> table;
    {
        QElapsedTimer started;
        started.start();
        CouponProgram program(path);
        FrmMain* main = program.loadMain();
        if (!main) {
            out() << "tallyvane could not start on " << path << '\n';
            return false;
        }
        const double start = msSince(started);
        FrmMain::setResetPause(0); // the pause is the command's own: only the work is timed
        QCoreApplication::processEvents();

        const QList<double> pictures = timedPictures(main);
        const QList<double> next = timedClicks(main, QStringLiteral("cmdNext"));
        const QList<double> nextAfterWrite = timedClicks(main, QStringLiteral("cmdNext"), [&] {
            click(main, QStringLiteral("chkPrintList")); // the mark is stored at once
        });
        const QList<double> reset = timedClicks(main, QStringLiteral("cmdResetList"));
        table << startRows(start, pictures)
              << Row{QStringLiteral("Next Coupon"), median(next), -1, {}}
              << Row{QStringLiteral("Next Coupon after a mark was stored"),
                     median(nextAfterWrite),
                     -1,
                     {}}
              << Row{QStringLiteral("Reset Grocery List (beyond its pause)"), median(reset), -1,
                     QStringLiteral("Print cleared on every row")};
        out() << "memory at " << rows << " rows: " << memory() << '\n';
    }
    // The program is gone and the file free again: the tool does the same data work on it.
    table[1].tool = toolSearchMs(path, QStringLiteral("Coupons"));
    table[4].tool = toolMs(path, QStringLiteral("UPDATE Coupons SET Print = 0;"));
    print(rows, table);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::run(argc, argv, QStringLiteral("tallyvane"),
                      QStringLiteral("tallyvane's commands on Coupons"),
                      BenchFile{couponDatabaseSpec(), CouponsInsert, coupon}, runSize);
}
