#pragma once

#include "couponvalues.h"

#include "core/recordset.h"
#include "core/result.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CouponProgram;
class LinePrinter;
class ListGrid;
class QPushButton;
struct ProgramVariables;

// The list window: one of the six lists in a grid that fills the window, "Print List" and
// "Cancel". It reads the coupon file through a data source of its own and writes nothing.
class FrmList : public QWidget {
    Q_OBJECT
public:
    explicit FrmList(CouponProgram& program, QWidget* parent = nullptr);
    ~FrmList() override;

    // The load handler: place, hide the main window, show the design grid, open the data source
    // and build the list of ListMode.
    void load();

    // Where "Print List" prints; the default printer unless a test says otherwise.
    using PrinterFactory = std::function<std::unique_ptr<LinePrinter>()>;
    static void setPrinterFactory(PrinterFactory factory);

    ListGrid* grid() const { return m_grid; }

    // The window's own variables.
    int MyCounter = 0; // the grid row of the list's last row once the list is built
    QString MyString;  // the row being added
    int MyCol = 0;     // the cell and the row being printed
    int MyRow = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();

    void buildList();
    void fillAllCoupons();
    void fillExpiredList();
    void fillMonthList();
    void fillWeekList();
    void fillGroceryList();
    void couponWalk(ListMode listMode);
    void fillHistoryList();
    // Row 0, column 0 and the headings of row 1.
    void writeHeadings(const QString& title, const QStringList& headings);
    void addRow();
    // Tells the user once what could not be read while the list was built.
    void reportUnreadable(const QString& problem, int rows);

    void cmdCloseClick();
    void cmdPrintListClick();
    Status printList(LinePrinter& printer);
    Status printGridRow(LinePrinter& printer);
    void unload();

    ProgramVariables& vars();

    CouponProgram& m_program;
    std::unique_ptr<Recordset> m_coupons; // the data source "Coupons" of this window
    ListGrid* m_grid = nullptr;
    QPushButton* m_cmdPrintList = nullptr;
    QPushButton* m_cmdClose = nullptr;
    bool m_unloading = false;
};
