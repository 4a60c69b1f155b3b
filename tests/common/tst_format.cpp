/*
 * Checks how amounts, whole numbers and stored texts are turned into display text, by fixed tables
 * and by reading the text back. The tables pin exact output for single patterns, while the round
 * trips run a shared list of sample integers through several locales and compare the parsed result
 * with the value that went in. Samples count as ten-thousandths when used for amounts and as plain
 * integers when used for whole numbers.
 */
#include "core/format.h"
#include "core/numbertext.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

namespace {

// Builds an amount from a table literal. A literal that doesn't parse ends the whole run through
// qFatal, so the dereference below is reached only with a value.
Money amount(const char* text)
{
    const auto value = Money::fromPlainString(QString::fromLatin1(text));
    if (!value)
        qFatal("bad amount in a test table: %s", text);
    return *value;
}

// Taken as units of an amount, these limits are -922337203685477.5808 and 922337203685477.5807.
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();

// The ends of the range and their neighbours, halves at every place, then a fixed series of
// random values over the whole range and over everyday sizes.
QList<std::int64_t> samples()
{
    QList<std::int64_t> values{Min, Min + 1, Max, Max - 1, 0, 1, -1};
    // Each pass adds a half and its neighbour nearer zero, in both signs. For place 10 that is 50
    // and 49 units, or 0.0050 and 0.0049, which round to 0.01 and 0.00 at two decimals.
    for (std::int64_t place = 1; place <= 10000; place *= 10)
        values << place * 5 << -place * 5 << place * 5 - 1 << -(place * 5 - 1);
    // The constant seed gives the same values on each run, so a failing sample can be reproduced.
    QRandomGenerator random(20261221);
    for (int i = 0; i < 500; ++i) {
        // The draw covers all 64 bits; one with the top bit set turns negative in the cast, so
        // both signs occur.
        values << std::int64_t(random.generate64());
        // As units this spans -10000.0000 to 9999.9999, because the upper bound is exclusive.
        values << random.bounded(-100000000, 100000000);
    }
    return values;
}

QList<QLocale> roundTripLocales()
{
    // Grouping by a point, by narrow no-break and by apostrophe-like separators, and signs and
    // separators outside ASCII.
    return {QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
            QLocale(QLocale::German, QLocale::Switzerland),
            QLocale(QLocale::Arabic, QLocale::Egypt)};
}

} // namespace

