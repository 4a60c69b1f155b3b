#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

// The system's date and time forms. The short form always carries a four-digit year, so that a
// date shown in it reads back as the same date.
QString longDate(QDate date, const QLocale& locale = QLocale());
QString shortDate(QDate date, const QLocale& locale = QLocale());
QString longTime(QTime time, const QLocale& locale = QLocale());
// Reads a date typed or shown in the short form (also the long form); no value when it is none
// or lies outside the date range.
std::optional<QDate> parseDate(const QString& text, const QLocale& locale = QLocale());

// The years every form here writes and reads back, YYYY-MM-DD among them: no year before 1 and
// none of five digits.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;
bool isInDateRange(QDate date);

// Weekday numbers as the programs count them: Sunday 1 to Saturday 7.
int weekdayNumber(QDate date);
// The Saturday that ends the week (Sunday to Saturday) holding the date; a Saturday gives itself.
QDate comingSaturday(QDate date);

// One seam for today and now, so that rules and windows can be run on any day.
class Clock {
public:
    static QDate today();
    static QDateTime now();
    // Tests stand the whole program on a fixed moment; an invalid value returns to the system
    // clock.
    static void setFixed(const QDateTime& moment);
    static void reset();
};
