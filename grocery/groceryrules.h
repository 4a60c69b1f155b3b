#pragma once

#include "core/money.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// The rules of the master-list window that need no widget: the price box, the cost labels, the
// sales tax rate and what a commit does with the shown item.

// --- The quantity

// The quantities the nine quantity options offer.
inline constexpr int MinQuantity = 1;
inline constexpr int MaxQuantity = 9;
constexpr bool isOptionQuantity(std::int64_t n)
{
    return n >= MinQuantity && n <= MaxQuantity;
}

// --- The price box

// The price box's text as money: the empty text and a lone decimal point read as 0. No value for
// a text that is no number or a number beyond the money range.
std::optional<Money> priceOfText(const QString& text, const QLocale& locale = QLocale());

// The price rule's check: a text that cannot stand as a price (no number, or a number too large
// to hold as money) asks for the "Please supply a numeric price ..." message; the empty text and
// a lone decimal point may stand while a price is being typed.
bool priceNeedsMessage(const QString& text, const QLocale& locale = QLocale());

// What the price box stores in Price: blank is no value, a lone decimal point is 0, a number its
// amount. A text that can't be held is handed on as it is, so that storing it fails with a message
// instead of storing something else.
QVariant storedPrice(const QString& text, const QLocale& locale = QLocale());

// How a stored price first shows in the bound price box: its plain decimal form in the locale's
// notation ("2.5", "1234.5"), the empty text for no value.
QString priceShownText(const QVariant& price, const QLocale& locale = QLocale());

// The rewritten price box ("#0.00" at start-up, "#,##0.00" after showing an item): an empty text
// stays empty and a text that is no amount is left as it is.
QString rewrittenPrice(const QString& text, const QString& pattern,
                       const QLocale& locale = QLocale());

// --- The cost labels

// The quantity label's caption read as its leading number ("3", "3 Items" give 3); an empty caption
// or one without a leading number reads as 0.
Money quantityOfCaption(const QString& caption);

struct ItemCost {
    Money cost; // price x quantity
    Money tax;  // cost x rate, rounded to four decimals; 0 for an item that is not taxable
    Money total;
};

// No value when the cost cannot be formed: a taxable item without a readable rate, or a product
// beyond the money range. The rate is only looked at for a taxable item.
std::optional<ItemCost> itemCost(Money price, Money quantity, bool taxable,
                                 const std::optional<Money>& rate);

struct CostCaptions {
    QString preTax;
    QString salesTax;
    QString total;
    friend bool operator==(const CostCaptions&, const CostCaptions&) = default;
};

// The three captions in "##0.00"; "0.00" three times when the cost could not be formed.
CostCaptions costCaptions(const std::optional<ItemCost>& cost, const QLocale& locale = QLocale());

// The whole cost rule from the texts on the window: an unreadable price (or one beyond the money
// range) fails like a missing rate, and a negative price counts as 0.
CostCaptions showItemCostCaptions(const QString& priceText, const QString& quantityCaption,
                                  bool taxable, const std::optional<Money>& rate,
                                  const QLocale& locale = QLocale());

// The rate held in SalesTax: no value when the field is empty or could not be read.
std::optional<Money> rateOfField(const QVariant& salesTax);

// --- The sales tax rate

// The rate as the input box offers it: a plain decimal with a leading zero and no trailing zeros,
// in the locale's notation (0.06, 0.0725, 0).
QString rateDefaultText(Money rate, const QLocale& locale = QLocale());

// The rate an answer gives, when it is one the program takes: a number from 0 up to, but not
// including, 1. No value for no number, an empty answer (Cancel among them) and a number out of
// that range.
std::optional<Money> acceptedRate(const QString& answer, const QLocale& locale = QLocale());

// --- The commit

// What a commit does with the shown item, by whether its item box is blank, whether it is a new
// item still pending, and whether there is a stored record to return to.
enum class CommitAction {
    StoreEdits,        // a stored item: its edits are written
    DiscardEdits,      // a stored item with a blank item: every edit is discarded, with the message
    StoreNewItem,      // a new item is written
    DropNewItem,       // a new item with a blank item: dropped, with the message
    KeepNewItemPending // a new blank item with no record to go back to: kept, so it can be typed
};
CommitAction commitAction(bool itemBlank, bool newItemPending, bool recordToReturnTo);
