#include "core/format.h"
#include "testsupport.h"

#include <QTest>

#include <limits>

namespace {

Money amount(const char* text)
{
    const auto value = Money::fromPlainString(QString::fromLatin1(text));
    if (!value)
        qFatal("bad amount in a test table: %s", text);
    return *value;
}

} // namespace

class TestFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        row("##0.00", "0.4925", "0.49");
        row("##0.00", "6.4625", "6.46");
        row("##0.00", "0.125", "0.13");
        row("##0.00", "-0.125", "-0.13");
        row("##0.00", "-0.004", "0.00");
        row("##0.00", "-7.5", "-7.50");
        row("#0.00", "12.25", "12.25");
        row("#0.00", "0.5", "0.50");
        row("###0.00", "1234.5", "1234.50");
        row("#,##0.00", "1234.5", "1,234.50");
        row("#,##0.00", "1234567.891", "1,234,567.89");
        row("#,##0.00", "999.995", "1,000.00");
        row("#,##0.00", "12", "12.00");
        row("#,##0.00", "-1234.5", "-1,234.50");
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

    void germanLocale()
    {
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(formatMoney(amount("1234567.891"), QStringLiteral("#,##0.00"), german),
                 QStringLiteral("1.234.567,89"));
        QCOMPARE(formatMoney(amount("0.5"), QStringLiteral("##0.00"), german),
                 QStringLiteral("0,50"));
        QCOMPARE(formatMoney(amount("0"), QStringLiteral("###.##"), german), QStringLiteral(","));
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
