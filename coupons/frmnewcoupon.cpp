/*
 * Starts the coupon editor on today's date and the selected category, and adds the fields it is
 * given to the store.
 */
#include "frmnewcoupon.h"

#include "couponprogram.h"
#include "couponstore.h"

#include "core/dates.h"
#include "ui/twips.h"

#include <QLabel>

FrmNewCoupon::FrmNewCoupon(CouponProgram& program, QWidget* parent)
    : CouponEditor(program, Kind::New, parent)
{
}

void FrmNewCoupon::load()
{
    moveWindowTwips(this, 30, 45);
    hideMainWindow();
    const QDate today = Clock::today();
    setYearCaptions(today);
    // Month and day go in counted from 0: 10 June is 5 and 9.
    selectDate(0, today.month() - 1, today.day() - 1);
    m_lblCatStuff->setText(vars().SelectedCategory);
    MyStrDate = QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year());
    // Today's date as it stands, whatever order the system writes a date's parts in.
    MyDate = today;
    m_lblExp->setText(longDate(MyDate));
    showEditor();
}

Status FrmNewCoupon::writeCoupon(const CouponFields& fields)
{
    // A failed add returns here, leaving CouponShown as it was.
    if (Status added = m_program.store()->add(fields); !added)
        return added;
    vars().CouponShown = true;
    return Status::success();
}
