#include "frmlist.h"

#include "couponlists.h"
#include "couponprogram.h"
#include "couponschema.h"
#include "couponstore.h"
#include "frmmain.h"

#include "core/dates.h"
#include "ui/activation.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

FrmList::PrinterFactory& printerFactory()
{
    static FrmList::PrinterFactory factory;
    return factory;
}

HistoryView historyView(const Recordset& history)
{
    HistoryView view;
    const QVariant year = history.value(HistoryTable::Year);
    view.year = year.isNull() ? QString() : year.toString();
    auto whole = [&](QLatin1StringView field) -> std::optional<std::int64_t> {
        const QVariant value = history.value(field);
        return value.isNull() ? std::nullopt : std::optional(value.toLongLong());
    };
    auto amount = [&](QLatin1StringView field) -> std::optional<Money> {
        const QVariant value = history.value(field);
        return value.isNull() ? std::nullopt : std::optional(value.value<Money>());
    };
    view.discarded = whole(HistoryTable::Discarded);
    view.discardedValue = amount(HistoryTable::DiscardedValue);
    view.used = whole(HistoryTable::Used);
    view.usedValue = amount(HistoryTable::UsedValue);
    return view;
}

// What a walk met that could not be read whole: the first problem and how many rows. Such a row is
// listed all the same, without the values it lacks.
struct Walked {
    QString problem;
    int unreadable = 0;

    void note(const Status& readable)
    {
        if (readable)
            return;
        if (problem.isEmpty())
            problem = readable.error();
        ++unreadable;
    }
};

// From the first row to the last by moving, for the main window's History.
Walked walk(Recordset& rows, Status atFirst, const std::function<void()>& visit)
{
    Walked walked;
    for (Status at = std::move(atFirst); !rows.eof(); at = rows.moveNext()) {
        walked.note(at);
        if (!at && !rows.hasCurrent())
            break;
        visit();
    }
    return walked;
}

} // namespace

FrmList::FrmList(CouponProgram& program, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_program(program)
{
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connect(m_cmdClose, &QPushButton::clicked, this, &FrmList::cmdCloseClick);
    connect(m_cmdPrintList, &QPushButton::clicked, this, &FrmList::cmdPrintListClick);
    Activation::instance().track(this, [] {});
}

FrmList::~FrmList() = default;

void FrmList::setPrinterFactory(PrinterFactory factory)
{
    printerFactory() = std::move(factory);
}

ProgramVariables& FrmList::vars()
{
    return m_program.variables();
}

void FrmList::load()
{
    moveWindowTwips(this, 30, 45);
    if (FrmMain* main = m_program.mainWindow())
        main->hide();
    const std::array<int, ListGridCols> widths = couponColWidths();
    for (int col = 0; col < ListGridCols; ++col)
        m_grid->setColWidthTwips(col, widths.at(col));
    m_grid->setColAlignment(5, Qt::AlignRight);
    m_grid->setColAlignment(6, Qt::AlignRight);
    Activation::instance().showAndActivate(this);

    m_coupons =
        std::make_unique<Recordset>(m_program.store()->sharedDatabase(), CouponsTable::Name,
                                    QStringList{CouponsTable::Category, CouponsTable::Item,
                                                CouponsTable::Maker, CouponsTable::ExpDate});
    buildList();
}

void FrmList::buildList()
{
    // The data source is re-read by the coupon walk as it goes, and below for the history.
    const ListMode mode = vars().ListMode;
    writeHeadings(listTitle(mode), couponHeadings()); // the history has no title here
    MyCounter = 2;

    switch (mode) {
    case ListMode::AllCoupons:
        fillAllCoupons();
        break;
    case ListMode::Expired:
        fillExpiredList();
        break;
    case ListMode::ExpiresThisMonth:
        fillMonthList();
        break;
    case ListMode::ExpiresThisWeek:
        fillWeekList();
        break;
    case ListMode::GroceryList:
        fillGroceryList();
        break;
    case ListMode::History:
        if (const Status atFirst = m_coupons->refresh(); !atFirst && !m_coupons->hasCurrent())
            CouponProgram::showFailure(atFirst.error());
        fillHistoryList();
        break;
    }
    // Screen readers name the grid after its list.
    m_grid->setAccessibleName(m_grid->cellText(0, 0));
}

void FrmList::fillAllCoupons()
{
    couponWalk(ListMode::AllCoupons);
}

void FrmList::fillExpiredList()
{
    couponWalk(ListMode::Expired);
}

void FrmList::fillMonthList()
{
    couponWalk(ListMode::ExpiresThisMonth);
}

void FrmList::fillWeekList()
{
    couponWalk(ListMode::ExpiresThisWeek);
}

void FrmList::fillGroceryList()
{
    couponWalk(ListMode::GroceryList);
}

void FrmList::couponWalk(ListMode listMode)
{
    CouponListWalk list(listMode, Clock::today(), [this](const QString& row) {
        MyString = row;
        addRow();
    });
    // The data source re-read, handing over its coupons in its order as it reads them: the same
    // walk as moving from the first coupon to the last, in one pass.
    Walked walked;
    const Status read =
        m_coupons->refresh([&](const Recordset::Row& coupon, const Status& readable) {
            walked.note(readable);
            list.visit(couponView(coupon));
        });
    list.finish();
    // The grand total ends the list: the counter stays on its row.
    MyString = list.grandTotal();
    m_grid->addItem(MyString, MyCounter);

    reportUnreadable(walked.problem, walked.unreadable);
    // A first coupon that cannot be read whole was told with the others.
    if (!read && !m_coupons->hasCurrent())
        CouponProgram::showFailure(read.error());
    if (list.overflowed())
        CouponProgram::showFailure(
            QStringLiteral("A sum of this list is too large to be shown; its cell is left empty."));
}

void FrmList::fillHistoryList()
{
    Recordset& history = m_program.store()->history();
    const Status atFirst = history.refresh();
    if (!atFirst && !history.hasCurrent())
        CouponProgram::showFailure(atFirst.error());

    const std::array<int, ListGridCols> widths = historyColWidths();
    for (int col = 0; col < ListGridCols; ++col)
        m_grid->setColWidthTwips(col, widths.at(col));
    for (int col = 2; col <= 5; ++col)
        m_grid->setColAlignment(col, Qt::AlignRight);
    writeHeadings(historyTitle(), historyHeadings());
    MyCounter = 2;

    const Walked walked = walk(history, atFirst, [&] {
        MyString = historyRow(historyView(history));
        MyCounter += 2;
        // Past the design grid's room for 22 years the grid grows, so every year is shown.
        if (MyCounter > m_grid->rows())
            m_grid->setRows(MyCounter);
        m_grid->addItem(MyString, MyCounter);
    });
    reportUnreadable(walked.problem, walked.unreadable);
}

void FrmList::writeHeadings(const QString& title, const QStringList& headings)
{
    m_grid->setRow(0);
    m_grid->setCol(0);
    m_grid->setText(title);
    m_grid->setRow(1);
    for (int col = 0; col < ListGridCols; ++col) {
        m_grid->setCol(col);
        m_grid->setText(headings.at(col));
    }
}

void FrmList::addRow()
{
    m_grid->addItem(MyString, MyCounter);
    ++MyCounter;
}

void FrmList::reportUnreadable(const QString& problem, int rows)
{
    if (rows == 0)
        return;
    QString text = problem;
    if (rows > 1)
        text +=
            QStringLiteral("\n\n%1 rows in all are listed without the values they lack.").arg(rows);
    CouponProgram::showFailure(text);
}

void FrmList::cmdCloseClick()
{
    if (FrmMain* main = m_program.mainWindow())
        Activation::instance().showAndActivate(main);
    unload();
}

void FrmList::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    m_program.listUnloaded(this);
    close();
}

