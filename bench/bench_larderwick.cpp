// Times larderwick's commands on grocery files of growing size: a category picture, Next (plain,
// after a tick and after Add) and Clear Print List, each beside the sqlite3 tool.

#include "benchsupport.h"
#include "frmform1.h"
#include "groceryprogram.h"
#include "groceryschema.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace Bench;

namespace {

// A master list item, a fourth of them on the list.
QVariantList item(int i, std::mt19937& random)
{
    // The first row gives "Beverages", where the window starts, an item.
    return QVariantList{i == 0 ? categoryNames().constFirst() : category(random),
                        word("item", random),
                        word("maker", random),
                        QStringLiteral("1 lb"),
                        QStringLiteral("%1.25").arg(1 + i % 20),
                        i % 2,
                        i % 3 == 0 ? 1 : 0,
                        i % 4 == 0 ? 1 : 0,
                        1 + i % 3};
}

bool runSize(const QTemporaryDir&, const QString& path, int rows)
{
    QList<Row> table;
    {
        QElapsedTimer started;
        started.start();
        GroceryProgram program(path);
        FrmForm1* window = program.loadMasterList(nullptr);
        if (!window) {
            out() << "larderwick could not start on " << path << '\n';
            return false;
        }
        const double start = msSince(started);
        QCoreApplication::processEvents();

        const QList<double> pictures = timedPictures(window);
        const QList<double> next = timedClicks(window, QStringLiteral("cmdNext"));
        const QList<double> nextAfterWrite = timedClicks(window, QStringLiteral("cmdNext"), [&] {
            click(window, QStringLiteral("chkPrintList")); // stored as Next leaves the item
        });
        QList<double> nextAfterAdd, pictureAfterAdd, clear;
        for (int i = 0; i < Runs; ++i) {
            click(window, QStringLiteral("cmdAdd"));
            window->findChild<QLineEdit*>(QStringLiteral("txtItem"))
                ->setText(QStringLiteral("bench item %1").arg(i));
            window->findChild<QLineEdit*>(QStringLiteral("txtPrice"))->setText(QStringLiteral("2"));
            nextAfterAdd << timed([&] { click(window, QStringLiteral("cmdNext")); });
            // The new item takes its place in the list: the list is read again from the file.
            pictureAfterAdd << timed([&] { clickPicture(window, Pictures.at(i)); });
        }
        for (int i = 0; i < Runs; ++i) {
            // The box is enabled again by the next unlock: a click on the window's background.
            QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, QPoint(2, 2));
            clear << timed([&] { click(window, QStringLiteral("chkClearPrintList")); });
        }
        table << startRows(start, pictures) << Row{QStringLiteral("Next"), median(next), -1, {}}
              << Row{QStringLiteral("Next after a tick (stored by Next)"),
                     median(nextAfterWrite),
                     -1,
                     {}}
              << Row{QStringLiteral("Next after Add (the new item stored)"),
                     median(nextAfterAdd),
                     -1,
                     {}}
              << Row{QStringLiteral("a category picture after Add"), median(pictureAfterAdd), -1,
                     QStringLiteral("the list read in its order")}
              << Row{QStringLiteral("Clear Print List"), median(clear), -1,
                     QStringLiteral("Print, Coupon, Quantity set on every row")};
        out() << "memory at " << rows << " rows: " << memory() << '\n';
        window->close();
    }
    // The program is gone and the file free again: the tool does the same data work on it.
    table[1].tool = toolSearchMs(path, QStringLiteral("MasterList"));
    table[5].tool = toolMs(path, QStringLiteral("SELECT rowid FROM MasterList ORDER BY Category "
                                                "COLLATE NOCASE, Item COLLATE NOCASE, Maker "
                                                "COLLATE NOCASE, rowid;"));
    table[6].tool =
        toolMs(path, QStringLiteral("UPDATE MasterList SET Print = 0, Coupon = 0, Quantity = 1;"));
    print(rows, table);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::run(argc, argv, QStringLiteral("larderwick"),
                      QStringLiteral("larderwick's commands on MasterList"),
                      BenchFile{groceryDatabaseSpec(), MasterListInsert, item}, runSize);
}
