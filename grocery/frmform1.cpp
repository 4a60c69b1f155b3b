#include "frmform1.h"

#include "core/binding.h"
#include "core/categories.h"
#include "core/numbertext.h"
#include "frmlist.h"
#include "groceryprogram.h"
#include "groceryrules.h"
#include "groceryschema.h"
#include "grocerystore.h"
#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString ItemRequired = QStringLiteral("Update will not take...Item required !!!");
const QString AddIgnored = QStringLiteral("Update ignored .. ADD cannot be executed on CLOSE");

void showMessage(const QString& text)
{
    Dialogs::messageBox(text);
}

} // namespace

FrmForm1::FrmForm1(GroceryProgram& program, QWidget* parent)
    : QMainWindow(parent), m_program(program)
{
    createControls();
    connectHandlers();
}

// The binding goes with the members, before QWidget's destructor deletes the controls it reads and
// the child windows (the shopping-list window); the data sources are the store's, which the
// program keeps until after this window has gone.
FrmForm1::~FrmForm1() = default;

Recordset& FrmForm1::data1()
{
    return m_store->data1();
}

bool FrmForm1::succeeded(const Status& status, const QString& what)
{
    if (status.ok())
        return true;
    Dialogs::Message message;
    message.prompt = what + QStringLiteral("\n\n") + status.error();
    message.icon = Dialogs::Icon::Exclamation;
    Dialogs::messageBox(message);
    return false;
}

bool FrmForm1::reached(const Status& status, const QString& what)
{
    if (!data1().partlyRead(status))
        return succeeded(status, what);
    Dialogs::Message message;
    message.prompt =
        QStringLiteral("The item is shown, but not all of it could be read.\n\n") + status.error();
    message.icon = Dialogs::Icon::Exclamation;
    Dialogs::messageBox(message);
    return true;
}

// A blank price stands for 0, but not where the box is blank because the stored price could not
// be read: that stays in the file until the user types a price.
void FrmForm1::zeroBlankPrice()
{
    if (isBlank(m_txtPrice->text()) &&
        !(m_bound && m_bound->keepsUnreadable(MasterListTable::Price)))
        m_txtPrice->setText(QStringLiteral("0"));
}

// The price box shown in a pattern: no edit of the price, unless the user had changed it.
void FrmForm1::showPriceText(const QString& text)
{
    const auto set = [&] { m_txtPrice->setText(text); };
    if (m_bound)
        m_bound->rewriteForDisplay(MasterListTable::Price, set);
    else
        set();
}

// --- Creation and activation

bool FrmForm1::create(QWidget* intro)
{
    // 1. The intro goes; 2. the window shows itself maximized.
    if (intro)
        intro->close();
    showMaximized();
    // 3. The shopping-list window is loaded, hidden.
    m_frmList = new FrmList(this);
    m_frmList->load();

    // 4. Data1 on the master list: its first item is shown as it arrives.
    if (const Status opened = m_program.openStore(); !opened) {
        Dialogs::Message message;
        message.prompt = opened.error();
        message.icon = Dialogs::Icon::Critical;
        Dialogs::messageBox(message);
        return false;
    }
    m_store = m_program.store();
    m_bound = std::make_unique<BoundRecordset>(data1());
    bindControls();
    // A first row that can't be read whole is no reason to stop: the search below tells of the
    // row it settles on. A list that can't be built is: the window would show nothing of it.
    if (const Status built = m_bound->refresh(); !built && !data1().partlyRead(built)) {
        Dialogs::Message message;
        message.prompt = built.error();
        message.icon = Dialogs::Icon::Critical;
        Dialogs::messageBox(message);
        return false;
    }
    // 5. Data2 on the sales tax rate.
    (void)succeeded(m_store->openRate(), QStringLiteral("The sales tax rate could not be read."));

    // 6.
    m_addFlag = false;
    m_listFlag = false;
    m_mnuFlag = false;
    // 7.
    const QString beverages = categoryNames().constFirst();
    (void)reached(m_store->findFirst(*m_bound, beverages),
                  QStringLiteral("The master list could not be searched."));
    // 8.
    if (data1().hasCurrent()) {
        if (const std::optional<Money> price = m_store->current().price)
            showPriceText(rewrittenPrice(priceShownText(QVariant::fromValue(*price)),
                                         QStringLiteral("#0.00")));
    }
    // 9.
    if (data1().noMatch() || !data1().hasCurrent()) {
        (void)succeeded(m_bound->addNew(), QStringLiteral("A new item could not be started."));
        m_lblCategory->setCaption(beverages);
        lockSelection();
    }
    // 10.
    m_program.variables().SavedQuantity = int(m_store->current().quantity.value_or(0));
    // 11.
    showItemExtras();

    m_created = true;
    Activation::instance().track(this, [this] { activated(); });
    Activation::instance().showAndActivate(this);
    return true;
}

