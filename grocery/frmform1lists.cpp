// The master-list window's View List and Print List, and its help topics: the walks over the
// master list that build the shopping list on screen or print it.
#include "frmform1.h"

#include "core/binding.h"
#include "core/dates.h"
#include "frmlist.h"
#include "groceryrules.h"
#include "grocerystore.h"
#include "shoppinglist.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lineprinter.h"
#include "ui/listgrid.h"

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

// Items another tool wrote with values this program can't read are listed without them; the
// user is told once which value and how many items. A rate that can't be used, while taxable
// items are listed, is told in the same box: the list counts their tax as 0.
void reportUnreadable(const GroceryStore::Walked& walked, const Status& rate)
{
    QStringList parts;
    if (walked.unreadableItems > 0) {
        QString part = walked.unreadable;
        if (walked.unreadableItems > 1)
            part += QStringLiteral("\n\n%1 items in all are listed without the values they lack.")
                        .arg(walked.unreadableItems);
        parts << part;
    }
    if (!rate.ok())
        parts << rate.error() +
                     QStringLiteral("\n\nThe list counts no sales tax on its taxable items.");
    if (parts.isEmpty())
        return;
    Dialogs::Message message;
    message.prompt = parts.join(QStringLiteral("\n\n"));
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
// no record on the way: returnFromWalk() shows the one the walk comes back to.
GroceryStore::Walked
FrmForm1::walkMasterList(const std::function<Status(const GroceryItem&)>& visit)
{
    m_bound->deferFilling();
    return m_store->walkItems(*m_bound, visit);
}

// Back to the item kept in MyBookMark, which the controls show again.
void FrmForm1::returnFromWalk(const GroceryStore::Walked& walked)
{
    m_bound->resumeFilling();
    if (!walked.left)
        return; // still on the shown item, whose edits could not be stored
    const Status back = m_myBookMark ? m_bound->setBookmark(*m_myBookMark) : m_bound->moveFirst();
    // Values that can't be read were told of when the item was shown; it shows the same again.
    if (!data1().partlyRead(back))
        (void)succeeded(back, QStringLiteral("The shown item could not be read again."));
}

// --- View List

void FrmForm1::cmdCreateListClick()
{
    // The walk's first move stores the shown item's edits: never a blank item.
    (void)refuseBlankItem();
    m_listFlag = true;
    m_myBookMark = data1().bookmark();
    GroceryStore::Walked walked;
    bool taxed = false; // a taxable item is listed
    const Status built = [&] {
        UpdatesSuspended suspended(this);
        ShoppingListRows list(m_store->rate());
        walked = walkMasterList([&](const GroceryItem& item) {
            taxed = taxed || (item.print && item.taxable);
            return list.add(item);
        });
        Status listed = walked.status;
        if (listed)
            listed = list.finish();
        if (listed)
            buildShoppingList(list.rows());
        returnFromWalk(walked);
        return listed;
    }();
    showItemCost();
    showPriceText(rewrittenPrice(m_txtPrice->text(), QStringLiteral("##0.00")));
    m_listFlag = false;
    if (succeeded(built, QStringLiteral("The shopping list could not be shown.")))
        reportUnreadable(walked, taxed ? m_store->rateStatus() : Status::success());
}

// The rows go in under the heading row, above whatever an earlier list left there; then the
// list window is shown over this one.
void FrmForm1::buildShoppingList(const QStringList& rows)
{
    ListGrid* grid = m_frmList->grid();
    {
        UpdatesSuspended suspended(grid);
        grid->setRow(0);
        const QStringList headings = shoppingListHeadings();
        for (int col = 0; col < headings.size(); ++col) {
            grid->setCol(col);
            grid->setText(headings.at(col));
        }
        int rowCounter = 1;
        for (const QString& row : rows)
            grid->addItem(row, rowCounter++);
    }
    m_frmList->showList();
}

// --- Print List

void FrmForm1::cmdPrintListClick()
{
    (void)refuseBlankItem();
    m_listFlag = true;
    m_mnuFlag = true;
    m_addFlag = true;
    m_myBookMark = data1().bookmark();
    lockAll();
    // The locked window is what the user sees while the printout is made.
    repaint();
    GroceryStore::Walked walked;
    bool taxed = false; // a taxable item is listed
    const Status printed = [&] {
        UpdatesSuspended suspended(this);
        ShoppingPrintout printout(m_store->rate(), printoutDateText(Clock::now()));
        walked = walkMasterList([&](const GroceryItem& item) {
            taxed = taxed || (item.print && item.taxable);
            return printout.add(item);
        });
        Status made = walked.status;
        if (made)
            made = printout.finish();
        if (made)
            made = printShoppingList(printout.lines());
        returnFromWalk(walked);
        return made;
    }();
    unlockAll();
    m_listFlag = false;
    m_mnuFlag = false;
    m_addFlag = false;
    if (succeeded(printed, QStringLiteral("The shopping list was not printed.")))
        reportUnreadable(walked, taxed ? m_store->rateStatus() : Status::success());
}

// The whole printout is made before the printer is asked for: nothing reaches it unless every
// record could be read and every sum held.
Status FrmForm1::printShoppingList(const QList<PrintLine>& lines)
{
    const std::unique_ptr<LinePrinter> printer =
        m_makePrinter ? m_makePrinter() : makeDefaultPrinter();
    return sendPrintout(*printer, lines);
}

// --- Help topics

void FrmForm1::helpTopicClick(int topic)
{
    hideHelpTopics();
    m_helpBoxes.at(topic)->show();
    lockAll();
}
