/*
 * Decides which coupons belong on a list and turns coupons, history years and totals into
 * tab-separated text rows. CouponListWalk takes coupons one at a time through visit(), filters
 * them with isListed() and passes finished rows to its AddRow callback. Coupons of one category
 * must arrive next to each other, because a change of category closes the group. After the last
 * coupon the caller runs finish() and can then place the row from grandTotal().
 */
#include "couponlists.h"

#include "core/dates.h"
#include "core/format.h"

namespace {

const QChar Tab = QLatin1Char('\t');
const QString AmountPattern = QStringLiteral("##0.00");

QString totalRow(const QString& caption, const QString& amount)
{
    // The amount lands in column 5, under "Value $".
    return caption + QString(5, Tab) + amount;
}

QString wholeCell(const std::optional<std::int64_t>& value, const QString& pattern,
                  const QLocale& locale)
{
    return value ? formatWhole(*value, pattern, locale) : QString();
}

QString moneyCell(const std::optional<Money>& value, const QString& pattern, const QLocale& locale)
{
    return value ? formatMoney(*value, pattern, locale) : QString();
}

} // namespace

QString listTitle(ListMode listMode)
{
    switch (listMode) {
    case ListMode::AllCoupons:
        return QStringLiteral("All Coupons");
    case ListMode::Expired:
        return QStringLiteral("Expired Coupons");
    case ListMode::ExpiresThisMonth:
        return QStringLiteral("Expire this MONTH");
    case ListMode::ExpiresThisWeek:
        return QStringLiteral("Expire this WEEK");
    case ListMode::GroceryList:
        return QStringLiteral("Grocery List");
    case ListMode::History:
        break;
    }
    return QString();
}

QString historyTitle()
{
    return QStringLiteral("Coupon History");
}

QStringList couponHeadings()
{
    return {QStringLiteral("Category"), QStringLiteral("Qty"),   QStringLiteral("Size"),
            QStringLiteral("Item"),     QStringLiteral("Maker"), QStringLiteral("Value $"),
            QStringLiteral("Expires")};
}

QStringList historyHeadings()
{
    return {QStringLiteral("Year"),      QStringLiteral(" "),
            QStringLiteral("Discarded"), QStringLiteral("Discarded $"),
            QStringLiteral("Used"),      QStringLiteral("Used $"),
            QStringLiteral(" ")};
}

std::array<int, ListGridCols> couponColWidths()
{
    return {1600, 350, 1200, 2000, 2100, 600, 1400};
}

std::array<int, ListGridCols> historyColWidths()
{
    return {1600, 25, 1200, 1200, 1200, 1200, 35};
}

bool isListed(ListMode listMode, const CouponView& coupon, QDate today)
{
    switch (listMode) {
    case ListMode::AllCoupons:
        return true;
    // The comparison is strict: a coupon dated today has not expired yet.
    case ListMode::Expired:
        return coupon.expDate && *coupon.expDate < today;
    case ListMode::ExpiresThisMonth:
        // Any year: a coupon of this month last year is listed too.
        return coupon.expDate && coupon.expDate->month() == today.month();
    case ListMode::ExpiresThisWeek:
        // No lower bound: coupons already expired are listed too.
        return coupon.expDate && *coupon.expDate <= comingSaturday(today);
    case ListMode::GroceryList:
        return coupon.print;
    case ListMode::History:
        break;
    }
    return false;
}

QString expiresCell(const CouponView& coupon, const QLocale& locale)
{
    // NoExpire is tested before the date because a coupon that never expires may carry a stored
    // date as well, and that date must not show in the list.
    if (coupon.noExpire)
        return QStringLiteral("No Exp Date");
    return coupon.expDate ? shortDate(*coupon.expDate, locale) : QString();
}

QString couponRow(const CouponView& coupon, const QLocale& locale)
{
    QString row;
    row.reserve(96);
    // The leading tab leaves column 0 empty: the category stands only in the rows that open and
    // close its group.
    row += Tab;
    row += wholeCell(coupon.quantity, QStringLiteral("0"), locale);
    row += Tab;
    row += cellText(coupon.measure);
    row += Tab;
    row += cellText(coupon.item);
    row += Tab;
    row += cellText(coupon.maker);
    row += Tab;
    row += moneyCell(coupon.value, AmountPattern, locale);
    row += Tab;
    row += expiresCell(coupon, locale);
    return row;
}

