/*
 * Exercises the coupon rules without a window or a database: the expiry banner, the day limit, the
 * date captions, the check and normal form of an entry, and the yearly tally. Most tests come in
 * pairs, where a _data function fills a table and the test of the same name runs once per row. The
 * rules are given the current day as an argument, so the results do not hang on the real clock. An
 * entry is checked first, and only one that passes goes on to normalForm.
 */
#include "couponrules.h"

#include "core/dates.h"
#include "testsupport.h"

#include <QtTest>

namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

} // namespace

class TestCouponRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Texts such as 1.50 depend on the locale, so it is fixed before the first row runs.
    void initTestCase() { pinTestLocale(); }

    void expiry_data();
    void expiry();
    void expiryWithoutDate();

    void dayLimit_data();
    void dayLimit();
    void dateCaptions();

    void entry_data();
    void entry();
    void normalFormUnderDecimalComma();

    void tally_data();
    void tally();
    void tallyRefusesToWrap();
};

// The rows pin the order in which the banner is decided. A coupon that never expires has none,
// whatever its date. A date before today is expired. A date up to the coming Saturday gets the
// week banner, even if it also lies in this month. A later date in the same month of the same year
// gets the month banner, and the rest get none. The end of the year is a case of its own, shown by
// the December rows.
void TestCouponRules::expiry_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expDate");
    QTest::addColumn<bool>("noExpire");
    QTest::addColumn<QString>("banner");

    const QString none = noBanner();
    const QString week = bannerExpiresWeek();
    const QString month = bannerExpiresMonth();
    const QString expired = bannerExpired();

    // Wednesday 12 March 2025; the coming Saturday is the 15th.
    const QDate wed = d(2025, 3, 12);
    QTest::newRow("wed: today") << wed << wed << false << week;
    // 11 March shares both week and month with today, yet being past comes first.
    QTest::newRow("wed: yesterday, same week and month")
        << wed << d(2025, 3, 11) << false << expired;
    QTest::newRow("wed: coming Saturday") << wed << d(2025, 3, 15) << false << week;
    // One day beyond Saturday the 15th the week banner ends, and the month banner takes over
    // because the 16th is still in March.
    QTest::newRow("wed: the Sunday after, same month") << wed << d(2025, 3, 16) << false << month;
    QTest::newRow("wed: end of this month") << wed << d(2025, 3, 31) << false << month;
    QTest::newRow("wed: another month") << wed << d(2025, 4, 20) << false << none;
    // The month number is 3 on both sides, so this row fails if the year is left out of the
    // comparison.
    QTest::newRow("wed: this month next year") << wed << d(2026, 3, 20) << false << none;
    QTest::newRow("wed: last year") << wed << d(2024, 12, 20) << false << expired;
    QTest::newRow("wed: never expires, date past") << wed << d(2025, 3, 1) << true << none;
    QTest::newRow("wed: never expires, date today") << wed << wed << true << none;
    // Wednesday 30 April 2025: the week ends on Saturday 3 May.
    const QDate wedEnd = d(2025, 4, 30);
    // 3 May is in another month but inside the week, so the week banner must not depend on the
    // month. 4 May, in the next row, is outside both.
    QTest::newRow("wed at month end: Saturday in next month")
        << wedEnd << d(2025, 5, 3) << false << week;
    QTest::newRow("wed at month end: the Sunday in next month")
        << wedEnd << d(2025, 5, 4) << false << none;

    // Saturday 15 March 2025: the week ends today.
    const QDate sat = d(2025, 3, 15);
    // On a Saturday the week has only today left, and tomorrow already counts as the month.
    QTest::newRow("sat: today") << sat << sat << false << week;
    QTest::newRow("sat: tomorrow in this month") << sat << d(2025, 3, 16) << false << month;
    QTest::newRow("sat: yesterday") << sat << d(2025, 3, 14) << false << expired;
    // Saturday 31 May 2025: tomorrow is in June.
    QTest::newRow("sat at month end: tomorrow") << d(2025, 5, 31) << d(2025, 6, 1) << false << none;

    // Sunday 31 August 2025: the week runs to Saturday 6 September.
    const QDate sun = d(2025, 8, 31);
    // On a Sunday the week is at its longest, seven days counting today: 31 August to 6 September.
    // 7 September falls outside it and outside the month.
    QTest::newRow("sun: today") << sun << sun << false << week;
    QTest::newRow("sun: first of next month") << sun << d(2025, 9, 1) << false << week;
    QTest::newRow("sun: coming Saturday in next month") << sun << d(2025, 9, 6) << false << week;
    QTest::newRow("sun: the Sunday after") << sun << d(2025, 9, 7) << false << none;

    // Monday 29 December 2025: the week runs to Saturday 3 January 2026.
    const QDate dec = d(2025, 12, 29);
    QTest::newRow("december: the 31st") << dec << d(2025, 12, 31) << false << week;
    // 1 and 3 January come no later than the coming Saturday, yet no banner is expected: the week
    // banner stops at the end of the year.
    QTest::newRow("december: 1 January") << dec << d(2026, 1, 1) << false << none;
    QTest::newRow("december: the coming Saturday in January")
        << dec << d(2026, 1, 3) << false << none;
    QTest::newRow("december: the 28th") << dec << d(2025, 12, 28) << false << expired;
    // Month 12 is greater than month 1, so only a comparison of whole dates finds this one
    // expired.
    QTest::newRow("january: last December") << d(2026, 1, 2) << d(2025, 12, 20) << false << expired;
}

