/*
 * Works out expiry banners, date options, entry checks and the yearly tally from the arguments
 * alone; the current day comes in as a parameter, so a result does not depend on the clock. For a
 * save, checkCouponEntry() judges the typed texts and normalForm() converts the same texts into
 * numbers and into what the boxes show. Failures come back as messages for the caller to display.
 */
#include "couponrules.h"

#include "core/dates.h"
#include "core/format.h"
#include "core/numbertext.h"

#include <QStringList>

#include <limits>

QString noBanner()
{
    return QStringLiteral(" ");
}

QString bannerExpiresMonth()
{
    return QStringLiteral("Expires this MONTH");
}

QString bannerExpiresWeek()
{
    return QStringLiteral("Expires this WEEK");
}

QString bannerExpired()
{
    return QStringLiteral("Coupon has EXPIRED");
}

QString noExpirationText()
{
    return QStringLiteral("No EXPIRATION Date");
}

ExpiryStatus expiryStatus(std::optional<QDate> expDate, bool noExpire, QDate today,
                          const QLocale& locale)
{
    ExpiryStatus status{noBanner(), std::nullopt};
    if (expDate && expDate->isValid()) {
        const QDate date = *expDate;
        status.dateField = longDate(date, locale);
        // Without the year test a coupon for June of next year would show the month banner this
        // June. The expired test below needs no such limit.
        const bool thisYear = date.year() == today.year();
        if (thisYear && date.month() == today.month())
            status.banner = bannerExpiresMonth();
        // A week that runs into January leaves the January days without a banner.
        if (thisYear && date <= comingSaturday(today))
            status.banner = bannerExpiresWeek();
        // With today at 10 June 2025, a date of 5 June passes the month and the week test too, so
        // this test has to come after them.
        if (date < today)
            status.banner = bannerExpired();
    }
    // This stands outside the date block, so a coupon without any date also gets its text.
    if (noExpire) {
        status.banner = noBanner();
        status.dateField = noExpirationText();
    }
    return status;
}

bool isLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not: a full century counts only when 400 divides it.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

QString monthCaption(int monthIndex)
{
    static const QStringList months{
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // value() gives an empty string for an index outside 0 to 11, where operator[] would be out of
    // bounds.
    return months.value(monthIndex);
}

QString dayCaption(int dayIndex)
{
    return QStringLiteral("%1").arg(dayIndex + 1, 2, 10, QLatin1Char('0'));
}

int limitedDayIndex(const QString& yearCaption, int monthIndex, int dayIndex)
{
    switch (monthIndex) {
    case 1: {
        bool ok = false;
        const int year = yearCaption.trimmed().toInt(&ok);
        // Indexes count from 0, so 28 is the 29th. Day index 30 becomes 28 for "2024" and 27 for
        // "2025".
        const int last = ok && isLeapYear(year) ? 28 : 27;
        return qMin(dayIndex, last);
    }
    // April, June, September and November: index 30, the 31st, moves to 29, the 30th.
    case 3:
    case 5:
    case 8:
    case 10:
        return dayIndex == 30 ? 29 : dayIndex;
    default:
        return dayIndex;
    }
}

QString composedDateText(const QString& month, const QString& day, const QString& year)
{
    return month + QLatin1Char(' ') + day + QLatin1Char(',') + year;
}

std::optional<EntryProblem> checkCouponEntry(const CouponEntry& entry, QDate today,
                                             const QLocale& locale)
{
    if (isBlank(entry.item))
        return EntryProblem{QStringLiteral("Item must be specified..."), EntryBox::Item};
    if (isBlank(entry.maker))
        return EntryProblem{QStringLiteral("Maker must be specified..."), EntryBox::Maker};
    if (isBlank(entry.size))
        return EntryProblem{QStringLiteral("Size must be specified..."), EntryBox::Size};
    // A number beyond the range of a whole number cannot be stored either.
    if (!isNumber(entry.quantity, locale) || !toWholeNumber(entry.quantity, locale))
        return EntryProblem{QStringLiteral("Quantity must be specified as a number..."),
                            EntryBox::Quantity};
    if (!isNumber(entry.value, locale) || !parseMoney(entry.value, locale))
        return EntryProblem{QStringLiteral("Value must be specified as a number..."),
                            EntryBox::Value};
    // A coupon that never expires still gets a date, and that date must not be past either.
    if (!entry.date.isValid() || entry.date < today)
        return EntryProblem{QStringLiteral("Date Specified has expired..."), EntryBox::Item};
    return std::nullopt;
}

Result<NormalForm> normalForm(const QString& quantity, const QString& value, const QLocale& locale)
{
    const std::optional<std::int64_t> whole = toWholeNumber(quantity, locale);
    if (!whole)
        return Result<NormalForm>::failure(
            QStringLiteral("Quantity must be specified as a number..."));
    const Result<Money> amount = parseMoney(value, locale);
    if (!amount)
        return Result<NormalForm>::failure(
            QStringLiteral("Value must be specified as a number..."));
    // Rounding can fail by itself, as an amount at the edge of the range may have no rounded
    // neighbour within it.
    const std::optional<Money> cents = amount->rounded(2);
    if (!cents)
        return Result<NormalForm>::failure(
            QStringLiteral("Value must be specified as a number..."));
    NormalForm form;
    form.quantity = *whole;
    form.value = *cents;
    // The quantity is written as plain digits without group separators, while the value follows
    // the locale: 0.5 shows as "0.50", or "0,50" where the comma is the decimal sign.
    form.quantityText = QString::number(*whole);
    form.valueText = formatMoney(*cents, QStringLiteral("##0.00"), locale);
    return form;
}

Result<HistoryFigures> tallied(const HistoryFigures& figures, RemovalAnswer answer, Money value)
{
    // The work is done on a copy, so a failure leaves the caller's figures as they were.
    HistoryFigures next = figures;
    std::int64_t& count = answer == RemovalAnswer::Used ? next.used : next.discarded;
    Money& sum = answer == RemovalAnswer::Used ? next.usedValue : next.discardedValue;
    const std::optional<Money> newSum = sum.plus(value);
    // Both limits are checked before either figure is written, so count and sum move together.
    // Used 3 with 1.50 and a coupon of 0.75 become 4 and 2.25.
    if (count == std::numeric_limits<std::int64_t>::max() || !newSum)
        return Result<HistoryFigures>::failure(
            QStringLiteral("The coupon history of this year cannot count any further."));
    ++count;
    sum = *newSum;
    return next;
}

QString historyYear(QDate expDate)
{
    return QString::number(expDate.year());
}

QString moneyText(Money value, const QLocale& locale)
{
    // Unlike valueText in normalForm(), this text is not rounded to two decimals. Only the decimal
    // point and a leading minus are exchanged for the locale's signs; no group separators are
    // added.
    QString text = value.toPlainString();
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, locale.negativeSign());
    return text;
}