void FrmForm1::activated()
{
    if (!m_created || m_closed)
        return;
    m_inActivation = true;
    unlockAll();
    m_inActivation = false;
}

// --- The six routines

void FrmForm1::lockSelection()
{
    m_cmdAdd->setEnabled(false);
    m_cmdDelete->setEnabled(false);
    m_cmdCreateList->setEnabled(false);
    m_cmdPrintList->setEnabled(false);
    m_chkClearPrintList->setEnabled(false);
    if (!m_mnuFlag) {
        for (PictureBox* picture : m_pictures)
            picture->hide();
        for (EventLabel* label : m_pictureLabels)
            label->hide();
    } else {
        for (PictureBox* picture : m_pictures)
            picture->setEnabled(false);
    }
    m_mnuSalesTax->setEnabled(false);
    m_mnuHlp->menuAction()->setEnabled(false);
}

FrmForm1::Commit FrmForm1::commitItem()
{
    if (!m_addFlag)
        m_myBookMark = data1().bookmark();
    zeroBlankPrice();

    const bool pending = data1().addPending();
    const bool itemBlank = isBlank(m_txtItem->text());
    const CommitAction action = commitAction(itemBlank, pending, m_myBookMark.has_value());
    if (itemBlank) {
        m_txtItem->setText(QString());
        // The first item of an empty master list is simply waited for at start-up.
        if (action != CommitAction::KeepNewItemPending || !m_inActivation)
            showMessage(ItemRequired);
    }

    switch (action) {
    case CommitAction::KeepNewItemPending:
        return Commit::KeptPending;
    case CommitAction::DropNewItem:
    case CommitAction::DiscardEdits:
        m_bound->reload();
        if (m_addFlag && data1().hasCurrent()) {
            // The current record is written back unchanged; a pending new item goes.
            if (!succeeded(m_bound->edit(), QStringLiteral("The item could not be stored.")) ||
                !succeeded(m_bound->update(), QStringLiteral("The item could not be stored.")))
                return Commit::Failed;
        }
        break;
    case CommitAction::StoreEdits:
    case CommitAction::StoreNewItem:
        break;
    }

    // Storing and reading back are told apart: a row that was stored (or needed nothing) and then
    // could not be read again is no item that could not be stored.
    const bool writes = m_bound->changed();
    if (!succeeded(m_bound->store(), action == CommitAction::StoreNewItem
                                         ? QStringLiteral("The new item could not be stored.")
                                         : QStringLiteral("The item could not be stored.")))
        return Commit::Failed;
    Status back;
    if (m_myBookMark)
        back = m_bound->setBookmark(*m_myBookMark);
    else if (pending && action == CommitAction::StoreNewItem)
        // The first item of an empty master list: shown once it is stored.
        back = m_bound->moveLast();
    // Values that can't be read were told of when the item was shown; it shows the same again.
    if (!back && !data1().partlyRead(back)) {
        (void)succeeded(back, writes ? QStringLiteral("The item was stored, but it could not be "
                                                      "read again.")
                                     : QStringLiteral("The item could not be read again."));
        return Commit::Failed;
    }

    m_addFlag = false;
    m_cmdAdd->setEnabled(true);
    m_cmdDelete->setEnabled(true);
    m_cmdCreateList->setEnabled(true);
    m_cmdPrintList->setEnabled(true);
    for (PictureBox* picture : m_pictures)
        picture->show();
    for (EventLabel* label : m_pictureLabels)
        label->show();
    for (PictureBox* picture : m_pictures)
        picture->setEnabled(true);
    m_mnuSalesTax->setEnabled(true);
    m_mnuHlp->menuAction()->setEnabled(true);
    m_mnuFlag = false;
    return Commit::Settled;
}

void FrmForm1::lockAll()
{
    lockSelection();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_cmdPrevious, m_cmdNext, m_cmdClose, m_txtItem, m_txtMaker, m_txtSize, m_txtPrice,
             m_chkPrintList, m_chkTaxable, m_chkCoupon})
        widget->setEnabled(false);
    m_optQty->setEnabled(false);
    m_mnuSalesTax->setEnabled(false);
    m_mnuHlp->menuAction()->setEnabled(false);
}