void TestCouponRules::expiry()
{
    QFETCH(QDate, today);
    QFETCH(QDate, expDate);
    QFETCH(bool, noExpire);
    QFETCH(QString, banner);

    const ExpiryStatus status = expiryStatus(expDate, noExpire, today);
    QCOMPARE(status.banner, banner);
    // The date field is optional and must be known to hold a value before it is dereferenced
    // below.
    QVERIFY(status.dateField.has_value());
    QCOMPARE(*status.dateField,
             noExpire ? QStringLiteral("No EXPIRATION Date") : longDate(expDate));
}

void TestCouponRules::expiryWithoutDate()
{
    // An empty date label leaves the date field as it is and shows no banner.
    const ExpiryStatus status = expiryStatus(std::nullopt, false, d(2025, 3, 12));
    QCOMPARE(status.banner, QStringLiteral(" "));
    QVERIFY(!status.dateField.has_value());
    // The never-expires flag fills the date field even when there is no date.
    QCOMPARE(*expiryStatus(std::nullopt, true, d(2025, 3, 12)).dateField,
             QStringLiteral("No EXPIRATION Date"));
}

// Months and days are indexes from zero, as the options count them. Month 1 with day 30 means 31
// February; in 2025 that month has 28 days, so the index is limited to 27. A day that exists in
// the month comes back unchanged, as 30 April does with index 29.
void TestCouponRules::dayLimit_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("limited");

    QTest::newRow("31 Feb, no leap year") << "2025" << 1 << 30 << 27;
    QTest::newRow("29 Feb, no leap year") << "2025" << 1 << 28 << 27;
    QTest::newRow("28 Feb, no leap year") << "2025" << 1 << 27 << 27;
    QTest::newRow("31 Feb, leap year") << "2024" << 1 << 30 << 28;
    QTest::newRow("29 Feb, leap year") << "2024" << 1 << 28 << 28;
    // 1900 is divisible by 100 but not by 400 and so has no 29 February; 2000 is divisible by 400
    // and has one.
    QTest::newRow("29 Feb 1900, no leap year") << "1900" << 1 << 28 << 27;
    QTest::newRow("29 Feb 2000, leap year") << "2000" << 1 << 28 << 28;
    QTest::newRow("31 Apr") << "2025" << 3 << 30 << 29;
    QTest::newRow("30 Apr") << "2025" << 3 << 29 << 29;
    QTest::newRow("31 Jun") << "2025" << 5 << 30 << 29;
    QTest::newRow("31 Sep") << "2025" << 8 << 30 << 29;
    QTest::newRow("31 Nov") << "2025" << 10 << 30 << 29;
    QTest::newRow("31 Mar") << "2025" << 2 << 30 << 30;
    QTest::newRow("31 Dec") << "2025" << 11 << 30 << 30;
    QTest::newRow("1 Jan") << "2025" << 0 << 0 << 0;
}

