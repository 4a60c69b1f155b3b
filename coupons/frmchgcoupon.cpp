/*
 * Opens the shared editor on the store's current coupon and writes the edited fields back over
 * that same coupon. load() copies the stored values into the controls once, and writeCoupon() goes
 * to whichever coupon is current in the store at that moment, so the current coupon must not move
 * while the window is open.
 */
#include "frmchgcoupon.h"

#include "couponprogram.h"
#include "couponstore.h"

#include "core/dates.h"
#include "core/format.h"
#include "ui/controls.h"
#include "ui/twips.h"

#include <QLabel>

FrmChgCoupon::FrmChgCoupon(CouponProgram& program, QWidget* parent)
    : CouponEditor(program, Kind::Change, parent)
{
}

void FrmChgCoupon::load()
{
    moveWindowTwips(this, 30, 45);
    hideMainWindow();
    const QDate today = Clock::today();
    setYearCaptions(today);

    const CouponView coupon = m_program.store()->current();
    // A coupon stored without a date by another tool opens on today's date.
    const QDate stored = coupon.expDate.value_or(today);
    // All three indexes count from 0. With today in 2025, a stored 15 March 2026 becomes
    // selectDate(1, 2, 14).
    const int yearIndex = stored.year() == today.year() + 1 ? 1 : 0;
    selectDate(yearIndex, stored.month() - 1, stored.day() - 1);
    composeExpirationDate();

    m_lblCatStuff->setText(coupon.category);
    setBoxText(m_txtItem, coupon.item);
    setBoxText(m_txtMaker, coupon.maker);
    setBoxText(m_txtSize, coupon.measure);
    // A missing quantity opens as an empty box, so it can be told from a stored 0.
    setBoxText(m_txtQuantity, coupon.quantity ? QString::number(*coupon.quantity) : QString());
    setBoxText(m_txtValue,
               coupon.value ? formatMoney(*coupon.value, QStringLiteral("#0.00")) : QString());
    if (coupon.noExpire)
        m_chkNoExpireDate->setValue(1);
    showEditor();
}

Status FrmChgCoupon::writeCoupon(const CouponFields& fields)
{
    return m_program.store()->change(fields);
}

void FrmChgCoupon::focusInEvent(QFocusEvent* event)
{
    CouponEditor::focusInEvent(event);
    hideMainWindow();
}