void FrmForm1::unlockAll()
{
    // A commit that failed has told the user so; the window is freed all the same, so that the
    // item can be corrected or committed again, but its selection stays locked until then.
    const Commit committed = commitItem();
    m_cmdPrevious->setEnabled(true);
    m_cmdNext->setEnabled(true);
    m_cmdClose->setEnabled(true);
    m_txtItem->setEnabled(true);
    showItemExtras();
    if (committed != Commit::Settled) {
        // Still adding the first item, or not stored: the boxes follow the item rule.
        for (QWidget* widget :
             std::initializer_list<QWidget*>{m_chkPrintList, m_chkTaxable, m_chkCoupon})
            widget->setEnabled(true);
        m_optQty->setEnabled(true);
        selectStoredQuantity();
        return;
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_txtMaker, m_txtSize, m_txtPrice, m_chkPrintList,
                                         m_chkClearPrintList, m_chkTaxable, m_chkCoupon})
        widget->setEnabled(true);
    m_optQty->setEnabled(true);
    selectStoredQuantity();
    m_mnuSalesTax->setEnabled(true);
    m_mnuHlp->menuAction()->setEnabled(true);
}

void FrmForm1::showItemExtras()
{
    m_txtItem->setFocus();
    selectQuantityOption(m_store ? m_store->current().quantity : std::nullopt);
    showPriceText(rewrittenPrice(m_txtPrice->text(), QStringLiteral("#,##0.00")));
}

// A quantity no option offers (written by another tool) has no option: none is selected then.
void FrmForm1::selectQuantityOption(std::optional<std::int64_t> quantity)
{
    const std::int64_t n = quantity.value_or(0);
    m_optQty->select(isOptionQuantity(n) ? int(n) : -1);
}

void FrmForm1::selectStoredQuantity()
{
    selectQuantityOption(m_store->current().quantity);
}

bool FrmForm1::commitAndRequery()
{
    if (commitItem() != Commit::Settled)
        return false;
    if (data1().hasCurrent()) {
        if (!succeeded(m_bound->edit(), QStringLiteral("The item could not be stored.")) ||
            !succeeded(m_bound->update(), QStringLiteral("The item could not be stored.")))
            return false;
    }
    // The first row is not shown: a search follows, and tells of the row it finds.
    const Status built = m_bound->refresh();
    return data1().partlyRead(built) ||
           succeeded(built, QStringLiteral("The master list could not be read."));
}

void FrmForm1::showItemCost()
{
    const CostCaptions captions = [this] {
        const QString priceText = m_txtPrice->text();
        const std::optional<Money> price = priceOfText(priceText);
        if (price && price->isNegative())
            m_txtPrice->setText(QStringLiteral("0")); // runs the price rule, and this, with 0
        const bool taxable = m_chkTaxable->value() == 1;
        return showItemCostCaptions(priceText, m_lblQty->caption(), taxable,
                                    taxable && m_store ? m_store->rate() : std::nullopt);
    }();
    m_lblSalesTax->setCaption(captions.salesTax);
    m_lblPreTax->setCaption(captions.preTax);
    m_lblTotalCost->setCaption(captions.total);
}

void FrmForm1::hideHelpTopics()
{
    if (const std::optional<std::int64_t> quantity = toWholeNumber(m_lblQty->caption()))
        m_program.variables().SavedQuantity = int(*quantity);
    for (MultiLineTextBox* box : std::as_const(m_helpBoxes))
        box->hide();
}

// A stored item whose item box is blank is never written: what would store it instead shows
// the commit's message and puts the stored values back.
bool FrmForm1::refuseBlankItem()
{
    if (data1().addPending() || !data1().hasCurrent() || !isBlank(m_txtItem->text()))
        return false;
    showMessage(ItemRequired);
    m_bound->reload();
    return true;
}

// --- The window's own events

void FrmForm1::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        formClick();
}

void FrmForm1::formClick()
{
    if (!m_created || m_addFlag)
        return;
    unlockAll();
    hideHelpTopics();
}

void FrmForm1::cmdCloseClick()
{
    if (m_closed)
        return;
    closeSteps();
    m_closingByButton = true;
    close();
}

void FrmForm1::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    // The close box runs what the Close button runs; the close is never refused.
    if (m_created && !m_closingByButton)
        closeSteps();
    m_closed = true;
    if (m_frmList)
        m_frmList->close();
    event->accept();
    Q_EMIT unloaded();
}

void FrmForm1::closeSteps()
{
    if (!m_created || !m_bound)
        return;
    const QString item = m_txtItem->text();
    const bool refused = item.isEmpty() || item == QStringLiteral(" ");
    if (refused) {
        showMessage(ItemRequired);
        m_bound->reload();
    }
    // Whatever item is stored here is stored with a price: a blank one is 0, as at every commit,
    // also under an item of blanks that the close lets through.
    if (!refused)
        zeroBlankPrice();
    // The price typed since the last commit is stored like the other edits: the price rule has
    // already made it a number. One left untouched is not written: its pattern is no edit.
    const bool pending = data1().addPending();
    if (pending)
        showMessage(AddIgnored);
    if (pending)
        data1().cancelUpdate();
    else
        (void)succeeded(m_bound->store(), QStringLiteral("The shown item could not be stored."));
}

void FrmForm1::mnuHlpClick()
{
    m_mnuFlag = true;
}
