#include "numbertext.h"

#include <limits>

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
// Digits beyond this magnitude only tell us the number is out of range; the cap keeps the
// running value far inside 128 bits.
constexpr Wide Cap = Wide(Max) * 10;

struct Scanned {
    bool number = false;
    bool negative = false;
    QString whole;    // the digits before the decimal point, group separators removed
    QString decimals; // the digits after it
};

bool startsWithAt(const QString& text, qsizetype pos, const QString& part)
{
    return !part.isEmpty() && QStringView(text).mid(pos).startsWith(part);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The grouping is read leniently, the way a desktop number conversion reads it: a group
// separator may stand anywhere after the first digit of the whole part ("1,234", "12,34"), never
// before the first digit and never among the decimals. A sign or a decimal point alone is no
// number: at least one digit is needed.
Scanned scan(const QString& input, const QLocale& locale)
{
    Scanned result;
    const QString text = input.trimmed();
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const bool spacedGroups = group.size() == 1 && group.at(0).isSpace();
    qsizetype pos = 0;

    if (startsWithAt(text, pos, QStringLiteral("-"))) {
        result.negative = true;
        pos += 1;
    } else if (startsWithAt(text, pos, locale.negativeSign())) {
        result.negative = true;
        pos += locale.negativeSign().size();
    } else if (startsWithAt(text, pos, QStringLiteral("+"))) {
        pos += 1;
    } else if (startsWithAt(text, pos, locale.positiveSign())) {
        pos += locale.positiveSign().size();
    }

    while (pos < text.size()) {
        if (isAsciiDigit(text.at(pos))) {
            result.whole += text.at(pos);
            ++pos;
        } else if (!result.whole.isEmpty() && group != point && startsWithAt(text, pos, group)) {
            pos += group.size();
        } else if (!result.whole.isEmpty() && spacedGroups && text.at(pos).isSpace()) {
            ++pos; // a plain or no-break space typed where the locale groups with a thin one
        } else {
            break;
        }
    }
    if (startsWithAt(text, pos, point)) {
        pos += point.size();
        while (pos < text.size() && isAsciiDigit(text.at(pos))) {
            result.decimals += text.at(pos);
            ++pos;
        }
    }
    result.number = pos == text.size() && !(result.whole.isEmpty() && result.decimals.isEmpty());
    return result;
}

// The whole part's value, or no value once it passes the cap.
std::optional<Wide> wholeValue(const QString& digits)
{
    Wide value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - '0');
        if (value > Cap)
            return std::nullopt;
    }
    return value;
}

// The largest magnitude of the sign: the range reaches one further below zero than above it.
Wide limit(bool negative)
{
    return negative ? Wide(Max) + 1 : Wide(Max);
}

QString shown(const QString& text)
{
    return QStringLiteral("\"%1\"").arg(text.trimmed());
}

} // namespace

bool isNumber(const QString& text, const QLocale& locale)
{
    return scan(text, locale).number;
}

Result<Money> parseMoney(const QString& text, const QLocale& locale)
{
    const Scanned scanned = scan(text, locale);
    if (!scanned.number) {
        if (isBlank(text))
            return Result<Money>::failure(QStringLiteral("An empty text is not a number."));
        return Result<Money>::failure(QStringLiteral("%1 is not a number.").arg(shown(text)));
    }
    const QString tooLarge = QStringLiteral("The number is too large.");
    auto whole = wholeValue(scanned.whole);
    if (!whole)
        return Result<Money>::failure(tooLarge);

    Wide units = *whole * Money::Scale;
    Wide place = Money::Scale / 10;
    for (qsizetype i = 0; i < scanned.decimals.size() && place > 0; ++i, place /= 10)
        units += (scanned.decimals.at(i).unicode() - '0') * place;
    // Only the fifth decimal decides: a half or more goes up, away from zero.
    if (scanned.decimals.size() > 4 && scanned.decimals.at(4) >= QLatin1Char('5'))
        units += 1;

    if (units > limit(scanned.negative))
        return Result<Money>::failure(tooLarge);
    return Money::fromUnits(static_cast<std::int64_t>(scanned.negative ? -units : units));
}

std::optional<std::int64_t> toWholeNumber(const QString& text, const QLocale& locale)
{
    const Scanned scanned = scan(text, locale);
    if (!scanned.number)
        return std::nullopt;
    auto whole = wholeValue(scanned.whole);
    if (!whole)
        return std::nullopt;

    // Judged on every decimal, not on a rounded amount: "2.50001" is past the half.
    const QString& decimals = scanned.decimals;
    if (!decimals.isEmpty()) {
        const QChar first = decimals.at(0);
        bool beyondHalf = false;
        for (qsizetype i = 1; i < decimals.size(); ++i)
            beyondHalf = beyondHalf || decimals.at(i) != QLatin1Char('0');
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (beyondHalf || *whole % 2)))
            *whole += 1;
    }
    if (*whole > limit(scanned.negative))
        return std::nullopt;
    return static_cast<std::int64_t>(scanned.negative ? -*whole : *whole);
}

// Blanks are what QString::trimmed() removes: spaces, tabs and line breaks alike, so a box
// holding only a pasted tab counts as empty.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}
