/*
 * Turns the texts and stored values of price, quantity and sales tax into money and back, and
 * decides what a commit does. The functions keep no state between calls. showItemCostCaptions()
 * runs the whole cost chain: priceOfText() and quantityOfCaption() feed itemCost(), whose result
 * costCaptions() formats. A failure travels along that chain as an empty optional, so it ends as
 * zero captions rather than as an error.
 */
#include "groceryrules.h"

#include "core/format.h"
#include "core/numbertext.h"

namespace {

// The plain storage form ("0.0725") written with the locale's decimal point.
QString inLocale(const QString& plain, const QLocale& locale)
{
    // replace() works in place, so it is given a copy. With a decimal comma "0.0725" becomes
    // "0,0725".
    QString text = plain;
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

bool isLonePoint(const QString& text, const QLocale& locale)
{
    return text == locale.decimalPoint();
}

} // namespace

std::optional<Money> priceOfText(const QString& text, const QLocale& locale)
{
    if (text.isEmpty() || isLonePoint(text, locale))
        return Money();
    const Result<Money> price = parseMoney(text, locale);
    if (!price)
        return std::nullopt;
    return *price;
}

bool priceNeedsMessage(const QString& text, const QLocale& locale)
{
    // The same test as in priceOfText(), which keeps the two in step: the message is due exactly
    // when priceOfText() gives no value.
    if (text.isEmpty() || isLonePoint(text, locale))
        return false;
    // A number too large to hold can't be shown or stored as a price either: asking for a price
    // at once beats keeping a text that every later step would have to refuse.
    return !parseMoney(text, locale).ok();
}

QVariant storedPrice(const QString& text, const QLocale& locale)
{
    // Blank has to be tested first, because priceOfText() reads an empty text as 0 and a missing
    // price would be stored as an amount.
    if (isBlank(text))
        return QVariant();
    if (auto price = priceOfText(text, locale))
        return QVariant::fromValue(*price);
    return text;
}

QString priceShownText(const QVariant& price, const QLocale& locale)
{
    if (!price.isValid() || price.isNull() || !price.canConvert<Money>())
        return QString();
    return inLocale(price.value<Money>().toPlainString(), locale);
}

QString rewrittenPrice(const QString& text, const QString& pattern, const QLocale& locale)
{
    if (text.isEmpty())
        return text;
    const Result<Money> price = parseMoney(text, locale);
    if (!price)
        return text;
    return formatMoney(*price, pattern, locale);
}

Money quantityOfCaption(const QString& caption)
{
    // Read the way the label's caption was always read: its leading digits, blanks before them
    // skipped; a caption without any gives 0.
    const QString text = caption.trimmed();
    qsizetype digits = 0;
    // Fifteen digits always fit a 64-bit integer, so toLongLong() can't overflow; a longer run is
    // cut to its first fifteen. isDigit() also accepts the digits of other scripts, hence the
    // ASCII test. "12 Items" stops at the blank with digits at 2, while "-3" stops at once and
    // gives 0.
    while (digits < text.size() && digits < 15 && text.at(digits).isDigit() &&
           text.at(digits).unicode() < 128)
        ++digits;
    if (digits == 0)
        return Money();
    return Money::fromWhole(text.left(digits).toLongLong()).value_or(Money());
}

// Each product and sum can leave the money range, so each is checked before the next step uses it.
// A price of 2.50, a quantity of 3 and a rate of 0.06 give a cost of 7.50, a tax of 0.45 and a
// total of 7.95.
std::optional<ItemCost> itemCost(Money price, Money quantity, bool taxable,
                                 const std::optional<Money>& rate)
{
    const std::optional<Money> cost = price.times(quantity);
    if (!cost)
        return std::nullopt;
    Money tax;
    if (taxable) {
        if (!rate)
            return std::nullopt;
        const std::optional<Money> taxed = cost->times(*rate);
        if (!taxed)
            return std::nullopt;
        tax = *taxed;
    }
    const std::optional<Money> total = cost->plus(tax);
    if (!total)
        return std::nullopt;
    return ItemCost{*cost, tax, *total};
}

CostCaptions costCaptions(const std::optional<ItemCost>& cost, const QLocale& locale)
{
    const QString pattern = QStringLiteral("##0.00");
    if (!cost) {
        // Zero goes through the same pattern and locale as a real amount, so its decimal point
        // matches.
        const QString none = formatMoney(Money(), pattern, locale);
        return {none, none, none};
    }
    return {formatMoney(cost->cost, pattern, locale), formatMoney(cost->tax, pattern, locale),
            formatMoney(cost->total, pattern, locale)};
}

CostCaptions showItemCostCaptions(const QString& priceText, const QString& quantityCaption,
                                  bool taxable, const std::optional<Money>& rate,
                                  const QLocale& locale)
{
    std::optional<Money> price = priceOfText(priceText, locale);
    if (!price)
        return costCaptions(std::nullopt, locale);
    // priceOfText() lets negative numbers through, so they are caught here. Only the captions are
    // affected; the text and the stored price keep their sign.
    if (price->isNegative())
        price = Money();
    return costCaptions(itemCost(*price, quantityOfCaption(quantityCaption), taxable, rate),
                        locale);
}

std::optional<Money> rateOfField(const QVariant& salesTax)
{
    // A missing rate must stay distinct from a rate of 0: itemCost() fails for a taxable item
    // without a rate, but forms a cost with no tax at rate 0.
    if (!salesTax.isValid() || salesTax.isNull() || !salesTax.canConvert<Money>())
        return std::nullopt;
    return salesTax.value<Money>();
}

QString rateDefaultText(Money rate, const QLocale& locale)
{
    return inLocale(rate.toPlainString(), locale);
}

std::optional<Money> acceptedRate(const QString& answer, const QLocale& locale)
{
    const Result<Money> rate = parseMoney(answer, locale);
    if (!rate)
        return std::nullopt;
    // 0.06 passes; 6, typed as a percentage, is refused, as are 1 and -0.01.
    if (rate->isNegative() || *rate >= Money::one())
        return std::nullopt;
    return *rate;
}

// recordToReturnTo matters only for a pending new item that is blank; the other cases are settled
// before it is looked at.
CommitAction commitAction(bool itemBlank, bool newItemPending, bool recordToReturnTo)
{
    if (!newItemPending)
        return itemBlank ? CommitAction::DiscardEdits : CommitAction::StoreEdits;
    if (!itemBlank)
        return CommitAction::StoreNewItem;
    return recordToReturnTo ? CommitAction::DropNewItem : CommitAction::KeepNewItemPending;
}