QString blankRow()
{
    return QStringLiteral(" ");
}

QString noGroup()
{
    return QStringLiteral("****");
}

// The day is fixed here, so a walk that runs past midnight still judges its coupons by one and the
// same date.
CouponListWalk::CouponListWalk(ListMode listMode, QDate today, AddRow addRow, const QLocale& locale)
    : m_mode(listMode), m_today(today), m_addRow(std::move(addRow)), m_locale(locale)
{
}

void CouponListWalk::visit(const CouponView& coupon)
{
    if (!isListed(m_mode, coupon, m_today))
        return;
    // Listed coupons of the categories A, A, B give the rows A, coupon, coupon, A, Sub Total,
    // blank, B, coupon. The first A closes nothing, since m_category still holds noGroup().
    // Coupons that are not listed have already returned above, so they never open an empty group.
    if (coupon.category != m_category) {
        if (m_category != noGroup())
            closeGroup();
        m_category = coupon.category;
        m_addRow(cellText(m_category));
    }
    if (coupon.value) {
        // An addition that leaves the range empties the sum, and this test then keeps it empty
        // instead of restarting it. m_overflowed is kept apart because closeGroup() resets the
        // group sum and would otherwise wipe out the sign of the overflow.
        if (m_groupSum)
            m_groupSum = m_groupSum->plus(*coupon.value);
        if (m_listSum)
            m_listSum = m_listSum->plus(*coupon.value);
        m_overflowed = m_overflowed || !m_groupSum || !m_listSum;
    }
    m_addRow(couponRow(coupon, m_locale));
}

// No further category change comes to close the last group, so this does it. Call it once per
// walk: m_category stays set, and a second call would add the closing rows again.
void CouponListWalk::finish()
{
    if (m_category != noGroup())
        closeGroup();
}

void CouponListWalk::closeGroup()
{
    m_addRow(cellText(m_category));
    m_addRow(totalRow(QStringLiteral("Sub Total"), sumText(m_groupSum)));
    m_addRow(blankRow());
    // The next group starts from zero even after an overflow, while m_listSum runs on across the
    // groups.
    m_groupSum = Money();
}

QString CouponListWalk::grandTotal() const
{
    return totalRow(QStringLiteral("Grand Total"), sumText(m_listSum));
}

QString CouponListWalk::sumText(const std::optional<Money>& sum) const
{
    return moneyCell(sum, AmountPattern, m_locale);
}

QString historyRow(const HistoryView& year, const QLocale& locale)
{
    const QString count = QStringLiteral("####0");
    const QString amount = QStringLiteral("###0.00");
    return QStringList{cellText(year.year),
                       QStringLiteral("  "),
                       wholeCell(year.discarded, count, locale),
                       moneyCell(year.discardedValue, amount, locale),
                       wholeCell(year.used, count, locale),
                       moneyCell(year.usedValue, amount, locale)}
        .join(Tab);
}

int historyGridRow(int k)
{
    return 2 * k + 2;
}

bool opensPage(int rowsOnPage, const QString& lastCell0)
{
    // A page is full at 61 rows. From 50 rows on it also ends right after a sub-total, so that the
    // next group does not start near the bottom: 50 rows with "Sub Total" last open a page, 49 do
    // not. The text must match the caption closeGroup() writes, or the early break never happens.
    return rowsOnPage > RowsPerPage - 1 ||
           (rowsOnPage >= 50 && lastCell0 == QLatin1String("Sub Total"));
}

QString headerMoment(const QDateTime& now, const QLocale& locale)
{
    return longDate(now.date(), locale) + QLatin1Char(' ') + longTime(now.time(), locale);
}

QString pageCaption(int page, const QLocale& locale)
{
    return QStringLiteral("Page ") + formatWhole(page, QStringLiteral("###0"), locale);
}
