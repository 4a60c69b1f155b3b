// Times the grocery program's View List (the walk and the rows into the grid) and Print List (the
// walk and a printout into a PDF) on master lists of growing size, a third of the items on the
// list, against the sqlite3 tool doing the same data work on the same file: one ordered SELECT
// of the listed items with their costs and sums. Not a test: it prints a table and exits.

#include "core/categories.h"
#include "core/database.h"
#include "frmform1.h"
#include "frmlist.h"
#include "groceryprogram.h"
#include "groceryschema.h"
#include "ui/dialogs.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <random>

namespace {

const QString ToolSql = QStringLiteral(
    "SELECT Category, Item, Maker, Measure, Quantity, Price, Quantity * Price AS Cost, Coupon, "
    "SUM(Quantity * Price) OVER (PARTITION BY Category COLLATE NOCASE) AS SubTotal, "
    "SUM(CASE WHEN Taxable = 1 THEN Quantity * Price ELSE 0 END) OVER () AS TaxableTotal, "
    "SUM(Quantity * Price) OVER () AS Total "
    "FROM MasterList WHERE Print = 1 "
    "ORDER BY Category COLLATE NOCASE, Item COLLATE NOCASE, Maker COLLATE NOCASE, rowid;");

Status fill(Database& db, int rows)
{
    std::mt19937 random(20240605u + unsigned(rows));
    std::uniform_int_distribution<int> category(0, int(categoryNames().size()) - 1);
    std::uniform_int_distribution<int> word(0, 999);
    std::uniform_int_distribution<int> cents(1, 2500);
    std::uniform_int_distribution<int> quantity(1, 9);
    return db.batch([&] {
        QSqlQuery query(db.connection());
        query.prepare(QStringLiteral("INSERT INTO MasterList (Category, Item, Maker, Measure, "
                                     "Price, Taxable, Coupon, Print, Quantity) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            query.addBindValue(categoryNames().at(category(random)));
            query.addBindValue(QStringLiteral("item %1").arg(word(random)));
            query.addBindValue(QStringLiteral("maker %1").arg(word(random)));
            query.addBindValue(QStringLiteral("16 oz"));
            query.addBindValue(Money::fromUnits(100 * cents(random)).toPlainString());
            query.addBindValue(i % 2);
            query.addBindValue(i % 5 == 0 ? 1 : 0);
            query.addBindValue(i % 3 == 0 ? 1 : 0);
            query.addBindValue(quantity(random));
            if (!query.exec())
                return Status::failure(QStringLiteral("could not fill the table"));
        }
        QSqlQuery rate(db.connection());
        if (!rate.exec(QStringLiteral("UPDATE MasterListTax SET SalesTax = '0.0625'")))
            return Status::failure(QStringLiteral("could not set the rate"));
        return Status::success();
    });
}

double toolMs(const QString& tool, const QString& path)
{
    if (tool.isEmpty())
        return -1;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(tool, {path, ToolSql});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString figure(double value)
{
    return value < 0 ? QStringLiteral("-") : QString::number(value, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larderwick"));
    // A box nobody expects is logged and answered, never waited for.
    Dialogs::startAnswering();
    QTextStream out(stdout);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QList<int> sizes = app.arguments().size() > 1 ? QList<int>{app.arguments().at(1).toInt()}
                                                        : QList<int>{1000, 10000, 100000};
    const int runs = 3;

    out << "View List and Print List on the master list (a third of the items listed) against "
           "the sqlite3 tool\ndoing the same data work on the same file (one ordered SELECT of "
           "the listed items with their sums).\nMedian of "
        << runs << " runs, in ms; the tool's figure includes starting the process."
        << (tool.isEmpty() ? " No sqlite3 tool found." : "") << "\n\n";
    out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
               .arg(QStringLiteral("items"), 7)
               .arg(QStringLiteral("step"), -34)
               .arg(QStringLiteral("ours"), 9)
               .arg(QStringLiteral("sqlite3"), 9)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("note"));

    for (int rows : sizes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(groceryDatabaseSpec().fileName);
        if (Status made = Database::create(path, groceryDatabaseSpec()); !made) {
            out << made.error() << '\n';
            return 1;
        }
        {
            auto db = Database::open(path, groceryDatabaseSpec());
            if (!db || !fill(**db, rows)) {
                out << "could not set up " << path << ": " << db.error() << '\n';
                return 1;
            }
        }
        QList<double> viewTimes, printTimes;
        int listRows = 0;
        qint64 pdfBytes = 0;
        {
            GroceryProgram program(path);
            FrmForm1* shown = program.loadMasterList(nullptr);
            if (!shown) {
                out << "the window could not open " << path << '\n';
                return 1;
            }
            FrmForm1& window = *shown;
            const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
            window.setPrinter([&] { return makePdfPrinter(pdf); });
            auto* viewList = window.findChild<QPushButton*>(QStringLiteral("cmdCreateList"));
            auto* printList = window.findChild<QPushButton*>(QStringLiteral("cmdPrintList"));
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                viewList->click();
                viewTimes << timer.nsecsElapsed() / 1e6;
                listRows = window.frmList()->grid()->rows() - 33;
                window.frmList()->closeButton()->click();
                app.processEvents();

                timer.restart();
                printList->click();
                printTimes << timer.nsecsElapsed() / 1e6;
                pdfBytes = QFileInfo(pdf).size();
                app.processEvents();
            }
            if (!Dialogs::shown().isEmpty()) {
                out << "a message box came up: " << Dialogs::shown().constFirst().message.prompt
                    << '\n';
                return 1;
            }
        }
        // The file is free again: the tool does the same data work on it.
        QList<double> toolTimes;
        for (int run = 0; run < runs; ++run)
            toolTimes << toolMs(tool, path);
        const double toolFigure = median(toolTimes);
        auto line = [&](const QString& step, double ours, const QString& note) {
            const QString ratio =
                toolFigure <= 0 ? QStringLiteral("-") : QString::number(ours / toolFigure, 'f', 1);
            out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                       .arg(rows, 7)
                       .arg(step, -34)
                       .arg(figure(ours), 9)
                       .arg(figure(toolFigure), 9)
                       .arg(ratio, 7)
                       .arg(note);
        };
        line(QStringLiteral("View List (walk, rows into grid)"), median(viewTimes),
             QStringLiteral("%1 grid rows").arg(listRows));
        line(QStringLiteral("Print List into a PDF"), median(printTimes),
             QStringLiteral("%1 kB of PDF").arg(pdfBytes / 1024));
        out.flush();
    }
    return 0;
}
