// The date forms: whatever parseDate reads is a date of the range that shows in the short form
// and reads back as itself, and every date of the range does the same, in every locale.
//
// Input: a locale letter, then optionally today as YYYY-MM-DD on the first line (two-digit years
// are placed around it), then the text to read.
#include "core/dates.h"
#include "core/fieldvalues.h"
#include "fuzzinput.h"

using fuzz::require;

namespace {

void checkDate(QDate date, const QLocale& locale, const QString& context)
{
    require(isInDateRange(date), "a date read lies in the range", context);
    const QString shown = shortDate(date, locale);
    require(parseDate(shown, locale) == std::optional(date),
            "the short form reads back as the same date",
            context + QStringLiteral(" shown as ") + shown);
    require(weekdayNumber(date) >= 1 && weekdayNumber(date) <= 7, "a weekday is 1 to 7", context);
    const QDate saturday = comingSaturday(date);
    require(weekdayNumber(saturday) == 7 && date.daysTo(saturday) >= 0 &&
                date.daysTo(saturday) <= 6,
            "the coming Saturday ends the date's week", context);
}

// The locale's short form with a two-digit year, or nothing when its year is not written as
// "yy" or "yyyy".
QString twoDigitYearFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    format.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    if (format.count(QStringLiteral("yy")) != 1 || format.contains(QStringLiteral("yyy")))
        return {};
    return format;
}

// A date within the hundred years a two-digit year stands for (fifty back, forty-nine ahead),
// typed with a two-digit year, reads as that date.
void checkTwoDigitYear(std::uint64_t pick, const QLocale& locale, const QString& context)
{
    const QString format = twoDigitYearFormat(locale);
    const int year = Clock::today().year() - 50 + int(pick % 100);
    const QDate date(year, int(pick / 100 % 12) + 1, int(pick / 1200 % 31) + 1);
    if (format.isEmpty() || !isInDateRange(date))
        return;
    const QString typed = locale.toString(date, format);
    require(parseDate(typed, locale) == std::optional(date), "a two-digit year reads back",
            context + QStringLiteral(" typed ") + typed + QStringLiteral(" for ") +
                date.toString(Qt::ISODate));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [locale, input] = fuzz::read(data, size);
    auto [todayLine, text] = fuzz::firstLine(input);
    std::optional<QDate> today = FieldValues::isoDate(todayLine);
    if (!today) {
        today = QDate(2026, 6, 10);
        text = input;
    }
    Clock::setFixed(QDateTime(*today, QTime(12, 0)));
    const QString context = locale.name() + QStringLiteral(" on ") + today->toString(Qt::ISODate) +
                            QStringLiteral(": [") + text + QLatin1Char(']');

    if (const std::optional<QDate> date = parseDate(text, locale))
        checkDate(*date, locale,
                  context + QStringLiteral(" read as ") + date->toString(Qt::ISODate));
    const QDate picked = fuzz::dateOf(std::int64_t(fuzz::hashOf(input)));
    checkDate(picked, locale, context + QStringLiteral(" picked ") + picked.toString(Qt::ISODate));
    checkTwoDigitYear(fuzz::hashOf(text), locale, context);
    Clock::reset();
    return 0;
}