void FrmList::closeEvent(QCloseEvent* event)
{
    // Closed by the window system rather than by "Cancel": leave as "Cancel" does, or the hidden
    // main window would never come back.
    if (!m_unloading) {
        m_unloading = true;
        if (FrmMain* main = m_program.mainWindow())
            Activation::instance().showAndActivate(main);
        m_program.listUnloaded(this);
    }
    QWidget::closeEvent(event);
}

void FrmList::cmdPrintListClick()
{
    m_cmdClose->setEnabled(false);
    const PrinterFactory& factory = printerFactory();
    std::unique_ptr<LinePrinter> printer = factory ? factory() : makeDefaultPrinter();
    // A run that fails on the way never reaches its end: the printer is dropped with nothing of
    // the list sent.
    const Status printed = printList(*printer);
    printer.reset();
    m_cmdClose->setEnabled(true);
    if (!printed)
        CouponProgram::showFailure(QStringLiteral("The list was not printed.\n\n") +
                                   printed.error());
}

Status FrmList::printList(LinePrinter& printer)
{
    printer.setFont(QStringLiteral("ARIAL"), 8, true);
    int next = 2;
    int page = 0;
    int rowsOnPage = RowsPerPage;
    while (next <= MyCounter) {
        if (opensPage(rowsOnPage, vars().PrintCells.at(0))) {
            ++page;
            if (page > 1) {
                if (Status turned = printer.newPage(); !turned)
                    return turned;
            }
            // The moment is read anew for every page.
            Status header = printer.printAt(PrintColumns.at(0), headerMoment(Clock::now()));
            if (header)
                header = printer.printAt(PageHeaderColumn, pageCaption(page));
            if (header)
                header = printer.endLine();
            if (header)
                header = printer.emptyLine();
            if (!header)
                return header;
            for (int row : {0, 1}) {
                MyRow = row;
                if (Status printed = printGridRow(printer); !printed)
                    return printed;
            }
            if (Status empty = printer.emptyLine(); !empty)
                return empty;
            rowsOnPage = 0;
        }
        MyRow = next;
        if (Status printed = printGridRow(printer); !printed)
            return printed;
        ++next;
        ++rowsOnPage;
    }
    return printer.endDoc();
}

Status FrmList::printGridRow(LinePrinter& printer)
{
    std::array<QString, PrintCellCount>& cells = vars().PrintCells;
    MyCol = 0;
    m_grid->setRow(MyRow);
    while (MyCol < PrintCellCount) {
        m_grid->setCol(MyCol);
        cells[MyCol] = m_grid->text();
        ++MyCol;
    }
    for (int cell = 0; cell < PrintCellCount; ++cell) {
        // An empty cell prints nothing.
        if (cells.at(cell).isEmpty())
            continue;
        if (Status printed = printer.printAt(PrintColumns.at(cell), cells.at(cell)); !printed)
            return printed;
    }
    return printer.endLine();
}