void TestCouponRules::dayLimit()
{
    QFETCH(QString, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, limited);
    QCOMPARE(limitedDayIndex(year, month, day), limited);
    // What the options can select is always a real date.
    QVERIFY(QDate(year.toInt(), month + 1, limited + 1).isValid());
}

void TestCouponRules::dateCaptions()
{
    QCOMPARE(monthCaption(0), QStringLiteral("Jan"));
    QCOMPARE(monthCaption(11), QStringLiteral("Dec"));
    QCOMPARE(dayCaption(0), QStringLiteral("01"));
    QCOMPARE(dayCaption(30), QStringLiteral("31"));
    // The composed text has a blank between month and day but none after the comma.
    QCOMPARE(composedDateText(QStringLiteral("Feb"), QStringLiteral("05"), QStringLiteral("2025")),
             QStringLiteral("Feb 05,2025"));
    QVERIFY(isLeapYear(2024) && isLeapYear(2000) && !isLeapYear(1900) && !isLeapYear(2025));
}

// One table serves entries that fail and entries that pass. A filled message marks a failure and
// is compared together with the focus; an empty one sends the row on to the normal form, where the
// last four columns count.
void TestCouponRules::entry_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("dayOffset");   // of the expiration date from today
    QTest::addColumn<QString>("message"); // empty: the entry passes
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("quantityText");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<qint64>("storedQuantity");
    QTest::addColumn<QString>("storedValue");

    const QString item = QStringLiteral("Item must be specified...");
    const QString maker = QStringLiteral("Maker must be specified...");
    const QString size = QStringLiteral("Size must be specified...");
    const QString quantity = QStringLiteral("Quantity must be specified as a number...");
    const QString value = QStringLiteral("Value must be specified as a number...");
    const QString expired = QStringLiteral("Date Specified has expired...");
    // The boxes are kept as int because the focus column is one, and entry() casts the reported
    // focus the same way.
    const int Item = int(EntryBox::Item), Maker = int(EntryBox::Maker), Size = int(EntryBox::Size),
              Qty = int(EntryBox::Quantity), Val = int(EntryBox::Value);

    // The last four columns are fillers: entry() returns before it fetches them.
    auto failing = [](const char* name, QString i, QString m, QString s, QString q, QString v,
                      int offset, QString message, int focus) {
        QTest::newRow(name) << i << m << s << q << v << offset << message << focus << QString()
                            << QString() << qint64(0) << QString();
    };
    // Maker and size are fixed, since these rows are about the item, the numbers and the date.
    auto passing = [](const char* name, QString i, QString q, QString v, int offset, QString qText,
                      QString vText, qint64 storedQ, QString storedV) {
        QTest::newRow(name) << i << "Dairy"
                            << "1 gal" << q << v << offset << QString() << 0 << qText << vText
                            << storedQ << storedV;
    };

    // A text of nothing but blanks counts as empty.
    failing("item of three blanks", "   ", "Dairy", "1 gal", "1", "1", 0, item, Item);
    failing("item and maker empty: the item first", "", "", "1 gal", "1", "1", 0, item, Item);
    // Every box is empty and the date is five days past, yet just one problem is reported, the
    // item.
    failing("everything empty: the item only", "", "", "", "", "", -5, item, Item);
    failing("maker empty", "Milk", "", "1 gal", "1", "1", 0, maker, Maker);
    failing("size of blanks", "Milk", "Dairy", "  ", "1", "1", 0, size, Size);
    failing("quantity ab", "Milk", "Dairy", "1 gal", "ab", "1", 0, quantity, Qty);
    // An empty quantity gets the same message as one that is no number.
    failing("quantity empty", "Milk", "Dairy", "1 gal", "", "1", 0, quantity, Qty);
    failing("quantity a blank", "Milk", "Dairy", "1 gal", " ", "1", 0, quantity, Qty);
    failing("value x", "Milk", "Dairy", "1 gal", "1", "x", 0, value, Val);
    failing("value empty", "Milk", "Dairy", "1 gal", "1", "", 0, value, Val);
    failing("value with two points", "Milk", "Dairy", "1 gal", "1", "1.2.3", 0, value, Val);
    // A past date sends the focus to the item box.
    failing("date yesterday: focus in the item box", "Milk", "Dairy", "1 gal", "1", "1", -1,
            expired, Item);

    // Today is still a valid date. The value has two forms: 1.50 with two decimals for the box,
    // and 1.5 without trailing zeros as the plain string.
    passing("date today", "Milk", "2", "1.5", 0, "2", "1.50", 2, "1.5");
    passing("item with blanks around it", " Milk ", "1", "1", 3, "1", "1.00", 1, "1");
    passing("quantity 07", "Milk", "07", "1", 0, "7", "1.00", 7, "1");
    passing("quantity with blanks", "Milk", " 3 ", "1", 0, "3", "1.00", 3, "1");
    // Zero passes, and so does -1 in the next row: the check asks for a number and sets no lower
    // limit at zero.
    passing("quantity 0", "Milk", "0", "1", 0, "0", "1.00", 0, "1");
    passing("quantity -1", "Milk", "-1", "1", 0, "-1", "1.00", -1, "1");
    // A half goes to the even neighbour: .5 becomes 0 and 1.5 becomes 2. Rounding halves up would
    // give 1 here.
    passing("quantity .5 to the even 0", "Milk", ".5", "1", 0, "0", "1.00", 0, "1");
    passing("quantity 1.5 to the even 2", "Milk", "1.5", "1", 0, "2", "1.00", 2, "1");
    passing("value 2", "Milk", "1", "2", 0, "1", "2.00", 1, "2");
    passing("value .5", "Milk", "1", ".5", 0, "1", "0.50", 1, "0.5");
    // The rounding to two decimals reaches the stored amount as well as the text, so 1.555 is kept
    // as 1.56 and the third decimal is gone.
    passing("value 1.555 rounds up", "Milk", "1", "1.555", 0, "1", "1.56", 1, "1.56");
    passing("value 1.554 rounds down", "Milk", "1", "1.554", 0, "1", "1.55", 1, "1.55");
    passing("value -1", "Milk", "1", "-1", 0, "1", "-1.00", 1, "-1");
    passing("value 99999", "Milk", "1", "99999", 0, "1", "99999.00", 1, "99999");
}

