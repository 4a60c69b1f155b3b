/*
 * Checks exact decimal arithmetic on amounts held as a 64-bit count of ten-thousandths. Operations
 * that can leave that range return an optional, which is empty on overflow, so the tests cover
 * both the exact result and the missing one. Table functions build amounts from plain text or raw
 * units, and the test functions compare them as text through a helper that also has a form for no
 * amount. The rest covers conversion to and from plain text and behaviour inside a QVariant.
 */
#include "core/money.h"
#include "testsupport.h"

#include <QTest>
#include <QVariant>

#include <limits>

namespace {

// Takes the raw count, so units(625) is 0.0625. The edge cases need this to name amounts next to
// the limits.
Money units(std::int64_t value)
{
    return Money::fromUnits(value);
}

// Ends the whole program on text that is no amount, so a typing slip in a table cannot pass for a
// test result.
Money plain(const char* text)
{
    const auto amount = Money::fromPlainString(QString::fromLatin1(text));
    if (!amount)
        qFatal("bad amount in a test table: %s", text);
    return *amount;
}

// Compared as text so that a failure shows both amounts.
QString shown(std::optional<Money> amount)
{
    return amount ? amount->toPlainString() : QStringLiteral("(no amount)");
}

// As an amount this is 922337203685477.5807. The negative limit reaches one unit further, which is
// why the two ends need separate cases.
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

} // namespace

class TestMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    // Qt Test calls the function ending in _data first and then runs the test of the same name
    // once for each row it added.
    void sums_data()
    {
        QTest::addColumn<Money>("a");
        QTest::addColumn<Money>("b");
        QTest::addColumn<Money>("sum");
        QTest::newRow("tenths stay exact") << plain("0.1") << plain("0.2") << plain("0.3");
        QTest::newRow("coupon values") << plain("0.50") << plain("0.75") << plain("1.25");
        QTest::newRow("cost and tax") << plain("5.97") << plain("0.4925") << plain("6.4625");
        QTest::newRow("to zero") << plain("2.5") << plain("-2.5") << Money();
        QTest::newRow("largest") << units(Max - 1) << units(1) << units(Max);
        QTest::newRow("smallest") << units(Min + 1) << units(-1) << units(Min);
    }
    void sums()
    {
        QFETCH(Money, a);
        QFETCH(Money, b);
        QFETCH(Money, sum);
        QCOMPARE(shown(a.plus(b)), shown(sum));
        // Subtraction has to undo the addition, also at the limits: Max minus one unit gives Max -
        // 1 again without overflowing.
        QCOMPARE(shown(sum.minus(b)), shown(a));
    }

    void products_data()
    {
        QTest::addColumn<Money>("a");
        QTest::addColumn<Money>("b");
        QTest::addColumn<Money>("product");
        QTest::newRow("price times quantity") << plain("2.50") << plain("3") << plain("7.50");
        QTest::newRow("tax at 6%") << plain("7.50") << plain("0.06") << plain("0.45");
        // In units this is 59700 times 825, divided by 10000, which gives 4925.25 and rounds to
        // 4925.
        QTest::newRow("tax at 8.25% rounds") << plain("5.97") << plain("0.0825") << plain("0.4925");
        // 5 units times 1000 units over 10000 is exactly half a unit and becomes one. The next row
        // has 4 units, gives 0.4 and becomes zero.
        QTest::newRow("half goes up") << plain("0.0005") << plain("0.1") << plain("0.0001");
        QTest::newRow("below half goes down") << plain("0.0004") << plain("0.1") << Money();
        // Minus half a unit becomes minus one: halves go away from zero, not towards the larger
        // number.
        QTest::newRow("negative half goes down")
            << plain("-0.0005") << plain("0.1") << plain("-0.0001");
        QTest::newRow("negative times negative") << plain("-1.5") << plain("-2") << plain("3");
        QTest::newRow("large but in range")
            << units(Max / 10000) << plain("1") << units(Max / 10000);
    }
    void products()
    {
        QFETCH(Money, a);
        QFETCH(Money, b);
        QFETCH(Money, product);
        QCOMPARE(shown(a.times(b)), shown(product));
        QCOMPARE(shown(b.times(a)), shown(product));
    }

    void overflowNeverWraps()
    {
        // Negating Min, or taking it from zero, needs Max plus one unit and so has no result.
        // Rounding Max to a whole number fails too, because its .5807 would carry it up to
        // 922337203685478.
        const std::pair<const char*, std::optional<Money>> cases[] = {
            {"plus past the top", units(Max).plus(units(1))},
            {"plus past the bottom", units(Min).plus(units(-1))},
            {"minus past the bottom", units(Min).minus(units(1))},
            {"minus past the top", units(0).minus(units(Min))},
            {"times too large", units(Max).times(plain("2"))},
            {"times of two huge amounts", units(Max).times(units(Max))},
            {"times too small", units(Max).times(plain("-2"))},
            {"negated smallest", units(Min).negated()},
            {"whole too large", Money::fromWhole(Max / 10000 + 1)},
            {"rounding up past the top", units(Max).rounded(0)},
        };
        for (const auto& [name, result] : cases)
            QVERIFY2(!result.has_value(), name);
    }

    void rounding_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<Money>("rounded");
        // 0.125 is 12.5 hundredths, an exact half, and goes to 13. The negative row mirrors it.
        QTest::newRow("half up") << plain("0.125") << 2 << plain("0.13");
        QTest::newRow("half down when negative") << plain("-0.125") << 2 << plain("-0.13");
        QTest::newRow("below half") << plain("0.1249") << 2 << plain("0.12");
        QTest::newRow("to whole") << plain("2.5") << 0 << plain("3");
        QTest::newRow("four decimals is itself") << plain("0.0625") << 4 << plain("0.0625");
    }
    void rounding()
    {
        QFETCH(Money, amount);
        QFETCH(int, decimals);
        QFETCH(Money, rounded);
        QCOMPARE(shown(amount.rounded(decimals)), shown(rounded));
    }

    void plainText_data()
    {
        QTest::addColumn<std::int64_t>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("tax rate") << std::int64_t(600) << QStringLiteral("0.06");
        QTest::newRow("four decimals") << std::int64_t(625) << QStringLiteral("0.0625");
        QTest::newRow("zero") << std::int64_t(0) << QStringLiteral("0");
        QTest::newRow("trailing zeros dropped")
            << std::int64_t(12345000) << QStringLiteral("1234.5");
        QTest::newRow("negative") << std::int64_t(-25000) << QStringLiteral("-2.5");
        QTest::newRow("largest") << Max << QStringLiteral("922337203685477.5807");
        // The digits without the sign are one unit beyond Max, so reading them as a positive
        // amount and negating afterwards would overflow.
        QTest::newRow("smallest") << Min << QStringLiteral("-922337203685477.5808");
    }
    void plainText()
    {
        QFETCH(std::int64_t, units);
        QFETCH(QString, text);
        // The text is checked in both directions, so what toPlainString writes must be read back
        // by fromPlainString as the same amount.
        QCOMPARE(Money::fromUnits(units).toPlainString(), text);
        QCOMPARE(shown(Money::fromPlainString(text)), text);
    }

    void plainTextRefused_data()
    {
        QTest::addColumn<QString>("text");
        // Plain text is a strict form: no blanks, plus sign, grouping or exponent, and digits on
        // both sides of a point. A fifth decimal is refused, not rounded, and 922337203685477.5808
        // is one unit too large.
        for (const char* text : {"", "-", ".5", "5.", "1.23456", "+1", " 1", "1 ", "1,5", "1e3",
                                 "0x10", "--1", "922337203685477.5808", "99999999999999999999"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void plainTextRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!Money::fromPlainString(text).has_value());
    }

    void variant()
    {
        const QVariant a = QVariant::fromValue(plain("1.25"));
        const QVariant b = QVariant::fromValue(plain("1.25"));
        const QVariant c = QVariant::fromValue(plain("2"));
        QCOMPARE(qvariant_cast<Money>(a), plain("1.25"));
        QVERIFY(a == b);
        QVERIFY(a != c);
        // Being able to order two variants, not just tell them apart, depends on Money itself
        // having an order that QVariant can use.
        QCOMPARE(QVariant::compare(a, c), QPartialOrdering::Less);
        QVERIFY(a != QVariant());
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
