#include "format.h"

namespace {

__extension__ typedef unsigned __int128 Magnitude;

struct Pattern {
    int requiredWholeDigits = 0;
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
// fails to format.
QString formatUnits(bool negative, Magnitude units, const QString& patternText,
                    const QLocale& locale)
{
    const Pattern pattern = readPattern(patternText);
    const int decimals = int(pattern.decimals.size());

    // Round to the decimals shown, a half away from zero; then scale to exactly that many.
    Magnitude scaled = units;
    if (decimals < 4) {
        Magnitude step = 1;
        for (int i = decimals; i < 4; ++i)
            step *= 10;
        scaled = units / step + (units % step * 2 >= step ? 1 : 0);
    } else {
        for (int i = 4; i < decimals; ++i)
            scaled *= 10;
    }
    Magnitude divisor = 1;
    for (int i = 0; i < decimals; ++i)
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
        QString fractionText = decimals == 0
                                   ? QString()
                                   : digitsOf(fraction).rightJustified(decimals, QLatin1Char('0'));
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