void TestCouponRules::entry()
{
    QFETCH(QString, item);
    QFETCH(QString, maker);
    QFETCH(QString, size);
    QFETCH(QString, quantity);
    QFETCH(QString, value);
    QFETCH(int, dayOffset);
    QFETCH(QString, message);
    QFETCH(int, focus);

    // With this day fixed, an offset of -1 is 11 March and one of 3 is 15 March.
    const QDate today(2025, 3, 12);
    // The first five members are all strings, so values in the wrong order would still compile.
    const CouponEntry entry{item, maker, size, quantity, value, today.addDays(dayOffset)};
    const std::optional<EntryProblem> problem = checkCouponEntry(entry, today);
    if (!message.isEmpty()) {
        QVERIFY(problem.has_value());
        QCOMPARE(problem->message, message);
        QCOMPARE(int(problem->focus), focus);
        return;
    }
    QVERIFY2(!problem.has_value(), qPrintable(problem ? problem->message : QString()));

    QFETCH(QString, quantityText);
    QFETCH(QString, valueText);
    QFETCH(qint64, storedQuantity);
    QFETCH(QString, storedValue);
    const Result<NormalForm> form = normalForm(quantity, value);
    QVERIFY(form.ok());
    QCOMPARE(form->quantityText, quantityText);
    QCOMPARE(form->valueText, valueText);
    // The cast gives both sides the same type, which QCOMPARE asks for.
    QCOMPARE(qint64(form->quantity), storedQuantity);
    QCOMPARE(form->value.toPlainString(), storedValue);
}

