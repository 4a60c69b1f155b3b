/*
 * Checks how field values are converted to their kind, written in stored form and read back,
 * mostly at the ends of each range. toKind() takes values as a caller gives them, storedForm()
 * sends a value through storageValue() and fromStored() and compares the two ends, and
 * storedRefused() starts from stored text that lies outside the range. The helpers above the class
 * build amounts from raw units and turn results into text, so that a failed comparison can be
 * read. The clock is fixed for the whole run.
 */
#include "core/dates.h"
#include "core/fieldvalues.h"
#include "core/money.h"
#include "testsupport.h"

#include <QTest>

#include <limits>

namespace {

constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();

// Units are ten-thousandths, so money(50000) is the amount 5.
QVariant money(std::int64_t units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// Adds the type name to the text, so two values that read alike but have different types compare
// as different. A refusal gets a text of its own, which lets both outcomes go through one
// comparison.
QString shown(const std::optional<QVariant>& value)
{
    if (!value)
        return QStringLiteral("(refused)");
    return FieldValues::shownGiven(*value) + QLatin1Char(' ') + value->typeName();
}

// The class the driver reports for a value as it is bound: what a file hands back.
QString classOf(const QVariant& stored)
{
    // Null is tested first because a null QVariant can still carry a type and would otherwise be
    // classed by it. What is neither null nor a string counts as an integer.
    if (stored.isNull())
        return QStringLiteral("null");
    return stored.metaType() == QMetaType::fromType<QString>() ? QStringLiteral("text")
                                                               : QStringLiteral("integer");
}

} // namespace

class TestFieldValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pinTestLocale();
        // A date result that depends on today comes out the same on whatever day the tests run.
        // The clock is process-wide, so cleanupTestCase() sets it going again.
        Clock::setFixed(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    }
    void cleanupTestCase() { Clock::reset(); }

