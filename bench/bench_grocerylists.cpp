// Times larderwick's View List (the walk and the rows into the grid) and Print List (the walk and a
// printout into a PDF) on master lists of growing size, a third of the items on the list, beside
// the sqlite3 tool doing the same data work on the same file: one ordered SELECT of the listed
// items with their costs and sums.

#include "benchsupport.h"
#include "frmform1.h"
#include "frmlist.h"
#include "groceryprogram.h"
#include "groceryschema.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Bench;

namespace {

const QString ToolSql = QStringLiteral(
    "SELECT Category, Item, Maker, Measure, Quantity, Price, Quantity * Price AS Cost, Coupon, "
    "SUM(Quantity * Price) OVER (PARTITION BY Category COLLATE NOCASE) AS SubTotal, "
    "SUM(CASE WHEN Taxable = 1 THEN Quantity * Price ELSE 0 END) OVER () AS TaxableTotal, "
    "SUM(Quantity * Price) OVER () AS Total "
    "FROM MasterList WHERE Print = 1 "
    "ORDER BY Category COLLATE NOCASE, Item COLLATE NOCASE, Maker COLLATE NOCASE, rowid;");

// A master list item, a third of them on the list.
QVariantList item(int i, std::mt19937& random)
{
    std::uniform_int_distribution<int> cents(1, 2500);
    std::uniform_int_distribution<int> quantity(1, 9);
    // The first row gives "Beverages", where the window starts, an item.
    return QVariantList{i == 0 ? categoryNames().constFirst() : category(random),
                        word("item", random),
                        word("maker", random),
                        QStringLiteral("16 oz"),
                        Money::fromUnits(100 * cents(random)).toPlainString(),
                        i % 2,
                        i % 5 == 0 ? 1 : 0,
                        i % 3 == 0 ? 1 : 0,
                        quantity(random)};
}

bool runSize(const QTemporaryDir& dir, const QString& path, int rows)
{
    QList<Row> table;
    {
        GroceryProgram program(path);
        FrmForm1* window = program.loadMasterList(nullptr);
        if (!window) {
            out() << "larderwick could not start on " << path << '\n';
            return false;
        }
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        window->setPrinter([&] { return makePdfPrinter(pdf); });
        QCoreApplication::processEvents();

        QList<double> viewList, printList;
        int gridRows = 0;
        for (int i = 0; i < Runs; ++i) {
            viewList << timed([&] { click(window, QStringLiteral("cmdCreateList")); });
            gridRows = window->frmList()->grid()->rows() - 33;
            window->frmList()->closeButton()->click();
            QCoreApplication::processEvents();
            printList << timed([&] { click(window, QStringLiteral("cmdPrintList")); });
        }
        const QString work = QStringLiteral("the listed items in order, with their sums");
        table << Row{QStringLiteral("View List: %1 rows into the grid").arg(gridRows),
                     median(viewList), -1, work}
              << Row{QStringLiteral("Print List: %1 kB of PDF").arg(QFileInfo(pdf).size() / 1024),
                     median(printList), -1, work};
        out() << "memory at " << rows << " rows: " << memory() << '\n';
        window->close();
    }
    // The program is gone and the file free again: the tool does the same data work on it.
    const double tool = toolMs(path, ToolSql);
    for (Row& row : table)
        row.tool = tool;
    print(rows, table);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::run(argc, argv, QStringLiteral("larderwick"),
                      QStringLiteral("larderwick's View List and Print List on MasterList, a "
                                     "third of the items listed"),
                      BenchFile{groceryDatabaseSpec(), MasterListInsert, item}, runSize);
}
