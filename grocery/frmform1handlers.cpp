// The handlers of the master-list window: the item fields and the cost, browsing by category,
// the sales tax rate and clearing the shopping list.
#include "frmform1.h"

#include "core/binding.h"
#include "core/categories.h"
#include "core/numbertext.h"
#include "groceryrules.h"
#include "groceryschema.h"
#include "grocerystore.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

// --- The item fields

void FrmForm1::txtItemChange()
{
    if (isBlank(m_txtItem->text())) {
        m_txtMaker->setEnabled(false);
        m_txtSize->setEnabled(false);
        m_txtPrice->setEnabled(false);
        m_mnuHlp->menuAction()->setEnabled(false);
        m_mnuSalesTax->setEnabled(false);
        lockSelection();
    } else {
        m_txtMaker->setEnabled(true);
        m_txtSize->setEnabled(true);
        m_txtPrice->setEnabled(true);
    }
}

void FrmForm1::txtPriceChange()
{
    const QString text = m_txtPrice->text();
    // A box left empty because the stored price can't be read shows a stored item, not one
    // being added.
    if (isBlank(text) && !(m_bound && m_bound->keepsUnreadable(MasterListTable::Price))) {
        m_mnuHlp->menuAction()->setEnabled(false);
        m_mnuSalesTax->setEnabled(false);
        m_addFlag = true;
        if (!m_listFlag)
            m_myBookMark = m_store ? data1().bookmark() : std::nullopt;
        lockSelection();
    } else if (!m_addFlag) {
        m_cmdAdd->setEnabled(true);
        m_cmdDelete->setEnabled(true);
    }
    if (priceNeedsMessage(text)) {
        Dialogs::messageBox(QStringLiteral("Please supply a numeric price ..."));
        m_txtPrice->setText(QStringLiteral("0"));
    }
    showItemCost();
}

void FrmForm1::txtItemKeyPress(int& keyAscii)
{
    if (keyAscii != KeyAscii::Enter)
        return;
    const QString item = m_txtItem->text();
    // An empty item, or one blank, keeps the focus here; the box has no use for the key.
    keyAscii = KeyAscii::None;
    if (!item.isEmpty() && item != QStringLiteral(" "))
        m_txtMaker->setFocus();
}

void FrmForm1::txtMakerKeyPress(int& keyAscii)
{
    if (keyAscii != KeyAscii::Enter)
        return;
    keyAscii = KeyAscii::None;
    m_txtSize->setFocus();
}

void FrmForm1::txtSizeKeyPress(int& keyAscii)
{
    if (keyAscii != KeyAscii::Enter)
        return;
    keyAscii = KeyAscii::None;
    m_txtPrice->setFocus();
}

void FrmForm1::txtPriceKeyPress(int& keyAscii)
{
    if (keyAscii != KeyAscii::Enter)
        return;
    keyAscii = KeyAscii::None;
    m_cmdNext->setFocus();
}

void FrmForm1::optQtyClick(int index)
{
    m_lblQty->setCaption(QString::number(index));
    // A print mark that could not be read stays as stored: showing the item is no edit of it.
    if (quantityOfCaption(m_lblQty->caption()) > Money::one() &&
        !(m_bound && m_bound->keepsUnreadable(MasterListTable::Print)))
        m_chkPrintList->setChecked(true);
    showItemCost();
}

void FrmForm1::chkPrintListClick()
{
    if (!m_addFlag)
        m_chkClearPrintList->setEnabled(true);
}

void FrmForm1::chkTaxableClick()
{
    showItemCost();
}

void FrmForm1::lblCategoryChange()
{
    showItemCost();
}

// --- Browsing

void FrmForm1::pictureClick(int number)
{
    const QString name = categoryNames().at(number - 1);
    if (!commitAndRequery())
        return;
    if (!reached(m_store->findFirst(*m_bound, name),
                 QStringLiteral("The master list could not be searched.")))
        return;
    if (data1().noMatch()) {
        if (!succeeded(m_bound->addNew(), QStringLiteral("A new item could not be started.")))
            return;
        m_lblCategory->setCaption(name);
        lockSelection();
    }
    showItemExtras();
}

void FrmForm1::cmdNextClick()
{
    if (!isBlank(m_txtItem->text()))
        zeroBlankPrice();
    const Commit committed = commitItem();
    if (committed == Commit::Failed)
        return;
    const QString caption = m_lblCategory->caption();
    if (committed == Commit::Settled && categoryNumber(caption) > 0)
        (void)reached(m_store->findNext(*m_bound, caption),
                      QStringLiteral("The master list could not be searched."));
    showItemExtras();
}

