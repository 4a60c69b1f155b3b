/*
 * Checks the date helpers and the settable Clock against worked examples: the Saturday that closes
 * a week, dates written and read back in a locale, the century chosen for a two-digit year, and
 * the long forms. QtTest runs a test once for each row that its _data function adds. Tests whose
 * answer hangs on today's date fix the Clock first, and cleanup() undoes that after each run, so
 * the order of tests does not matter.
 */
#include "core/dates.h"
#include "testsupport.h"

#include <QTest>

class TestDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Several calls below pass no locale yet expect American texts, so the locale has to be
    // settled before the first test.
    void initTestCase() { pinTestLocale(); }
    // Runs after each row, including one that failed, so a fixed time cannot leak into the next.
    void cleanup() { Clock::reset(); }

    // Weekdays count from 1 for Sunday to 7 for Saturday, so the way to Saturday is 7 minus the
    // number. Thursday 2026-12-31 is 5, and two days on is 2027-01-02. A Saturday is its own
    // answer.
    void comingSaturday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QDate>("saturday");
        // The week of Sunday 2026-12-20 to Saturday 2026-12-26.
        const QDate sunday(2026, 12, 20);
        const char* names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(names[i]) << sunday.addDays(i) << i + 1 << QDate(2026, 12, 26);
        // One day past a Saturday the next week begins, so the result jumps ahead by six days.
        QTest::newRow("Sunday after it") << QDate(2026, 12, 27) << 1 << QDate(2027, 1, 2);
        QTest::newRow("across the year end") << QDate(2026, 12, 31) << 5 << QDate(2027, 1, 2);
        QTest::newRow("new year's day") << QDate(2027, 1, 1) << 6 << QDate(2027, 1, 2);
        QTest::newRow("leap day") << QDate(2028, 2, 29) << 3 << QDate(2028, 3, 4);
    }
    void comingSaturday()
    {
        QFETCH(QDate, date);
        QFETCH(int, weekday);
        QFETCH(QDate, saturday);
        QCOMPARE(weekdayNumber(date), weekday);
        // The leading colons are needed because this test has the same name and would hide the
        // function under test.
        QCOMPARE(::comingSaturday(date), saturday);
    }

    // Each text must be both what shortDate() writes and what parseDate() reads back to the same
    // date.
    void shortDateRoundTrip_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("us") << us << QDate(2026, 12, 21) << QStringLiteral("12/21/2026");
        QTest::newRow("us early") << us << QDate(2027, 1, 5) << QStringLiteral("1/5/2027");
        QTest::newRow("far year") << us << QDate(2095, 6, 1) << QStringLiteral("6/1/2095");
        // Years 1 and 9999 are the outermost ones accepted. The year is padded to four digits,
        // since a bare "1" or "01" could not be told from a shortened year.
        QTest::newRow("first day") << us << QDate(1, 1, 1) << QStringLiteral("1/1/0001");
        QTest::newRow("last day") << us << QDate(9999, 12, 31) << QStringLiteral("12/31/9999");
        QTest::newRow("leap day of 2000")
            << us << QDate(2000, 2, 29) << QStringLiteral("2/29/2000");
        // Day and month are chosen so that a mix-up shows: read month first, this would be July
        // 3rd.
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << QDate(2026, 3, 7)
                                << QStringLiteral("07.03.2026");
    }
    void shortDateRoundTrip()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(shortDate(date, locale), text);
        QCOMPARE(parseDate(text, locale), std::optional(date));
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid for no date
        QTest::newRow("short form") << QStringLiteral("12/21/2026") << QDate(2026, 12, 21);
        QTest::newRow("leading zeros") << QStringLiteral("01/05/2027") << QDate(2027, 1, 5);
        QTest::newRow("blanks around") << QStringLiteral(" 1/5/2027 ") << QDate(2027, 1, 5);
        QTest::newRow("two-digit year ahead") << QStringLiteral("12/31/30") << QDate(2030, 12, 31);
        QTest::newRow("two-digit year this year") << QStringLiteral("3/1/26") << QDate(2026, 3, 1);
        // With today in 2026, 2080 would be 54 years ahead, beyond the limit of 49, so the year
        // becomes 1980.
        QTest::newRow("two-digit year back") << QStringLiteral("3/1/80") << QDate(1980, 3, 1);
        QTest::newRow("long form")
            << QStringLiteral("Monday, December 21, 2026") << QDate(2026, 12, 21);
        QTest::newRow("no February 30th") << QStringLiteral("2/30/2026") << QDate();
        QTest::newRow("no month 13") << QStringLiteral("13/1/2026") << QDate();
        // The date is the Monday of the row further up, so the weekday name is checked against the
        // date and not skipped over.
        QTest::newRow("wrong weekday") << QStringLiteral("Tuesday, December 21, 2026") << QDate();
        // A year needs two or four digits; three are refused rather than guessed at.
        QTest::newRow("three-digit year") << QStringLiteral("12/21/202") << QDate();
        QTest::newRow("negative year") << QStringLiteral("3/1/-0005") << QDate();
        QTest::newRow("five-digit year") << QStringLiteral("1/1/10000") << QDate();
        QTest::newRow("year zero") << QStringLiteral("1/1/0000") << QDate();
        QTest::newRow("long form, negative year")
            << QStringLiteral("Friday, March 1, -0005") << QDate();
        QTest::newRow("text") << QStringLiteral("soon") << QDate();
        QTest::newRow("empty") << QString() << QDate();
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // Without a fixed day the two-digit rows would change with time: from 2031 on, "80" would
        // mean 2080.
        Clock::setFixed(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
        const auto parsed = parseDate(text);
        if (date.isValid())
            QCOMPARE(parsed, std::optional(date));
        else
            QVERIFY(!parsed.has_value());
    }

    // A two-digit year lands within fifty years back and forty-nine ahead of today, and the day
    // must exist in the year it lands in.
    void twoDigitYears_data()
    {
        // The window runs from thisYear - 50 to thisYear + 49. For 2026 that is 1976 to 2075, so
        // "00" is 2000 and "96" is 1996. For 2080 it is 2030 to 2129, so "00" is 2100, which has
        // no leap day, and "04" is 2104.
        QTest::addColumn<int>("thisYear");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid for no date
        QTest::newRow("leap day of 2000")
            << 2026 << QStringLiteral("2/29/00") << QDate(2000, 2, 29);
        QTest::newRow("leap day of 2004")
            << 2026 << QStringLiteral("2/29/04") << QDate(2004, 2, 29);
        QTest::newRow("no leap day in 2001") << 2026 << QStringLiteral("2/29/01") << QDate();
        QTest::newRow("no leap day in 2100") << 2080 << QStringLiteral("2/29/00") << QDate();
        QTest::newRow("leap day of 2104")
            << 2080 << QStringLiteral("2/29/04") << QDate(2104, 2, 29);
        QTest::newRow("leap day of 1996")
            << 2026 << QStringLiteral("2/29/96") << QDate(1996, 2, 29);
        // The window is 9940 to 10039, so "30" could only be 10030, which is past the last year
        // allowed.
        QTest::newRow("past year 9999") << 9990 << QStringLiteral("1/1/30") << QDate();
        QTest::newRow("up to year 9999")
            << 9990 << QStringLiteral("12/31/99") << QDate(9999, 12, 31);
        // The window is -30 to 69, so "80" falls on a year before 1, while "01" is year 1 itself.
        QTest::newRow("before year 1") << 20 << QStringLiteral("1/1/80") << QDate();
        QTest::newRow("year 1") << 20 << QStringLiteral("1/1/01") << QDate(1, 1, 1);
    }
    void twoDigitYears()
    {
        QFETCH(int, thisYear);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        Clock::setFixed(QDateTime(QDate(thisYear, 6, 10), QTime(9, 0)));
        const auto parsed = parseDate(text);
        if (date.isValid())
            QCOMPARE(parsed, std::optional(date));
        else
            QVERIFY2(!parsed.has_value(), qPrintable(parsed->toString(Qt::ISODate)));
    }

    void longForms()
    {
        QCOMPARE(longDate(QDate(2026, 12, 21)), QStringLiteral("Monday, December 21, 2026"));
        QCOMPARE(longTime(QTime(21, 5, 3)), QStringLiteral("9:05:03 PM"));
        // Midnight is hour 0 but has to read as 12 on the twelve-hour clock.
        QCOMPARE(longTime(QTime(0, 0, 0)), QStringLiteral("12:00:00 AM"));
        QCOMPARE(longTime(QTime(13, 5, 3), QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("13:05:03"));
    }

    void clock()
    {
        // Half a minute before midnight, so even a small shift forward would make today() the
        // 27th.
        const QDateTime saturday(QDate(2026, 12, 26), QTime(23, 59, 30));
        Clock::setFixed(saturday);
        QCOMPARE(Clock::today(), QDate(2026, 12, 26));
        QCOMPARE(Clock::now(), saturday);

        Clock::setFixed(QDateTime());
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 24 * 3600);

        // The time is fixed once more so that reset() has something to undo.
        Clock::setFixed(saturday);
        Clock::reset();
        QCOMPARE_NE(Clock::now(), saturday);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
