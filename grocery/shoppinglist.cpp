/*
 * Turns master list items, handed over one at a time, into tab-separated grid rows or into
 * positioned lines for paper, adding up sub-totals, tax and a grand total on the way. Both
 * builders skip items whose print flag is off and open a new group when the category differs from
 * that of the last listed item, so the items have to arrive grouped by category. Call add() for
 * the items and then finish() once, because finish() adds the tax into the grand total. A failed
 * Status leaves the lines made so far in place but incomplete. sendPrintout() then plays finished
 * lines to a printer.
 */
#include "shoppinglist.h"

#include "core/dates.h"
#include "core/format.h"
#include "ui/lineprinter.h"

#include <QDateTime>

namespace {

const QString Tab = QStringLiteral("\t");
const QString SixTabs = QStringLiteral("\t\t\t\t\t\t");

Status beyondRange()
{
    return Status::failure(QStringLiteral("The sums of the shopping list go beyond the largest "
                                          "amount the program can hold."));
}

// Sums stay exact or fail: a list never shows a wrapped amount.
Status addTo(Money& total, Money amount)
{
    // The total is assigned only after the sum has been formed, so a failure leaves it as it was.
    const std::optional<Money> sum = total.plus(amount);
    if (!sum)
        return beyondRange();
    total = *sum;
    return Status::success();
}

Status costOf(const GroceryItem& item, Money& cost)
{
    const std::optional<Money> formed = listedCost(item);
    if (!formed)
        return Status::failure(
            QStringLiteral("The cost of \"%1\" goes beyond the largest amount the program can "
                           "hold.")
                .arg(item.item));
    cost = *formed;
    return Status::success();
}

// The item's cost, added to the list's total and to its category's.
Status countCost(const GroceryItem& item, Money& cost, Money& grandTotal, Money& subTotal)
{
    if (Status formed = costOf(item, cost); !formed)
        return formed;
    // The grand total is raised before the sub-total. If the second addition fails, the first one
    // stands, so the sums are no use after a failure.
    if (Status added = addTo(grandTotal, cost); !added)
        return added;
    return addTo(subTotal, cost);
}

// The plain decimal form ("0.0625", "0") in the locale's notation.
QString plainInLocale(Money value, const QLocale& locale)
{
    return value.toPlainString().replace(QLatin1Char('.'), locale.decimalPoint());
}

} // namespace

std::optional<Money> listedCost(const GroceryItem& item)
{
    // A missing value and an amount out of range are different answers: quantity 3 without a price
    // costs 0 and is listed, while a product that cannot be held gives no value and ends the list
    // with a failure.
    if (!item.quantity || !item.price)
        return Money();
    const std::optional<Money> quantity = Money::fromWhole(*item.quantity);
    if (!quantity)
        return std::nullopt;
    return quantity->times(*item.price);
}

// --- The list on screen

QStringList shoppingListHeadings()
{
    return {QStringLiteral("Category"), QStringLiteral("Qty"),   QStringLiteral("Size"),
            QStringLiteral("Item"),     QStringLiteral("Maker"), QStringLiteral("Unit $"),
            QStringLiteral("Cost $"),   QStringLiteral("Coupon")};
}

ShoppingListRows::ShoppingListRows(std::optional<Money> rate, QLocale locale)
    : m_rate(rate.value_or(Money())), m_locale(std::move(locale))
{
}

QString ShoppingListRows::amount(Money value) const
{
    return formatMoney(value, QStringLiteral("##0.00"), m_locale);
}

void ShoppingListRows::addSubTotal()
{
    // The label has no tab before it and stands in the first column. Six tabs then lead to the
    // seventh, "Cost $", so the sum stands under the item costs.
    m_rows << QStringLiteral("Sub Total =") + SixTabs + QStringLiteral("$ ") + amount(m_subTotal);
}

Status ShoppingListRows::add(const GroceryItem& item)
{
    if (!item.print)
        return Status::success();
    // Unlisted items have already returned, so a category with nothing on the list gets neither a
    // heading nor a sub-total.
    if (item.category != m_previousCategory) {
        if (!m_firstGroup) {
            addSubTotal();
            m_rows << QStringLiteral(" ");
            m_subTotal = Money();
        }
        m_firstGroup = false;
        m_previousCategory = item.category;
        m_rows << cellText(item.category);
    }
    Money cost;
    if (Status counted = countCost(item, cost, m_grandTotal, m_subTotal); !counted)
        return counted;
    if (item.taxable) {
        // Only the cost is gathered here; finish() multiplies the sum by the rate once. The
        // printout taxes item by item, so the two taxes can differ slightly through rounding.
        if (Status added = addTo(m_taxableTotal, cost); !added)
            return added;
    }
    const QString quantity =
        item.quantity ? formatWhole(*item.quantity, QStringLiteral("0"), m_locale) : QString();
    m_rows << QStringList{QString(),
                          quantity,
                          cellText(item.measure),
                          cellText(item.item),
                          cellText(item.maker),
                          amount(item.price.value_or(Money())),
                          amount(cost),
                          item.coupon ? QStringLiteral("Coupon") : QStringLiteral("  ")}
                  .join(Tab);
    return Status::success();
}

Status ShoppingListRows::finish()
{
    // This row is added even when no item was listed, showing a sub-total of zero, whereas the
    // printout leaves its sub-total out in that case.
    addSubTotal();
    m_rows << QStringLiteral("  ");
    const std::optional<Money> tax = m_taxableTotal.times(m_rate);
    if (!tax)
        return beyondRange();
    m_rows << QStringLiteral("Tax at ") + plainInLocale(m_rate, m_locale) + QStringLiteral(" =") +
                  SixTabs + QStringLiteral("$ ") + amount(*tax);
    if (Status added = addTo(m_grandTotal, *tax); !added)
        return added;
    m_rows << QStringLiteral("Grand Total =") + SixTabs + QStringLiteral("$ ") +
                  amount(m_grandTotal);
    return Status::success();
}

