/*
 * Checks the number rules for prices, costs and tax rates as plain functions, with text going in
 * and captions, stored values or an optional rate coming out. The tables hold the cases, and the
 * test function named like a table without its "_data" ending runs once for each row. The locale
 * is pinned before the first case because these tables are written with a decimal point and their
 * calls pass no locale. The German case passes its own locale instead, so the two don't disturb
 * each other.
 */
#include "grocery/support_grocery.h"
#include "groceryrules.h"
#include "testsupport.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

// An empty text becomes no rate instead of a rate of zero, so that the rows without a rate reach
// the rule as a missing value.
std::optional<Money> rateOf(const QString& plain)
{
    if (plain.isEmpty())
        return std::nullopt;
    return Money::fromPlainString(plain);
}

} // namespace

class TestGroceryRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void costLabels_data();
    void costLabels();
    void priceRule_data();
    void priceRule();
    void rateAnswers_data();
    void rateAnswers();
    void decimalComma();
};

void TestGroceryRules::costLabels_data()
{
    // The values of a row are streamed in the order of these columns, and their types must match.
    // A plain string literal fills a QString column because Qt Test converts it.
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("taxable");
    QTest::addColumn<QString>("rate"); // "" : no readable rate
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");

    QTest::newRow("not taxable") << "2.50"
                                 << "3" << false << "0.06"
                                 << "7.50"
                                 << "0.00"
                                 << "7.50";
    // 2.50 * 3 = 7.50 before tax, and 7.50 * 0.06 = 0.45 of tax, so the total is 7.95.
    QTest::newRow("taxable at 6%") << "2.50"
                                   << "3" << true << "0.06"
                                   << "7.50"
                                   << "0.45"
                                   << "7.95";
    // The tax is kept to four decimals in the total: 5.97 + 0.4925 = 6.4625.
    QTest::newRow("taxable at 8.25%") << "1.99"
                                      << "3" << true << "0.0825"
                                      << "5.97"
                                      << "0.49"
                                      << "6.46";
    // The grouping comma is accepted in the input, but the caption is written without one.
    QTest::newRow("grouped price") << "1,234.50"
                                   << "1" << false << "0.06"
                                   << "1234.50"
                                   << "0.00"
                                   << "1234.50";
    QTest::newRow("empty price") << ""
                                 << "2" << true << "0.06"
                                 << "0.00"
                                 << "0.00"
                                 << "0.00";
    // A point without digits reads as a price of 0 and not as an error; the price rule below
    // stores it as zero too.
    QTest::newRow("lone point") << "."
                                << "2" << false << "0.06"
                                << "0.00"
                                << "0.00"
                                << "0.00";
    // The negative price is raised to 0 before it counts, so the captions don't show -6.00 for two
    // of them.
    QTest::newRow("negative counts as 0") << "-3"
                                          << "2" << true << "0.06"
                                          << "0.00"
                                          << "0.00"
                                          << "0.00";
    // A missing quantity counts as none, even with a good price: 2.50 * 0 = 0.00.
    QTest::newRow("empty quantity") << "2.50"
                                    << "" << false << "0.06"
                                    << "0.00"
                                    << "0.00"
                                    << "0.00";
    // Without a rate the tax of a taxable item can't be worked out, and then all three captions
    // fall to zero, the cost before tax included, although 2.50 * 3 alone would give 7.50.
    QTest::newRow("taxable without a rate") << "2.50"
                                            << "3" << true << ""
                                            << "0.00"
                                            << "0.00"
                                            << "0.00";
    // The counterpart of the row above: the missing rate matters only when the item is taxable, so
    // the cost of 7.50 stands.
    QTest::newRow("no rate needed when not taxable") << "2.50"
                                                     << "3" << false << ""
                                                     << "7.50"
                                                     << "0.00"
                                                     << "7.50";
    QTest::newRow("price beyond the money range") << "99999999999999999999"
                                                  << "1" << false << "0.06"
                                                  << "0.00"
                                                  << "0.00"
                                                  << "0.00";
    // The price alone fits, but 9 times it is 8100000000000000, which doesn't. The overflow shows
    // as zeros and not as a wrapped number.
    QTest::newRow("product beyond the money range") << "900000000000000"
                                                    << "9" << false << "0.06"
                                                    << "0.00"
                                                    << "0.00"
                                                    << "0.00";
    // The tax is 0.25 * 0.1 = 0.025, a tie that becomes 0.03; rounding to the even digit would
    // give 0.02. The total comes from the unrounded sum: 0.275 becomes 0.28.
    QTest::newRow("half cent rounds away from zero") << "0.25"
                                                     << "1" << true << "0.1"
                                                     << "0.25"
                                                     << "0.03"
                                                     << "0.28";
}

void TestGroceryRules::costLabels()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(bool, taxable);
    QFETCH(QString, rate);
    QFETCH(QString, cost);
    QFETCH(QString, tax);
    QFETCH(QString, total);
    const CostCaptions shown = showItemCostCaptions(price, quantity, taxable, rateOf(rate));
    QCOMPARE(shown.preTax, cost);
    QCOMPARE(shown.salesTax, tax);
    QCOMPARE(shown.total, total);
}

