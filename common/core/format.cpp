#include "format.h"

#include <algorithm>

namespace {

__extension__ typedef unsigned __int128 Magnitude;

constexpr int HeldDecimals = 4;
static_assert(Money::Scale == 10000, "an amount holds four decimals");

struct Pattern {
    qsizetype requiredWholeDigits = 0;
    bool grouped = false;
    bool hasPoint = false;
    QString decimals; // the '0' and '#' after the point, in order
};

// Characters other than '#', '0', ',' and '.' carry no meaning in the patterns the programs use
// and are left out.
Pattern readPattern(const QString& text)
{
    Pattern pattern;
    for (QChar c : text) {
        if (c == QLatin1Char('.') && !pattern.hasPoint) {
            pattern.hasPoint = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (pattern.hasPoint)
                pattern.decimals += c;
            else if (c == QLatin1Char('0'))
                ++pattern.requiredWholeDigits;
        } else if (c == QLatin1Char(',') && !pattern.hasPoint) {
            pattern.grouped = true;
        }
    }
    return pattern;
}

QString digitsOf(Magnitude value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    for (; value != 0; value /= 10)
        digits.prepend(QChar(char16_t(u'0' + int(value % 10))));
    return digits;
}

// Works on the magnitude in 128 bits so that no amount, not even the extremes of the range,
// fails to format. An amount holds four decimals: any the pattern asks for past those are zeros,
// written without arithmetic, so a pattern of any length keeps the digits right.
QString formatUnits(bool negative, Magnitude units, const QString& patternText,
                    const QLocale& locale)
{
    const Pattern pattern = readPattern(patternText);
    const qsizetype decimals = pattern.decimals.size();
    const int held = int(std::min<qsizetype>(decimals, HeldDecimals));

    // Round to the decimals shown, a half away from zero.
    Magnitude step = 1;
    for (int i = held; i < HeldDecimals; ++i)
        step *= 10;
    const Magnitude scaled = units / step + (units % step * 2 >= step ? 1 : 0);
    Magnitude divisor = 1;
    for (int i = 0; i < held; ++i)
        divisor *= 10;
    const Magnitude whole = scaled / divisor;
    const Magnitude fraction = scaled % divisor;

    QString wholeText = whole == 0 ? QString() : digitsOf(whole);
    if (wholeText.size() < pattern.requiredWholeDigits)
        wholeText = wholeText.rightJustified(pattern.requiredWholeDigits, QLatin1Char('0'));
    if (pattern.grouped) {
        const QString separator = locale.groupSeparator();
        for (qsizetype at = wholeText.size() - 3; at > 0; at -= 3)
            wholeText.insert(at, separator);
    }

    QString text = wholeText;
    if (pattern.hasPoint) {
        QString fractionText =
            held == 0 ? QString() : digitsOf(fraction).rightJustified(held, QLatin1Char('0'));
        fractionText += QString(decimals - held, QLatin1Char('0'));
        // Optional decimals drop their trailing zeros; a required one stops the dropping.
        while (!fractionText.isEmpty() && fractionText.endsWith(QLatin1Char('0')) &&
               pattern.decimals.at(fractionText.size() - 1) == QLatin1Char('#'))
            fractionText.chop(1);
        text += locale.decimalPoint() + fractionText;
    }
    // An amount that rounds to nothing is written without a sign.
    if (negative && scaled != 0)
        text.prepend(locale.negativeSign());
    return text;
}

Magnitude magnitudeOf(std::int64_t value)
{
    return value < 0 ? Magnitude(std::uint64_t(0) - std::uint64_t(value))
                     : Magnitude(std::uint64_t(value));
}

} // namespace

QString formatMoney(Money amount, const QString& pattern, const QLocale& locale)
{
    return formatUnits(amount.isNegative(), magnitudeOf(amount.units()), pattern, locale);
}

QString formatWhole(std::int64_t value, const QString& pattern, const QLocale& locale)
{
    return formatUnits(value < 0, magnitudeOf(value) * Money::Scale, pattern, locale);
}

QString cellText(const QString& stored)
{
    auto breaksTheRow = [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    };
    // Most texts have none: they are handed back without a copy.
    if (std::none_of(stored.cbegin(), stored.cend(), breaksTheRow))
        return stored;
    QString shown = stored;
    std::replace_if(shown.begin(), shown.end(), breaksTheRow, QLatin1Char(' '));
    return shown;
}
