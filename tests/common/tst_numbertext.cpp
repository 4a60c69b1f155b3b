/*
 * Checks how typed text becomes an amount, a whole number or a refusal. Parsing follows a locale's
 * decimal and group separators, either passed in or taken from the default, which is why the tests
 * pin that default. Two kinds of failure are kept apart: text that is no number, and a number
 * outside the range. Amounts round halves away from zero at the fourth decimal, while whole
 * numbers round halves to the even neighbour, so the two sets of tables expect different results
 * for similar text.
 */
#include "core/numbertext.h"
#include "testsupport.h"

#include <QTest>

#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTestLocale(); }

    void parsing_data()
    {
        // An empty amount text means the text is no number.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale french(QLocale::French, QLocale::France);
        const QString none;
        // Every row names its locale, so these cases do not depend on the default one.
        auto row = [](const char* name, const QLocale& locale, const char* text,
                      const QString& amount) {
            QTest::newRow(name) << locale << QString::fromUtf8(text) << amount;
        };
        row("whole", us, "12", QStringLiteral("12"));
        row("grouped", us, "1,234.50", QStringLiteral("1234.5"));
        // Group separators need not stand three digits apart; they are dropped from the whole part
        // wherever they come between digits.
        row("grouped loosely", us, "12,34", QStringLiteral("1234"));
        row("surrounding blanks", us, "  12.5 ", QStringLiteral("12.5"));
        row("tab around", us, "\t7\t", QStringLiteral("7"));
        row("minus", us, "-3", QStringLiteral("-3"));
        row("plus", us, "+3", QStringLiteral("3"));
        row("leading point", us, ".0725", QStringLiteral("0.0725"));
        row("trailing point", us, "5.", QStringLiteral("5"));
        // 0.00005 is half of the smallest unit and goes up to a full one.
        row("fifth decimal half rounds up", us, "0.00005", QStringLiteral("0.0001"));
        // This is 1234.49 units, so it goes down. Rounding in two steps, first to 0.12345 and then
        // to four decimals, would wrongly give 0.1235.
        row("fifth decimal below half", us, "0.123449", QStringLiteral("0.1234"));
        row("negative rounds away from zero", us, "-0.00005", QStringLiteral("-0.0001"));
        row("leading zeros", us, "007", QStringLiteral("7"));
        row("largest amount", us, "922337203685477.5807", QStringLiteral("922337203685477.5807"));
        row("smallest amount", us, "-922337203685477.5808",
            QStringLiteral("-922337203685477.5808"));
        // The half goes away from zero to 5808, which only the negative side can hold. The same
        // digits without the minus are a case in tooLarge_data.
        row("rounded to the smallest", us, "-922337203685477.58075",
            QStringLiteral("-922337203685477.5808"));
        row("smallest grouped", german, "-922.337.203.685.477,5808",
            QStringLiteral("-922337203685477.5808"));
        row("empty", us, "", none);
        row("blanks only", us, "   ", none);
        row("lone point", us, ".", none);
        row("lone minus", us, "-", none);
        row("minus and point", us, "-.", none);
        row("letters", us, "abc", none);
        row("two points", us, "1.2.3", none);
        row("trailing letter", us, "12a", none);
        row("two signs", us, "--3", none);
        row("sign after blank inside", us, "- 3", none);
        row("trailing sign", us, "3-", none);
        row("leading group separator", us, ",5", none);
        // Grouping ends at the decimal point: a comma after it makes the text no number, although
        // the same comma is skipped before it.
        row("group separator in decimals", us, "1.2,5", none);
        row("blank inside", us, "1 2", none);
        row("exponent", us, "1e3", none);
        row("german grouped", german, "1.234,50", QStringLiteral("1234.5"));
        row("german decimal comma", german, "1,5", QStringLiteral("1.5"));
        // In German the point groups digits, so this is fifteen and not one and a half.
        row("german point groups", german, "1.5", QStringLiteral("15"));
        row("german two commas", german, "1,2,3", none);
        // French locale data groups with a no-break kind of space. A plain space as typed on a
        // keyboard must work in its place, though the US row with a blank inside is refused.
        row("french plain space groups", french, "1 234,5", QStringLiteral("1234.5"));
    }
    void parsing()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, amount);
        const Result<Money> parsed = parseMoney(text, locale);
        // isNumber and parseMoney must agree on every row here, since none of the amounts is out
        // of range.
        QCOMPARE(isNumber(text, locale), !amount.isEmpty());
        QCOMPARE(parsed.ok(), !amount.isEmpty());
        if (parsed)
            QCOMPARE(parsed->toPlainString(), amount);
        else
            QVERIFY2(parsed.error().contains(QStringLiteral("is not a number")),
                     qPrintable(parsed.error()));
    }

    void tooLarge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("just past the range") << QStringLiteral("922337203685477.5808");
        QTest::newRow("just below the range") << QStringLiteral("-922337203685477.5809");
        // Cutting off the fifth decimal would leave the smallest amount, which fits. Rounding away
        // from zero gives 5809, which does not.
        QTest::newRow("rounded below the range") << QStringLiteral("-922337203685477.58085");
        QTest::newRow("rounded past the range") << QStringLiteral("922337203685477.58075");
        // A minus, a one and 400 nines: far more digits than 64 bits hold, so a value that wrapped
        // while being added up could look valid.
        QTest::newRow("very long") << QStringLiteral("-1%1").arg(QString(400, QLatin1Char('9')));
    }
    void tooLarge()
    {
        QFETCH(QString, text);
        // Size is no concern of isNumber. The text counts as a number, and parseMoney alone
        // reports that it does not fit.
        QVERIFY(isNumber(text));
        const Result<Money> parsed = parseMoney(text);
        QVERIFY(!parsed.ok());
        QCOMPARE(parsed.error(), QStringLiteral("The number is too large."));
    }

    void defaultLocaleIsUsed()
    {
        // Both results are taken and the locale is put back before the first check. A failing
        // QVERIFY returns at once and would otherwise leave German in force for the tests that
        // follow.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const Result<Money> parsed = parseMoney(QStringLiteral("2,5"));
        const auto whole = toWholeNumber(QStringLiteral("2,5"));
        pinTestLocale();
        QVERIFY(parsed.ok());
        QCOMPARE(parsed->toPlainString(), QStringLiteral("2.5"));
        // The whole number 2.5 rounds to the even 2.
        QCOMPARE(whole, std::optional<std::int64_t>(2));
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        // The marker works because no row expects a real -999.
        QTest::addColumn<int>("expected"); // -999 for no value
        QTest::newRow("half to even zero") << QStringLiteral(".5") << 0;
        QTest::newRow("1.5 to 2") << QStringLiteral("1.5") << 2;
        QTest::newRow("2.5 to 2") << QStringLiteral("2.5") << 2;
        QTest::newRow("3.5 to 4") << QStringLiteral("3.5") << 4;
        // Decimals far to the right still count: cut to four decimals this would be an exact half
        // and go to 2.
        QTest::newRow("just past half") << QStringLiteral("2.500001") << 3;
        QTest::newRow("below half") << QStringLiteral("2.4999999") << 2;
        QTest::newRow("negative half to even") << QStringLiteral("-2.5") << -2;
        QTest::newRow("negative past half") << QStringLiteral("-2.6") << -3;
        QTest::newRow("leading zero") << QStringLiteral("07") << 7;
        QTest::newRow("grouped") << QStringLiteral("1,000") << 1000;
        QTest::newRow("blanks") << QStringLiteral(" 3 ") << 3;
        QTest::newRow("empty") << QString() << -999;
        QTest::newRow("letters") << QStringLiteral("three") << -999;
        QTest::newRow("too large") << QStringLiteral("9223372036854775808") << -999;
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const auto whole = toWholeNumber(text);
        if (expected == -999)
            QVERIFY(!whole.has_value());
        else
            QCOMPARE(whole, std::optional<std::int64_t>(expected));
    }

    // These values need 64 bits, more than the int column of wholeNumber_data can carry.
    void wholeNumberLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inRange");
        QTest::addColumn<qint64>("value");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("largest") << QStringLiteral("9223372036854775807") << true << max;
        // The half lies between an odd and an even number. The even one is 9223372036854775808,
        // one past the top, so there is no value.
        QTest::newRow("largest and a half")
            << QStringLiteral("9223372036854775807.5") << false << qint64(0);
        QTest::newRow("smallest") << QStringLiteral("-9223372036854775808") << true << min;
        // Here the even neighbour is the smallest value itself, so the half stays in range. With
        // .51 it is no longer a half, goes to 9223372036854775809 and is refused.
        QTest::newRow("smallest and a half to even")
            << QStringLiteral("-9223372036854775808.5") << true << min;
        QTest::newRow("rounded to the smallest")
            << QStringLiteral("-9223372036854775807.5") << true << min;
        QTest::newRow("past the smallest")
            << QStringLiteral("-9223372036854775809") << false << qint64(0);
        QTest::newRow("smallest and more than a half")
            << QStringLiteral("-9223372036854775808.51") << false << qint64(0);
    }
    void wholeNumberLimits()
    {
        QFETCH(QString, text);
        QFETCH(bool, inRange);
        QFETCH(qint64, value);
        const auto whole = toWholeNumber(text);
        if (inRange)
            QCOMPARE(whole, std::optional<std::int64_t>(value));
        else
            QVERIFY(!whole.has_value());
    }

    void blank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        // A text with no characters counts as blank, just like one made of spaces or tabs.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("spaces") << QStringLiteral("   ") << true;
        QTest::newRow("tab") << QStringLiteral("\t") << true;
        QTest::newRow("text between blanks") << QStringLiteral("  a ") << false;
        QTest::newRow("zero") << QStringLiteral("0") << false;
    }
    void blank()
    {
        QFETCH(QString, text);
        QFETCH(bool, blank);
        QCOMPARE(isBlank(text), blank);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