// --- The printout

QString printoutDateText(const QDateTime& moment, const QLocale& locale)
{
    return longDate(moment.date(), locale) + QStringLiteral(" at ") +
           longTime(moment.time(), locale);
}

ShoppingPrintout::ShoppingPrintout(std::optional<Money> rate, QString dateText, QLocale locale)
    : m_rate(rate.value_or(Money())), m_dateText(std::move(dateText)), m_locale(std::move(locale))
{
}

QString ShoppingPrintout::amount(Money value) const
{
    return formatMoney(value, QStringLiteral("#,##0.00"), m_locale);
}

void ShoppingPrintout::line(QList<PrintPiece> pieces)
{
    m_lines.append(PrintLine{std::move(pieces), m_newSheet});
    // The mark is used up by the line just added, so a new page is flagged on its heading and not
    // on the lines after it.
    m_newSheet = false;
}

void ShoppingPrintout::emptyLine()
{
    line({});
}

void ShoppingPrintout::pageHeading()
{
    // A number printed as a number: a blank before its digits.
    line({{1, QStringLiteral("Larderwick List For ") + m_dateText},
          {105, QStringLiteral("Page  ") + QString::number(m_pageNumber)}});
    emptyLine();
}

// Counts its own two lines. subTotalBlock() leaves counting to its caller, because finish() uses
// it too and counts nothing.
void ShoppingPrintout::categoryBlock(const QString& category)
{
    m_first = false;
    emptyLine();
    line({{2, cellText(category)}});
    m_previousCategory = category;
    m_lineCount += 2;
}

// Has to run before categoryBlock(), which replaces the category name printed here. It also clears
// the sub-total for the next group.
void ShoppingPrintout::subTotalBlock()
{
    emptyLine();
    line({{2, cellText(m_previousCategory) + QStringLiteral("  Sub-Total =")},
          {105, QStringLiteral("$")},
          {110, amount(m_subTotal)}});
    m_subTotal = Money();
}

Status ShoppingPrintout::add(const GroceryItem& item)
{
    if (!item.print)
        return Status::success();
    // A count of 0 means that no page has been begun. With a single category the heading and the
    // category block bring the count to 4, so 57 items bring it to 61 and the 58th begins page 2.
    if (m_lineCount == 0 || m_lineCount > 60) {
        ++m_pageNumber;
        // The first page sets no mark, so the printout does not begin by turning a sheet.
        if (m_lineCount > 60)
            m_newSheet = true;
        pageHeading();
        m_lineCount = 2;
        // The previous category ended with the full page, so its sub-total goes to the top of the
        // new one. If the category goes on instead, its name is repeated and the sub-total keeps
        // growing.
        if (!m_first && item.category != m_previousCategory) {
            subTotalBlock();
            m_lineCount += 2;
        }
        // Every page begins with the name of the category being printed.
        categoryBlock(item.category);
    } else if (item.category != m_previousCategory) {
        subTotalBlock();
        m_lineCount += 2;
        categoryBlock(item.category);
    }

    Money cost;
    if (Status counted = countCost(item, cost, m_grandTotal, m_subTotal); !counted)
        return counted;
    if (item.taxable) {
        const std::optional<Money> tax = cost.times(m_rate);
        if (!tax)
            return beyondRange();
        if (Status added = addTo(m_taxTotal, *tax); !added)
            return added;
    }
    auto orBlanks = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("  ") : cellText(text);
    };
    line({{4,
           item.quantity ? formatWhole(*item.quantity, QStringLiteral("0"), m_locale) : QString()},
          {10, orBlanks(item.measure)},
          {30, orBlanks(item.item)},
          {65, orBlanks(item.maker)},
          {100, amount(item.price.value_or(Money()))},
          {110, amount(cost)},
          {125, item.coupon ? QStringLiteral("Coupon") : QStringLiteral(" ")}});
    ++m_lineCount;
    return Status::success();
}

Status ShoppingPrintout::finish()
{
    // With nothing listed there is no category to close. No page heading is printed either, since
    // headings come from add(), and pages() stays 0.
    if (!m_first)
        subTotalBlock();
    emptyLine();
    line({{10, QStringLiteral("  Tax Total =")},
          {105, QStringLiteral("$")},
          {110, amount(m_taxTotal)}});
    if (Status added = addTo(m_grandTotal, m_taxTotal); !added)
        return added;
    emptyLine();
    line({{10, QStringLiteral("  Grand Total =")},
          {105, QStringLiteral("$")},
          {110, amount(m_grandTotal)}});
    return Status::success();
}

Status sendPrintout(LinePrinter& printer, const QList<PrintLine>& lines)
{
    printer.setFont(QStringLiteral("Arial"), 8, true);
    for (const PrintLine& printed : lines) {
        if (printed.newSheet) {
            if (Status turned = printer.newPage(); !turned)
                return turned;
        }
        if (printed.pieces.isEmpty()) {
            if (Status empty = printer.emptyLine(); !empty)
                return empty;
            // An empty line is complete after emptyLine(); going on to endLine() would end a
            // second one.
            continue;
        }
        for (const PrintPiece& piece : printed.pieces) {
            if (Status put = printer.printAt(piece.column, piece.text); !put)
                return put;
        }
        if (Status ended = printer.endLine(); !ended)
            return ended;
    }
    return printer.endDoc();
}