// The given locale governs how numbers are read and shown: 1,555 is read with a decimal comma and
// shown as 1,56. The plain string keeps its point in any locale, which makes it fit for storage.
void TestCouponRules::normalFormUnderDecimalComma()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QVERIFY(!checkCouponEntry({"Milch", "Hof", "1 l", "2", "1,555", QDate(2025, 3, 12)},
                              QDate(2025, 3, 12), german));
    const Result<NormalForm> form =
        normalForm(QStringLiteral("2"), QStringLiteral("1,555"), german);
    QVERIFY(form.ok());
    QCOMPARE(form->valueText, QStringLiteral("1,56"));
    QCOMPARE(form->value.toPlainString(), QStringLiteral("1.56"));
    // 10000 units make one whole, so 5000 are a half. moneyText shows it as 0,5 and does not fill
    // up to two decimals as valueText does.
    QCOMPARE(moneyText(Money::fromUnits(5000), german), QStringLiteral("0,5"));
}

void TestCouponRules::tally_data()
{
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("before"); // used,usedValue,discarded,discardedValue
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");

    QTest::newRow("first used of a year") << true << "0,0,0,0"
                                          << "0.5"
                                          << "1,0.5,0,0";
    QTest::newRow("first discarded of a year") << false << "0,0,0,0"
                                               << "1.25"
                                               << "0,0,1,1.25";
    QTest::newRow("used onto both figures") << true << "2,3,1,0.5"
                                            << "0.75"
                                            << "3,3.75,1,0.5";
    QTest::newRow("discarded onto both figures") << false << "2,3,1,0.5"
                                                 << "2"
                                                 << "2,3,2,2.5";
    // The count rises even when the value adds nothing to the sum.
    QTest::newRow("a value of nothing still counts") << true << "0,0,0,0"
                                                     << "0"
                                                     << "1,0,0,0";
}

void TestCouponRules::tally()
{
    QFETCH(bool, used);
    QFETCH(QString, before);
    QFETCH(QString, value);
    QFETCH(QString, after);

    // Needs exactly four parts. The amounts use a point for decimals, which leaves the comma free
    // as the separator.
    auto figures = [](const QString& text) {
        const QStringList parts = text.split(QLatin1Char(','));
        return HistoryFigures{parts[0].toLongLong(), *Money::fromPlainString(parts[1]),
                              parts[2].toLongLong(), *Money::fromPlainString(parts[3])};
    };
    const Result<HistoryFigures> next =
        tallied(figures(before), used ? RemovalAnswer::Used : RemovalAnswer::Discarded,
                *Money::fromPlainString(value));
    QVERIFY(next.ok());
    QCOMPARE(*next, figures(after));
    // Does not depend on the row: the year is taken from the date as text.
    QCOMPARE(historyYear(QDate(2025, 3, 1)), QStringLiteral("2025"));
}

// A figure at the top of its 64-bit range must give an error and not wrap around to a negative
// number. Sum and count are tried apart.
void TestCouponRules::tallyRefusesToWrap()
{
    HistoryFigures full;
    full.usedValue = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    QVERIFY(!tallied(full, RemovalAnswer::Used, Money::fromUnits(1)).ok());
    // Starts again from zero, so that only the count is full; with a value of nothing the sum
    // cannot be what fails.
    full = {};
    full.discarded = std::numeric_limits<std::int64_t>::max();
    QVERIFY(!tallied(full, RemovalAnswer::Discarded, Money()).ok());
}

QTEST_GUILESS_MAIN(TestCouponRules)
#include "tst_couponrules.moc"