    // A value a caller gives is taken in the field's kind, or refused; never wrapped or taken in
    // a form the file can't hold.
    void toKind_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("taken"); // invalid for refused
        // A default-made QVariant is invalid, and toKind() below turns that into an empty
        // optional.
        const QVariant refused;
        auto row = [](const char* name, FieldKind kind, const QVariant& given,
                      const QVariant& taken) { QTest::newRow(name) << kind << given << taken; };
        row("whole, smallest text", FieldKind::Whole, QStringLiteral("-9223372036854775808"),
            QVariant(Min));
        row("whole, largest text", FieldKind::Whole, QStringLiteral("9223372036854775807"),
            QVariant(Max));
        // One more than the largest 64-bit integer, so it must be refused and not wrap to the
        // smallest.
        row("whole, past the largest", FieldKind::Whole, QStringLiteral("9223372036854775808"),
            refused);
        row("whole, unsigned past the range", FieldKind::Whole,
            QVariant::fromValue(std::numeric_limits<qulonglong>::max()), refused);
        row("money, unsigned past the range", FieldKind::Money,
            QVariant::fromValue(std::numeric_limits<qulonglong>::max()), refused);
        // This is 2 to the power 63. Cast to a signed integer it would become the smallest value,
        // so the range has to be checked on the unsigned value.
        row("money, unsigned just past the range", FieldKind::Money,
            QVariant::fromValue(qulonglong(Max) + 1), refused);
        row("money, unsigned", FieldKind::Money, QVariant::fromValue(qulonglong(5)), money(50000));
        // Times 10000 this is 9223372036854770000, which still fits below 9223372036854775807. The
        // next whole number would give 9223372036854780000 and is refused.
        row("money, largest whole", FieldKind::Money, QVariant(qint64(922337203685477)),
            money(9223372036854770000));
        row("money, past the largest whole", FieldKind::Money, QVariant(qint64(922337203685478)),
            refused);
        // Text can carry decimals, so it reaches the very end of the range, which a whole number
        // cannot.
        row("money, smallest text", FieldKind::Money, QStringLiteral("-922337203685477.5808"),
            money(Min));
        row("date, first day", FieldKind::Date, QVariant(QDate(1, 1, 1)), QVariant(QDate(1, 1, 1)));
        row("date, last day", FieldKind::Date, QVariant(QDate(9999, 12, 31)),
            QVariant(QDate(9999, 12, 31)));
        row("date, five-digit year", FieldKind::Date, QVariant(QDate(10000, 1, 1)), refused);
        row("date, negative year", FieldKind::Date, QVariant(QDate(-5, 3, 1)), refused);
        row("date, negative year typed", FieldKind::Date, QStringLiteral("3/1/-0005"), refused);
        // The year 2000 had a February 29 and 1900 did not, so this row also fails if 00 is put in
        // the wrong century.
        row("date, two-digit leap day", FieldKind::Date, QStringLiteral("2/29/00"),
            QVariant(QDate(2000, 2, 29)));
        row("truth, unsigned one", FieldKind::Truth, QVariant::fromValue(qulonglong(1)),
            QVariant(true));
        // Only 1 of the numbers tried here is taken as true; 2 is refused, not treated as true for
        // being other than zero.
        row("truth, two", FieldKind::Truth, QVariant(2), refused);
    }
    void toKind()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QVariant, given);
        QFETCH(QVariant, taken);
        const std::optional<QVariant> result = FieldValues::toKind(kind, given);
        const std::optional<QVariant> expected =
            taken.isValid() ? std::optional(taken) : std::nullopt;
        QCOMPARE(shown(result), shown(expected));
    }

    // Every value of a kind is written in a form that reads back as the same value, up to the
    // ends of each range; what the form can't hold is refused before it is written.
    void storedForm_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("storable");
        auto row = [](const char* name, FieldKind kind, const QVariant& value, bool storable) {
            QTest::newRow(name) << kind << value << storable;
        };
        row("empty text", FieldKind::Text, QStringLiteral(""), true);
        row("text", FieldKind::Text, QStringLiteral("O'Brien's \"best\""), true);
        row("smallest whole", FieldKind::Whole, QVariant(Min), true);
        row("largest whole", FieldKind::Whole, QVariant(Max), true);
        row("true", FieldKind::Truth, QVariant(true), true);
        row("false", FieldKind::Truth, QVariant(false), true);
        row("first day", FieldKind::Date, QVariant(QDate(1, 1, 1)), true);
        row("last day", FieldKind::Date, QVariant(QDate(9999, 12, 31)), true);
        row("five-digit year", FieldKind::Date, QVariant(QDate(10000, 1, 1)), false);
        row("negative year", FieldKind::Date, QVariant(QDate(-1, 12, 31)), false);
        row("smallest amount", FieldKind::Money, money(Min), true);
        row("largest amount", FieldKind::Money, money(Max), true);
        // One unit below zero, -0.0001, the amount nearest to zero on the negative side: the sign
        // and all four decimals must survive.
        row("a ten-thousandth", FieldKind::Money, money(-1), true);
    }
    void storedForm()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QVariant, value);
        QFETCH(bool, storable);
        bool ok = false;
        // A value without a stored form is reported through ok. For the refused rows the test ends
        // after that check, since there is nothing to read back.
        const QVariant stored = storageValue(kind, value, &ok);
        QCOMPARE(ok, storable);
        if (!storable)
            return;
        // fromStored() is told the storage class separately from the value, so classOf() supplies
        // what the driver would report.
        const QVariant back = FieldValues::fromStored(kind, stored, classOf(stored));
        QVERIFY2(FieldValues::sameValue(back, value),
                 qPrintable(FieldValues::shownGiven(value) + QStringLiteral(" came back as ") +
                            FieldValues::shownGiven(back)));
    }

    // These texts are well formed but lie just outside what a field holds, and reading one must
    // give an invalid QVariant, not a nearby value.
    void storedRefused_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("date of year zero") << FieldKind::Date << QStringLiteral("0000-01-01");
        QTest::newRow("date of five-digit year")
            << FieldKind::Date << QStringLiteral("10000-01-01");
        QTest::newRow("negative year") << FieldKind::Date << QStringLiteral("-0005-03-01");
        // One unit below the smallest amount, which ends in .5808. The whole number in the next
        // row is likewise one below the smallest.
        QTest::newRow("amount past the range")
            << FieldKind::Money << QStringLiteral("-922337203685477.5809");
        QTest::newRow("whole past the range")
            << FieldKind::Whole << QStringLiteral("-9223372036854775809");
    }
    void storedRefused()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QString, text);
        QVERIFY(!FieldValues::fromStored(kind, text, QStringLiteral("text")).isValid());
    }
};

// No widgets or windows are used, so a plain core application is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(TestFieldValues)
#include "tst_fieldvalues.moc"
