#include "dates.h"

#include <QCalendar>

namespace {

std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

// Runs of 'y' outside quoted literal text, each handed to the given rewrite.
QString rewriteYears(const QString& format, QString (*rewrite)(qsizetype length))
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
            ++i;
        } else if (!quoted && c == QLatin1Char('y')) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == QLatin1Char('y'))
                ++end;
            result += rewrite(end - i);
            i = end;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// A date shown with a two-digit year could not be read back as the same date.
QString shortFormatWithFullYear(const QLocale& locale)
{
    return rewriteYears(locale.dateFormat(QLocale::ShortFormat), [](qsizetype length) {
        return length == 2 ? QStringLiteral("yyyy") : QString(length, QLatin1Char('y'));
    });
}

QString shortFormatWithShortYear(const QLocale& locale)
{
    return rewriteYears(locale.dateFormat(QLocale::ShortFormat), [](qsizetype length) {
        return length == 4 ? QStringLiteral("yy") : QString(length, QLatin1Char('y'));
    });
}

// Qt reads a two-digit year into the 1900s; we place it in the hundred years around today
// instead (fifty back, forty-nine ahead), so "12/31/30" typed in 2026 is an expiry in 2030.
// No date when the day is not in the placed year (February 29th of a year that has none).
QDate placeTwoDigitYear(int twoDigitYear, int month, int day)
{
    const int now = Clock::today().year();
    int full = now - now % 100 + twoDigitYear;
    if (full < now - 50)
        full += 100;
    else if (full > now + 49)
        full -= 100;
    return QDate(full, month, day);
}

// Read in the Julian calendar the parser may take February 29th of "00" (1900, no leap year in
// ours): every year of the 1900s that is divisible by four has the day there. The day then
// stands or falls in the year it is placed in.
QDate parseWithTwoDigitYear(const QString& text, const QLocale& locale)
{
    const QString format = shortFormatWithShortYear(locale);
    if (const QDate date = locale.toDate(text, format); date.isValid())
        return placeTwoDigitYear(date.year() % 100, date.month(), date.day());
    const QCalendar julian(QCalendar::System::Julian);
    const QDate date = locale.toDate(text, format, julian);
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay parts = julian.partsFromDate(date);
    return placeTwoDigitYear(parts.year % 100, parts.month, parts.day);
}

} // namespace

QString longDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString shortDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, shortFormatWithFullYear(locale));
}

// The locale's long time form without its time zone ("9:05:03 PM" in en_US): the zone's name
// depends on the machine and would only crowd a printout's header line.
QString longTime(QTime time, const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString withoutZone;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            withoutZone += c;
    }
    return locale.toString(time, withoutZone.simplified());
}

std::optional<QDate> parseDate(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    QDate date = locale.toDate(trimmed, shortFormatWithFullYear(locale));
    if (!date.isValid())
        date = parseWithTwoDigitYear(trimmed, locale);
    if (!date.isValid())
        date = locale.toDate(trimmed, QLocale::LongFormat);
    if (!isInDateRange(date))
        return std::nullopt;
    return date;
}

bool isInDateRange(QDate date)
{
    return date.isValid() && date.year() >= FirstYear && date.year() <= LastYear;
}

int weekdayNumber(QDate date)
{
    if (!date.isValid())
        return 0;
    return date.dayOfWeek() % 7 + 1;
}

QDate comingSaturday(QDate date)
{
    if (!date.isValid())
        return {};
    return date.addDays(7 - weekdayNumber(date));
}

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    const auto& moment = fixedMoment();
    return moment ? *moment : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment)
{
    if (moment.isValid())
        fixedMoment() = moment;
    else
        fixedMoment().reset();
}

void Clock::reset()
{
    fixedMoment().reset();
}
