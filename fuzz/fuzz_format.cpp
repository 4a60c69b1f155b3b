// Format patterns: any pattern over any amount gives, in every locale, a text that reads back as
// the amount rounded to the decimals the pattern shows, with the decimals it asks for.
//
// Input: a locale letter, then the amount on the first line (its units, ten-thousandths, as a
// whole number; any other line stands for some amount), then the pattern.
#include "core/format.h"
#include "core/numbertext.h"
#include "fuzzinput.h"

#include <algorithm>

using fuzz::require;

namespace {

struct Shape {
    bool hasPoint = false;
    qsizetype decimals = 0;     // '0' and '#' after the point
    qsizetype lastRequired = 0; // decimals up to and including the last '0' after the point
    qsizetype requiredWhole = 0;
};

// Read independently of format.cpp, from the rules as they are documented.
Shape shapeOf(const QString& pattern)
{
    Shape shape;
    for (QChar c : pattern) {
        if (c == QLatin1Char('.')) {
            shape.hasPoint = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!shape.hasPoint) {
                shape.requiredWhole += c == QLatin1Char('0');
            } else {
                ++shape.decimals;
                if (c == QLatin1Char('0'))
                    shape.lastRequired = shape.decimals;
            }
        }
    }
    return shape;
}

qsizetype asciiDigits(QStringView text)
{
    return std::count_if(text.begin(), text.end(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void checkShape(const QString& shown, const Shape& shape, const QLocale& locale,
                const QString& context)
{
    const qsizetype point = shape.hasPoint ? shown.lastIndexOf(locale.decimalPoint()) : -1;
    require(shape.hasPoint == (point >= 0), "a point shows exactly when the pattern has one",
            context);
    const QStringView wholePart = point >= 0 ? QStringView(shown).left(point) : shown;
    require(asciiDigits(wholePart) >= shape.requiredWhole, "every required whole digit shows",
            context);
    if (point >= 0) {
        const qsizetype decimals = shown.size() - point - locale.decimalPoint().size();
        require(decimals >= shape.lastRequired && decimals <= shape.decimals,
                "the decimals shown are those the pattern asks for", context);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [locale, input] = fuzz::read(data, size);
    const auto [amountLine, pattern] = fuzz::firstLine(input);
    const std::int64_t units = fuzz::numberOf(amountLine);
    const Money amount = Money::fromUnits(units);
    const Shape shape = shapeOf(pattern);
    const QString context = locale.name() + QStringLiteral(": ") + amount.toPlainString() +
                            QStringLiteral(" with [") + pattern + QLatin1Char(']');

    const QString shown = formatMoney(amount, pattern, locale);
    const QString shownContext = context + QStringLiteral(" shown as [") + shown + QLatin1Char(']');
    // Digits, separators and a sign: bounded by the pattern, whatever the amount.
    require(shown.size() <= 64 + 4 * pattern.size(), "the text stays in proportion", shownContext);
    checkShape(shown, shape, locale, shownContext);
    const std::optional<Money> expected =
        amount.rounded(int(std::min<qsizetype>(shape.decimals, 4)));
    const Result<Money> back = parseMoney(shown, locale);
    if (!expected)
        require(back.error() == QStringLiteral("The number is too large."),
                "rounded past the range reads as too large", shownContext);
    else if (!isNumber(shown, locale))
        require(expected->isZero(), "only nothing shows as no number", shownContext);
    else
        require(back && *back == *expected, "the text reads back as the amount rounded",
                shownContext);

    const QString wholeShown = formatWhole(units, pattern, locale);
    const QString wholeContext = context + QStringLiteral(" as the whole number ") +
                                 QString::number(units) + QStringLiteral(" shown as [") +
                                 wholeShown + QLatin1Char(']');
    checkShape(wholeShown, shape, locale, wholeContext);
    if (isNumber(wholeShown, locale))
        require(toWholeNumber(wholeShown, locale) == std::optional(units),
                "a whole number reads back", wholeContext);
    else
        require(units == 0, "only zero shows as no number", wholeContext);
    return 0;
}
