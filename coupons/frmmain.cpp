/*
 * Shows one coupon at a time and turns clicks into searches, changes and deletions in the store. A
 * category picture sets SelectedCategory, which the next and previous buttons and the search after
 * a deletion reuse. showCoupon() then copies the store's current coupon into the labels, provided
 * CouponShown is set and the store has a current coupon. The same method runs again on activation,
 * so edits made in another window appear on return.
 */
#include "frmmain.h"

#include "couponprogram.h"
#include "couponrules.h"
#include "couponstore.h"

#include "core/categories.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/numbertext.h"
#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace {

int resetPauseMs = 400;

// Turns the text of an amount back into the amount; empty for a coupon without a value.
QString formatted(const QString& amountText, const QString& pattern)
{
    const Result<Money> amount = parseMoney(amountText);
    return amount ? formatMoney(*amount, pattern) : QString();
}

} // namespace

FrmMain::FrmMain(CouponProgram& program, QWidget* parent) : QMainWindow(parent), m_program(program)
{
    createControls();
    Activation::instance().track(this, [this] { formActivate(); });
}

FrmMain::~FrmMain() = default;

void FrmMain::setResetPause(int milliseconds)
{
    // A negative pause becomes 0, which cmdResetListClick() takes as no pause.
    resetPauseMs = qMax(0, milliseconds);
}

ProgramVariables& FrmMain::vars()
{
    return m_program.variables();
}

CouponStore& FrmMain::store()
{
    return *m_program.store();
}

void FrmMain::load()
{
    blankCouponFields();
    // No category has been searched yet, so the coupon controls stay off until a picture is
    // clicked.
    disableCouponButtons();
    m_pictures.first()->setFocus();
    Activation::instance().showAndActivate(this);
}

void FrmMain::formActivate()
{
    moveWindowTwips(this, 0, 0);
    // The design's height is the outer one, title bar included where the window system draws one.
    const int decoration = frameGeometry().height() - height();
    setFixedHeight(twipsToPixelsY(6895) - decoration);
    showCoupon();
}

void FrmMain::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    formActivate();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A second close is accepted but not reported, so mainUnloaded() runs once per window.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_program.mainUnloaded();
}

void FrmMain::pictureClick(int categoryNumber)
{
    // Pictures count from 1 and names from 0: picture 3 takes entry 2.
    vars().SelectedCategory = categoryNames().value(categoryNumber - 1);
    openCategory();
}

void FrmMain::blankCouponFields()
{
    for (QLabel* label :
         {m_lblCat, m_lblExp, m_lblItem, m_lblMaker, m_lblSize, m_lblQty, m_lblValue})
        label->setText(QString());
}

void FrmMain::openCategory()
{
    const CouponStore::Found found = store().openCategory(vars().SelectedCategory);
    // Told before looking at found.found, because a coupon can be found and still have a value
    // that could not be read.
    if (!found.problem.isEmpty())
        CouponProgram::showFailure(found.problem);
    // Must be set before showCoupon(), which returns at once while it is false.
    vars().CouponShown = true;
    if (found.found) {
        showCoupon();
        enableCouponButtons();
        return;
    }
    vars().CouponShown = false;
    m_lblExpires->setText(noBanner());
    blankCouponFields();
    disableCouponButtons();
    // A category that could not be searched is not known to be empty.
    if (found.problem.isEmpty())
        m_program.loadNewCoupon();
}

void FrmMain::showCoupon()
{
    // Activation also leads here before any category is chosen; the labels then stay as they are.
    if (!vars().CouponShown || !store().hasCurrent())
        return;
    const CouponView coupon = store().current();
    m_lblCat->setText(coupon.category);
    m_lblItem->setText(coupon.item);
    m_lblMaker->setText(coupon.maker);

    // The banner is worked out on every display, also when the date is the one shown before.
    const QString holdExp = coupon.expDate ? shortDate(*coupon.expDate) : QString();
    // An unchanged caption needs the direct call: two coupons can share a date while only one has
    // noExpire set, and their banners differ.
    if (holdExp == m_lblHoldExp->caption())
        lblHoldExpChange();
    else
        m_lblHoldExp->setCaption(holdExp);
    const std::optional<QDate> shown = parseDate(m_lblHoldExp->caption());
    m_lblExp->setText(shown ? longDate(*shown) : QString());

    m_lblSize->setText(coupon.measure);
    m_lblQty->setText(coupon.quantity ? QString::number(*coupon.quantity) : QString());
    m_lblHoldValue->setCaption(coupon.value ? moneyText(*coupon.value) : QString());
    m_lblValue->setText(formatted(m_lblHoldValue->caption(), QStringLiteral("#0.00")));

    // Comes after the date steps because they write the same two labels; a coupon with both a
    // stored date and noExpire must end up showing the no-expiration text.
    if (coupon.noExpire) {
        m_lblExpires->setText(noBanner());
        m_lblExp->setText(noExpirationText());
    }
    // Showing is no edit: the box's Click would store back what is stored, or, where the stored
    // mark could not be read, put false in its place.
    showStoredMark();
    enableCouponButtons();
}

void FrmMain::lblHoldValueChange()
{
    m_lblValue->setText(formatted(m_lblHoldValue->caption(), QStringLiteral("##0.00")));
}

void FrmMain::lblHoldExpChange()
{
    // The caption carries only the date, so the flag is read from the store; with no current
    // coupon it counts as false.
    const bool noExpire = store().hasCurrent() && store().current().noExpire;
    const ExpiryStatus status =
        expiryStatus(parseDate(m_lblHoldExp->caption()), noExpire, Clock::today());
    m_lblExpires->setText(status.banner);
    if (status.dateField)
        m_lblExp->setText(*status.dateField);
}