void FrmForm1::cmdPreviousClick()
{
    if (!isBlank(m_txtItem->text()))
        zeroBlankPrice();
    const Commit committed = commitItem();
    if (committed == Commit::Failed)
        return;
    // A caption that is no quantity an option offers leaves the options as they are.
    if (const std::optional<std::int64_t> n = toWholeNumber(m_lblQty->caption());
        n && isOptionQuantity(*n))
        m_optQty->select(int(*n));
    const QString caption = m_lblCategory->caption();
    if (committed == Commit::Settled && categoryNumber(caption) > 0)
        (void)reached(m_store->findPrevious(*m_bound, caption),
                      QStringLiteral("The master list could not be searched."));
    showItemExtras();
}

void FrmForm1::cmdDeleteClick()
{
    const QString category = m_lblCategory->caption();
    if (!succeeded(m_bound->remove(), QStringLiteral("The item could not be deleted.")))
        return;
    if (!reached(m_store->findFirst(*m_bound, category),
                 QStringLiteral("The master list could not be searched.")))
        return;
    if (data1().noMatch()) {
        // The category's last item is gone: the master list's first item stands in, or, with
        // the list empty, a new item of the same category waits to be typed.
        if (!reached(m_bound->moveFirst(), QStringLiteral("The master list could not be read.")))
            return;
        if (!data1().hasCurrent()) {
            if (!succeeded(m_bound->addNew(), QStringLiteral("A new item could not be started.")))
                return;
            m_lblCategory->setCaption(category);
            lockSelection();
        }
    }
    showItemExtras();
}

void FrmForm1::cmdAddClick()
{
    // Starting the new item stores the shown item's edits: never a blank item.
    (void)refuseBlankItem();
    m_addFlag = true;
    const QString category = m_lblCategory->caption();
    m_myBookMark = data1().bookmark();
    // When storing those edits fails, nothing starts.
    if (!succeeded(m_bound->addNew(), QStringLiteral("The shown item could not be stored."))) {
        m_addFlag = false;
        return;
    }
    m_lblCategory->setCaption(category);
    lockSelection();
    showItemExtras();
    m_cmdAdd->setEnabled(false);
    m_cmdDelete->setEnabled(false);
}

// --- The sales tax rate

void FrmForm1::mnuSalesTaxClick()
{
    // A rate that can't be read is told of, and then replaced like any other: this command is
    // its only writer.
    const Status read = m_store->readRate();
    if (!read && !m_store->rateUnreadable()) {
        (void)succeeded(read, QStringLiteral("The sales tax rate could not be read."));
        return;
    }
    if (!m_store->hasRateRow()) {
        (void)succeeded(m_store->rateStatus(),
                        QStringLiteral("The sales tax rate cannot be set; nothing was changed."));
        return;
    }
    if (!read)
        (void)succeeded(read, QStringLiteral("The sales tax rate could not be read; the rate you "
                                             "enter next replaces it."));
    // An empty or unreadable rate offers an empty text; the answer then sets the row's rate.
    const std::optional<Money> current = m_store->rate();
    const QString answer =
        Dialogs::inputBox(QStringLiteral("Current State Sales Tax rate ...  enter as a decimal."),
                          QStringLiteral("Your State Sales Tax Rate"),
                          current ? rateDefaultText(*current) : QString());
    const std::optional<Money> rate = acceptedRate(answer);
    if (!rate) {
        Dialogs::messageBox(
            QStringLiteral("Non Decimal supplied ... current Sales Tax will NOT be updated."));
        return;
    }
    if (!succeeded(m_store->storeRate(*rate),
                   QStringLiteral("The sales tax rate could not be stored.")))
        return;
    showItemCost();
}

// --- Clearing the shopping list

void FrmForm1::chkClearPrintListClick()
{
    // Only a tick starts the walk; the untick at its end is the program's own.
    if (m_chkClearPrintList->value() != 1 || m_listFlag)
        return;
    // The walk's first move stores the shown item's edits: never a blank item.
    (void)refuseBlankItem();
    m_listFlag = true;
    m_addFlag = true;
    m_cmdAdd->setEnabled(false);
    m_cmdDelete->setEnabled(false);
    m_myBookMark = data1().bookmark();
    lockAll();

    const GroceryStore::Walked walked = m_store->clearShoppingList(*m_bound);
    (void)succeeded(walked.status, QStringLiteral("The shopping list could not be cleared; no "
                                                  "item was changed."));
    if (walked.left && m_myBookMark) {
        // Values that can't be read were told of when the item was shown; it shows the same again.
        const Status back = m_bound->setBookmark(*m_myBookMark);
        if (!data1().partlyRead(back))
            (void)succeeded(back, QStringLiteral("The shown item could not be read again."));
    }
    m_chkClearPrintList->setChecked(false);
    unlockAll();
    m_cmdAdd->setEnabled(true);
    m_chkClearPrintList->setEnabled(false);
    m_listFlag = false;
    m_addFlag = false;
}