// Qt Test fills a table from the slot with the _data suffix, then runs the matching slot once per
// row. QFETCH finds columns by name and type, so both must agree with addColumn.
class TestFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. The money and whole tests pass no locale yet expect a
    // point for decimals and a comma for groups, so the default has to be settled first.
    void initTestCase() { pinTestLocale(); }

    void money_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QString>("text");
        auto row = [](const char* pattern, const char* value, const char* text) {
            QTest::addRow("%s of %s", pattern, value)
                << QString::fromLatin1(pattern) << amount(value) << QString::fromLatin1(text);
        };
        row("##0.00", "5", "5.00");
        row("##0.00", "0.5", "0.50");
        row("##0.00", "0", "0.00");
        row("##0.00", "1234.5", "1234.50");
        // The digit after the last one shown decides: 0.4925 has a 2 there and stays 0.49. An
        // exact half moves away from zero in both signs, so 0.125 gives 0.13 and -0.125 gives
        // -0.13.
        row("##0.00", "0.4925", "0.49");
        row("##0.00", "6.4625", "6.46");
        row("##0.00", "0.125", "0.13");
        row("##0.00", "-0.125", "-0.13");
        // The sign follows the rounded value, so an amount that rounds to zero shows no minus.
        row("##0.00", "-0.004", "0.00");
        row("##0.00", "-7.5", "-7.50");
        row("#0.00", "12.25", "12.25");
        row("#0.00", "0.5", "0.50");
        row("###0.00", "1234.5", "1234.50");
        row("#,##0.00", "1234.5", "1,234.50");
        row("#,##0.00", "1234567.891", "1,234,567.89");
        // Grouping has to come after rounding, since the carry from 999.995 creates the fourth
        // whole digit.
        row("#,##0.00", "999.995", "1,000.00");
        row("#,##0.00", "12", "12.00");
        row("#,##0.00", "-1234.5", "-1,234.50");
        // With only optional places the point still stays, so zero leaves a bare point and 0.999,
        // rounded to 1.00, shows as "1.".
        row("###.##", "0", ".");
        row("###.##", "0.5", ".5");
        row("###.##", "12.3", "12.3");
        row("###.##", "12", "12.");
        row("###.##", "1234.5", "1234.5");
        row("###.##", "0.999", "1.");
        row("0", "2.5", "3");
        row("0", "-2.5", "-3");
        row("0", "0.4", "0");
        row("0.0#", "1.5", "1.5");
        row("0.0#", "1", "1.0");
        row("0.000000", "0.0625", "0.062500");
        row("000", "7", "007");
        row("#,##0.00", "922337203685477.5807", "922,337,203,685,477.58");
        row("#,##0.00", "-922337203685477.5808", "-922,337,203,685,477.58");

        // Past the four decimals an amount holds: zeros, however long the pattern.
        auto longRow = [](const char* name, const QString& pattern, const char* value,
                          const QString& text) {
            QTest::newRow(name) << pattern << amount(value) << text;
        };
        const QString zeros24(24, QLatin1Char('0'));
        longRow("24 decimals", QStringLiteral("0.") + zeros24, "1.2345",
                QStringLiteral("1.2345") + QString(20, QLatin1Char('0')));
        longRow("128 decimals", QStringLiteral("0.") + QString(128, QLatin1Char('0')), "1.2345",
                QStringLiteral("1.2345") + QString(124, QLatin1Char('0')));
        longRow("200 optional decimals", QStringLiteral("0.") + QString(200, QLatin1Char('#')),
                "1.2345", QStringLiteral("1.2345"));
        // A required place makes the optional ones before it show too: 31 decimals appear, the 5
        // and 30 zeros.
        longRow("optional then required",
                QStringLiteral("0.") + QString(30, QLatin1Char('#')) + '0', "0.5",
                QStringLiteral("0.5") + QString(30, QLatin1Char('0')));
        longRow("largest, 40 decimals", QStringLiteral("#,##0.") + QString(40, QLatin1Char('0')),
                "922337203685477.5807",
                QStringLiteral("922,337,203,685,477.5807") + QString(36, QLatin1Char('0')));
        longRow("smallest, 40 decimals", QStringLiteral("0.") + QString(40, QLatin1Char('0')),
                "-922337203685477.5808",
                QStringLiteral("-922337203685477.5808") + QString(36, QLatin1Char('0')));
        // Thirty digits exceed what a 64-bit integer can hold, so the padding must be made as
        // text.
        longRow("many required whole digits", QString(30, QLatin1Char('0')), "7",
                QString(29, QLatin1Char('0')) + QLatin1Char('7'));
    }
    void money()
    {
        QFETCH(QString, pattern);
        QFETCH(Money, amount);
        QFETCH(QString, text);
        QCOMPARE(formatMoney(amount, pattern), text);
    }

    void whole_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("quantity") << QStringLiteral("0") << qint64(3) << QStringLiteral("3");
        QTest::newRow("zero keeps its digit")
            << QStringLiteral("0") << qint64(0) << QStringLiteral("0");
        QTest::newRow("tally") << QStringLiteral("####0") << qint64(7) << QStringLiteral("7");
        QTest::newRow("page") << QStringLiteral("###0") << qint64(12) << QStringLiteral("12");
        QTest::newRow("negative") << QStringLiteral("###0") << qint64(-12) << QStringLiteral("-12");
        QTest::newRow("beyond an amount's range")
            << QStringLiteral("0") << qint64(std::numeric_limits<qint64>::min())
            << QStringLiteral("-9223372036854775808");
    }
    void whole()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(formatWhole(value, pattern), text);
    }

    // What a pattern shows reads back as the amount rounded to the decimals shown, over the
    // whole range; where the rounding leaves the range, the text reads as too large.
    void moneyRoundTrip_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("decimals");
        // The number is how many decimals survive, not how many the pattern has: an amount holds
        // four, so six or 130 places still count as 4.
        const std::pair<QString, int> patterns[] = {
            {QStringLiteral("##0.00"), 2},
            {QStringLiteral("#,##0.00"), 2},
            {QStringLiteral("###.##"), 2},
            {QStringLiteral("0"), 0},
            {QStringLiteral("#,##0.0000"), 4},
            {QStringLiteral("0.000"), 3},
            {QStringLiteral("0.000000"), 4},
            {QStringLiteral("0.") + QString(130, QLatin1Char('#')), 4},
        };
        // Row names carry only the first 12 characters of a pattern; the full pattern travels in
        // the row data.
        for (const QLocale& locale : roundTripLocales())
            for (const auto& [pattern, decimals] : patterns)
                QTest::addRow("%s %s", qPrintable(locale.name()), qPrintable(pattern.left(12)))
                    << locale << pattern << decimals;
    }
    void moneyRoundTrip()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, pattern);
        QFETCH(int, decimals);
        for (std::int64_t units : samples()) {
            const Money value = Money::fromUnits(units);
            const QString text = formatMoney(value, pattern, locale);
            const std::optional<Money> expected = value.rounded(decimals);
            const Result<Money> parsed = parseMoney(text, locale);
            const QString context = value.toPlainString() + QStringLiteral(" as ") + text;
            // The largest amount at three decimals would be 922337203685477.581, above the limit,
            // so rounded gives nothing. The formatter must still write that number, and the parser
            // must refuse it with this message.
            if (!expected)
                QVERIFY2(parsed.error() == QStringLiteral("The number is too large."),
                         qPrintable(context));
            else if (!isNumber(text, locale)) // "###.##" of what rounds to 0 shows "."
                QVERIFY2(expected->isZero(), qPrintable(context));
            else
                QVERIFY2(parsed && *parsed == *expected, qPrintable(context));
        }
    }

    void wholeRoundTrip_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QLocale& locale : roundTripLocales())
            QTest::newRow(qPrintable(locale.name())) << locale;
    }
    void wholeRoundTrip()
    {
        QFETCH(QLocale, locale);
        // Nothing is rounded here, so each value must return exactly. Min is the delicate one: its
        // magnitude is one more than Max, so reading the digits as a positive number before
        // negating would overflow.
        for (std::int64_t value : samples()) {
            for (const QString& pattern : {QStringLiteral("0"), QStringLiteral("#,##0")}) {
                const QString text = formatWhole(value, pattern, locale);
                QVERIFY2(toWholeNumber(text, locale) == std::optional(value), qPrintable(text));
            }
        }
    }

    void germanLocale()
    {
        // Passed explicitly, so these results don't depend on the default locale. The separators
        // swap roles, and zero under all-optional places leaves a bare comma.
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(formatMoney(amount("1234567.891"), QStringLiteral("#,##0.00"), german),
                 QStringLiteral("1.234.567,89"));
        QCOMPARE(formatMoney(amount("0.5"), QStringLiteral("##0.00"), german),
                 QStringLiteral("0,50"));
        QCOMPARE(formatMoney(amount("0"), QStringLiteral("###.##"), german), QStringLiteral(","));
    }

    // A stored text as a list cell: whatever would break the row or move a cell shows as one
    // blank each; the rest of the text, other scripts and invisible joiners included, stays.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Olive Oil") << QStringLiteral("Olive Oil");
        QTest::newRow("tab") << QStringLiteral("Olive\tOil") << QStringLiteral("Olive Oil");
        QTest::newRow("line break") << QStringLiteral("Olive\nOil") << QStringLiteral("Olive Oil");
        QTest::newRow("CR LF") << QStringLiteral("Olive\r\nOil") << QStringLiteral("Olive  Oil");
        // The length 9 is needed because fromUtf16 would otherwise stop at the embedded null and
        // store just "Olive".
        QTest::newRow("NUL") << QString::fromUtf16(u"Olive\0Oil", 9) << QStringLiteral("Olive Oil");
        QTest::newRow("DEL and a C1 control")
            << QString::fromUtf16(u"a\u007Fb\u0085c") << QStringLiteral("a b c");
        QTest::newRow("line and paragraph separators")
            << QString::fromUtf16(u"a\u2028b\u2029c") << QStringLiteral("a b c");
        // The last character takes two UTF-16 units, so a replacement working unit by unit must
        // leave surrogates alone.
        QTest::newRow("joiners, marks and other scripts kept")
            << QString::fromUtf16(u"caf\u00E9 \u200D\u200E\u05E9\u05DC\u05D5\u05DD \U0001F600")
            << QString::fromUtf16(u"caf\u00E9 \u200D\u200E\u05E9\u05DC\u05D5\u05DD \U0001F600");
        QTest::newRow("empty") << QString() << QString();
    }
    void cellTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(cellText(stored), shown);
    }
};

// Supplies a main without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