void FrmMain::setCouponButtons(bool enabled)
{
    // The reset and cancel buttons are not in this list, so they are unaffected by whether a
    // coupon is shown.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_cmdNext, m_cmdDelete, m_cmdPrevious, m_cmdNew, m_cmdChangeCoupon, m_chkPrintList})
        control->setEnabled(enabled);
}

void FrmMain::enableCouponButtons()
{
    setCouponButtons(true);
}

void FrmMain::disableCouponButtons()
{
    setCouponButtons(false);
}

void FrmMain::cmdNextClick()
{
    if (const QString problem = store().findNext(vars().SelectedCategory).problem;
        !problem.isEmpty())
        CouponProgram::showFailure(problem);
    // When nothing further matches, the store keeps its current coupon and this draws the same one
    // again.
    showCoupon();
}

void FrmMain::cmdPreviousClick()
{
    if (const QString problem = store().findPrevious(vars().SelectedCategory).problem;
        !problem.isEmpty())
        CouponProgram::showFailure(problem);
    showCoupon();
}

void FrmMain::cmdCancelClick()
{
    close();
}

void FrmMain::cmdDeleteClick()
{
    Dialogs::Message question;
    question.prompt = QStringLiteral("Was This Coupon used ?");
    question.buttons = Dialogs::Buttons::YesNoCancel;
    question.icon = Dialogs::Icon::Information;
    // The third of Yes, No and Cancel, so pressing Enter straight away deletes nothing.
    question.defaultButton = 3;
    question.title = QStringLiteral("Coupon History Considerations");
    const Dialogs::Answer answer = Dialogs::messageBox(question);
    if (answer != Dialogs::Answer::Yes && answer != Dialogs::Answer::No)
        return;

    const Result<CouponStore::Removed> removed = store().remove(
        answer == Dialogs::Answer::Yes ? RemovalAnswer::Used : RemovalAnswer::Discarded);
    if (!removed) {
        CouponProgram::showWriteFailure(removed.error());
        // A failed removal leaves both the coupon and the history as they were, so the coupon is
        // shown again.
        showCoupon();
        return;
    }
    if (!removed->tallied) {
        Dialogs::Message told;
        told.prompt = QStringLiteral("The coupon was removed, but not counted in the coupon "
                                     "history: it has no expiration date, so it belongs to no "
                                     "year.");
        told.icon = Dialogs::Icon::Information;
        (void)Dialogs::messageBox(told);
    }
    // blankCouponFields() does not touch the banner, so it is reset here for the case where no
    // coupon is left.
    m_lblExpires->setText(noBanner());

    // remove() leaves no coupon current, so a new search is needed before anything can be shown.
    const CouponStore::Found found = store().findFirst(vars().SelectedCategory);
    if (!found.problem.isEmpty())
        CouponProgram::showFailure(found.problem);
    if (found.found) {
        showCoupon();
        enableCouponButtons();
        return;
    }
    // Keeps a later activation from filling the blanked fields again.
    vars().CouponShown = false;
    blankCouponFields();
    disableCouponButtons();
}

void FrmMain::chkPrintListClick()
{
    // With no coupon current there is nothing to store the mark into.
    if (m_quietMark || !vars().CouponShown || !store().hasCurrent())
        return;
    if (const Status stored = store().setMark(m_chkPrintList->value() == 1); !stored) {
        CouponProgram::showWriteFailure(stored.error());
        // The click has already changed the box, so a failed write must turn it back to what is
        // stored.
        showStoredMark();
    }
}

void FrmMain::showStoredMark()
{
    // Setting the value can run chkPrintListClick(); the flag makes that call return before it
    // writes.
    m_quietMark = true;
    const bool marked = vars().CouponShown && store().hasCurrent() && store().current().print;
    m_chkPrintList->setValue(marked ? 1 : 0);
    m_quietMark = false;
}

void FrmMain::cmdResetListClick()
{
    m_lblReset->setEnabled(true);
    m_lblReset->show();
    m_lblReset->raise();
    // Painted at once, because the reset and the pause below hold up the event loop and a queued
    // paint would come too late.
    m_lblReset->repaint();

    vars().SavedBookmark = store().hasCurrent() ? store().coupons().bookmark() : std::nullopt;
    const Status reset = store().resetMarks();
    // Skipped after a failure, so the message comes without delay.
    if (reset && resetPauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(resetPauseMs));

    // m_quietMark is not set here: a click handler run by this stores false in the current coupon,
    // the value resetMarks() has just given it.
    if (reset)
        m_chkPrintList->setValue(0);
    else
        showStoredMark(); // nothing was cleared, so nothing is written now either
    m_lblReset->hide();
    m_lblReset->setEnabled(false);
    if (!reset)
        CouponProgram::showWriteFailure(reset.error());
}

void FrmMain::cmdNewClick()
{
    // Later next and previous searches follow this category as well.
    vars().SelectedCategory = store().current().category;
    m_program.loadNewCoupon();
}

void FrmMain::cmdChangeCouponClick()
{
    m_program.loadChgCoupon();
}

void FrmMain::mnuHlpClick()
{
    vars().HelpCaller = HelpCaller::Main;
    m_program.loadHelp();
}

void FrmMain::listClick(ListMode listMode)
{
    // Set before loading, since the list window reads the mode while it builds its grid.
    vars().ListMode = listMode;
    m_program.loadList();
}
