// The master-list window's View List and Print List, and its help topics: the walks over the
// master list that build the shopping list on screen or print it.
#include "frmform1.h"

#include "core/binding.h"
#include "core/dates.h"
#include "frmlist.h"
#include "groceryrules.h"
#include "shoppinglist.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

// A walk over thousands of records is not drawn record by record: the window shows where the
// walk ends.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(QWidget* widget) : m_widget(widget), m_was(widget->updatesEnabled())
    {
        m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_widget->setUpdatesEnabled(m_was); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* m_widget;
    bool m_was;
};

void tellFailure(const QString& what, const Status& status)
{
    Dialogs::Message message;
    message.prompt = what + QStringLiteral("\n\n") + status.error();
    message.icon = Dialogs::Icon::Exclamation;
    Dialogs::messageBox(message);
}

} // namespace

void FrmForm1::setPrinter(std::function<std::unique_ptr<LinePrinter>()> makePrinter)
{
    m_makePrinter = std::move(makePrinter);
}

// Walks Data1 from its first record past its last, handing each record to visit. The window's own
// record moves, and leaving the shown item stores its pending edits, but the bound controls show
// no record on the way: returnFromWalk() shows the one the walk comes back to. A record that
// cannot be read whole is handed on with what could be read, and the first such failure is kept
// in unreadable. Fails, having moved nothing, when the shown item's edits can't be stored.
Status FrmForm1::walkMasterList(const std::function<Status(const ListedItem&)>& visit,
                                QString* unreadable)
{
    if (Status stored = m_bound->store(); !stored)
        return stored;
    m_bound->deferFilling();
    const auto field = [this](const QString& name) { return m_data1->value(name); };
    Status moved = m_bound->moveFirst();
    while (!m_data1->eof()) {
        if (!moved && unreadable->isEmpty())
            *unreadable = moved.error();
        if (Status seen = visit(listedItemOf(field)); !seen)
            return seen;
        moved = m_bound->moveNext();
    }
    return Status::success();
}

// Back to the item kept in MyBookMark, which the controls show again.
void FrmForm1::returnFromWalk()
{
    m_bound->resumeFilling();
    const Status back = m_myBookMark ? m_bound->setBookmark(*m_myBookMark) : m_bound->moveFirst();
    (void)succeeded(back, QStringLiteral("The shown item could not be read again."));
}

// --- View List

void FrmForm1::cmdCreateListClick()
{
    // The walk's first move stores the shown item's edits: never a blank item.
    (void)refuseBlankItem();
    m_listFlag = true;
    m_myBookMark = m_data1->bookmark();
    QString unreadable;
    const Status built = [&] {
        UpdatesSuspended suspended(this);
        const Status listed = buildShoppingList(&unreadable);
        returnFromWalk();
        return listed;
    }();
    showItemCost();
    m_txtPrice->setText(rewrittenPrice(m_txtPrice->text(), QStringLiteral("##0.00")));
    m_listFlag = false;
    if (!built)
        tellFailure(QStringLiteral("The shopping list could not be shown."), built);
    else if (!unreadable.isEmpty())
        tellFailure(QStringLiteral("Some items could not be read whole; the list shows them "
                                   "with what could be read."),
                    Status::failure(unreadable));
}

Status FrmForm1::buildShoppingList(QString* unreadable)
{
    ShoppingListRows list(salesTaxRate());
    if (Status walked =
            walkMasterList([&](const ListedItem& item) { return list.add(item); }, unreadable);
        !walked)
        return walked;
    if (Status finished = list.finish(); !finished)
        return finished;

    ListGrid* grid = m_frmList->grid();
    {
        UpdatesSuspended suspended(grid);
        grid->setRow(0);
        const QStringList headings = shoppingListHeadings();
        for (int col = 0; col < headings.size(); ++col) {
            grid->setCol(col);
            grid->setText(headings.at(col));
        }
        // Under the heading row, above whatever an earlier list left there.
        int rowCounter = 1;
        for (const QString& row : list.rows())
            grid->addItem(row, rowCounter++);
    }
    m_frmList->showList();
    return Status::success();
}

// --- Print List

void FrmForm1::cmdPrintListClick()
{
    (void)refuseBlankItem();
    m_listFlag = true;
    m_mnuFlag = true;
    m_addFlag = true;
    m_myBookMark = m_data1->bookmark();
    lockAll();
    // The locked window is what the user sees while the printout is made.
    repaint();
    const Status printed = [this] {
        UpdatesSuspended suspended(this);
        const Status sent = printShoppingList();
        returnFromWalk();
        return sent;
    }();
    unlockAll();
    m_listFlag = false;
    m_mnuFlag = false;
    m_addFlag = false;
    if (!printed)
        tellFailure(QStringLiteral("The shopping list was not printed."), printed);
}

// The whole printout is made before the printer is asked for: nothing reaches it unless every
// record could be read and every sum held.
Status FrmForm1::printShoppingList()
{
    ShoppingPrintout printout(salesTaxRate(), printoutDateText(Clock::now()));
    QString unreadable;
    if (Status walked =
            walkMasterList([&](const ListedItem& item) { return printout.add(item); }, &unreadable);
        !walked)
        return walked;
    if (!unreadable.isEmpty())
        return Status::failure(unreadable);
    if (Status finished = printout.finish(); !finished)
        return finished;
    const std::unique_ptr<LinePrinter> printer =
        m_makePrinter ? m_makePrinter() : makeDefaultPrinter();
    return sendPrintout(*printer, printout.lines());
}

// --- Help topics

void FrmForm1::helpTopicClick(int topic)
{
    hideHelpTopics();
    m_helpBoxes.at(topic)->show();
    lockAll();
}
