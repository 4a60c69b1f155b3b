// Number text as the user types it: isNumber, parseMoney and toWholeNumber agree with each
// other, and what they read shows and reads back the same.
#include "core/format.h"
#include "core/numbertext.h"
#include "fuzzinput.h"

#include <limits>

using fuzz::require;

namespace {

__extension__ typedef __int128 Wide;

bool sameAmount(const Result<Money>& a, const Result<Money>& b)
{
    return a.ok() == b.ok() && (!a.ok() || *a == *b) && a.error() == b.error();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [locale, text] = fuzz::read(data, size);
    const QString context = locale.name() + QStringLiteral(": [") + text + QLatin1Char(']');

    // Any amount and any whole number, picked by the text, shows and reads back as itself; the
    // ends of the range come up often.
    const std::uint64_t hash = fuzz::hashOf(text);
    const std::int64_t ends[] = {std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()};
    const std::int64_t picked = hash % 4 < 2 ? ends[hash % 4] : std::int64_t(hash);
    const QString pickedAmount =
        formatMoney(Money::fromUnits(picked), QStringLiteral("#,##0.0000"), locale);
    const Result<Money> pickedBack = parseMoney(pickedAmount, locale);
    require(pickedBack && *pickedBack == Money::fromUnits(picked), "any amount reads back",
            context + pickedAmount);
    const QString pickedWhole = formatWhole(picked, QStringLiteral("0"), locale);
    require(toWholeNumber(pickedWhole, locale) == std::optional(picked),
            "any whole number reads back", context + pickedWhole);

    const bool number = isNumber(text, locale);
    const Result<Money> amount = parseMoney(text, locale);
    const std::optional<std::int64_t> whole = toWholeNumber(text, locale);

    require(!(number && isBlank(text)), "a blank text is no number", context);
    require(
        sameAmount(amount, parseMoney(QStringLiteral(" \t") + text + QStringLiteral(" "), locale)),
        "blanks around the text change nothing", context);
    if (!number) {
        require(!amount && !whole, "a text that is no number has no value", context);
        require(amount.error().endsWith(QStringLiteral("not a number.")),
                "a text that is no number is reported as such", context + amount.error());
        return 0;
    }
    if (!amount)
        require(amount.error() == QStringLiteral("The number is too large."),
                "a number without an amount is too large", context + amount.error());

    if (amount) {
        for (const QString& pattern : {QStringLiteral("0.0000"), QStringLiteral("#,##0.0000")}) {
            const QString shown = formatMoney(*amount, pattern, locale);
            const Result<Money> back = parseMoney(shown, locale);
            require(back && *back == *amount, "an amount shown with four decimals reads back",
                    context + QStringLiteral(" shown as ") + shown);
        }
        require(Money::fromPlainString(amount->toPlainString()) == *amount,
                "the storage form reads back", context + amount->toPlainString());
        // Every amount lies far inside the whole numbers' range.
        require(whole.has_value(), "an amount has a nearest whole number", context);
        // Both are rounded from the same text: at most a half apart, plus the amount's own
        // rounding at the fifth decimal.
        const Wide apart = Wide(amount->units()) - Wide(*whole) * Money::Scale;
        require(apart >= -Money::Scale / 2 && apart <= Money::Scale / 2,
                "the amount and the whole number are at most a half apart", context);
    }
    if (whole) {
        const QString shown = formatWhole(*whole, QStringLiteral("#,##0"), locale);
        require(toWholeNumber(shown, locale) == whole, "a whole number shown reads back",
                context + QStringLiteral(" shown as ") + shown);
    }
    return 0;
}