// Whether a text needs a message and what gets stored for it are two separate answers, and the
// rows pair them in different ways: blanks need a message while an empty text doesn't, yet both
// store no value.
void TestGroceryRules::priceRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QVariant>("stored"); // null: no value; a QString: refused when stored

    QTest::newRow("letters") << "abc" << true << QVariant(QStringLiteral("abc"));
    QTest::newRow("lone point") << "." << false << QVariant::fromValue(Money());
    QTest::newRow("lone minus") << "-" << true << QVariant(QStringLiteral("-"));
    QTest::newRow("blanks only") << "   " << true << QVariant();
    QTest::newRow("empty") << "" << false << QVariant();
    QTest::newRow("grouped") << "1,234.50" << false << QVariant::fromValue(money("1234.5"));
    QTest::newRow("blanks around") << " 2.5 " << false << QVariant::fromValue(money("2.5"));
    QTest::newRow("point first") << ".5" << false << QVariant::fromValue(money("0.5"));
    // Text that can't become an amount is handed on unchanged as a string, so this number isn't
    // cut down to the largest amount that fits.
    QTest::newRow("beyond the money range")
        << "99999999999999999999" << true << QVariant(QStringLiteral("99999999999999999999"));
}

void TestGroceryRules::priceRule()
{
    QFETCH(QString, text);
    QFETCH(bool, message);
    QFETCH(QVariant, stored);
    QCOMPARE(priceNeedsMessage(text), message);
    const QVariant value = storedPrice(text);
    // Null is compared first, because a missing price and a price of zero are different results:
    // the empty text gives the one, the lone point the other.
    QCOMPARE(value.isNull(), stored.isNull());
    // The type of the expected value picks the comparison: amounts are compared as Money, so
    // "1,234.50" matches 1234.5, and a refused text is compared letter by letter.
    if (stored.metaType() == QMetaType::fromType<Money>())
        QCOMPARE(value.value<Money>(), stored.value<Money>());
    else if (!stored.isNull())
        QCOMPARE(value.toString(), stored.toString());
}

// An accepted rate lies from 0 up to, but not including, 1. The rows sit on both ends of that
// range.
void TestGroceryRules::rateAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored"); // "" : refused

    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("one") << "1"
                         << "";
    QTest::newRow("just below one") << "0.9999"
                                    << "0.9999";
    // The limit applies to the rate rounded to four decimals: 0.99995 becomes 1.0000 and is
    // refused, while 0.9999 stays as it is and passes.
    QTest::newRow("rounds up to one") << "0.99995"
                                      << "";
    QTest::newRow("negative") << "-0.05"
                              << "";
    QTest::newRow("letters") << "six"
                             << "";
    QTest::newRow("empty (and Cancel)") << ""
                                        << "";
    QTest::newRow("point first") << ".0725"
                                 << "0.0725";
    QTest::newRow("blanks around") << " 0.06 "
                                   << "0.06";
}

void TestGroceryRules::rateAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    const std::optional<Money> rate = acceptedRate(answer);
    // Whether there is a rate at all is settled before its value is read, so a refused answer
    // never reaches the comparison below.
    QCOMPARE(rate.has_value(), !stored.isEmpty());
    if (rate)
        QCOMPARE(rate->toPlainString(), stored);
}

// The number rules follow the locale: a decimal comma and a point that groups.
void TestGroceryRules::decimalComma()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(priceOfText(QStringLiteral("1.234,50"), german), money("1234.5"));
    QCOMPARE(priceOfText(QStringLiteral(","), german), Money());
    // Here the point is the grouping sign, so alone it is no number and needs a message, while the
    // lone comma above reads as zero.
    QVERIFY(priceNeedsMessage(QStringLiteral("."), german));
    QCOMPARE(acceptedRate(QStringLiteral(",0725"), german), std::optional(money("0.0725")));
    QCOMPARE(rateDefaultText(money("0.06"), german), QStringLiteral("0,06"));
    QCOMPARE(priceShownText(QVariant::fromValue(money("1234.5")), german),
             QStringLiteral("1234,5"));
    // The pattern keeps its comma and point in every locale; only the result takes the German
    // signs. It also brings back the grouping and the second decimal that the shown text 1234,5
    // lacks.
    QCOMPARE(rewrittenPrice(QStringLiteral("1234,5"), QStringLiteral("#,##0.00"), german),
             QStringLiteral("1.234,50"));
    const CostCaptions shown = showItemCostCaptions(QStringLiteral("2,50"), QStringLiteral("3"),
                                                    true, money("0.06"), german);
    // The extra parentheses keep the commas inside the braces from being taken as further
    // arguments of the macro.
    QCOMPARE(shown, (CostCaptions{QStringLiteral("7,50"), QStringLiteral("0,45"),
                                  QStringLiteral("7,95")}));
}

QTEST_GUILESS_MAIN(TestGroceryRules)
#include "tst_groceryrules.moc"
