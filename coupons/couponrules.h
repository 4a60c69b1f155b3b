#pragma once

#include "core/money.h"
#include "core/result.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// The coupon program's rules over plain values: no widget and no database in here.

// --- Expiry banner of the shown coupon

QString noBanner();           // " ": one blank
QString bannerExpiresMonth(); // "Expires this MONTH"
QString bannerExpiresWeek();  // "Expires this WEEK"
QString bannerExpired();      // "Coupon has EXPIRED"
QString noExpirationText();   // "No EXPIRATION Date"

struct ExpiryStatus {
    QString banner;
    // The new text of the date field; no value leaves the field as it is.
    std::optional<QString> dateField;
};

// expDate: the date the hidden expiry label holds, none when that label is empty. Later steps
// overwrite earlier ones: this month, then this week (up to the coming Saturday, in this year),
// then expired, and a coupon that never expires shows no banner whatever its date.
ExpiryStatus expiryStatus(std::optional<QDate> expDate, bool noExpire, QDate today,
                          const QLocale& locale = QLocale());

// --- The expiration date of the editors, composed from year, month and day options

bool isLeapYear(int year);
QString monthCaption(int monthIndex); // 0 "Jan" to 11 "Dec"
QString dayCaption(int dayIndex);     // 0 "01" to 30 "31"
// The day index (0 is the 1st) brought within the month (0 is January) of the year caption.
// Only ever moves the day down; a year caption that is no number counts as no leap year.
int limitedDayIndex(const QString& yearCaption, int monthIndex, int dayIndex);
// "Jan 05,2025": month, one blank, the two-digit day, a comma and the year.
QString composedDateText(const QString& monthCaption, const QString& dayCaption,
                         const QString& yearCaption);

// --- Saving an entry of the editors

enum class EntryBox { Item, Maker, Size, Quantity, Value };

struct CouponEntry {
    QString item;
    QString maker;
    QString size;
    QString quantity;
    QString value;
    QDate date; // the composed expiration date
};

struct EntryProblem {
    QString message;
    EntryBox focus;
};

// The first check that fails, in the order the user meets them; none when the entry may be saved.
std::optional<EntryProblem> checkCouponEntry(const CouponEntry& entry, QDate today,
                                             const QLocale& locale = QLocale());

struct NormalForm {
    std::int64_t quantity = 0;
    Money value;
    QString quantityText; // what the quantity box shows afterwards
    QString valueText;    // what the value box shows afterwards
};

// The quantity to the nearest whole number (a half to the even one), the value rounded to two
// decimals (a half away from zero). Fails only for texts the checks refuse.
Result<NormalForm> normalForm(const QString& quantity, const QString& value,
                              const QLocale& locale = QLocale());

// --- The tally of removed coupons by expiration year

enum class RemovalAnswer { Used, Discarded };

struct HistoryFigures {
    std::int64_t used = 0;
    Money usedValue;
    std::int64_t discarded = 0;
    Money discardedValue;
    friend bool operator==(const HistoryFigures&, const HistoryFigures&) = default;
};

// The year's figures after one more removal: the face value counts once, whatever the quantity.
// Fails rather than wrap when a figure would leave its range.
Result<HistoryFigures> tallied(const HistoryFigures& figures, RemovalAnswer answer, Money value);
// The History key of an expiration date: the year in decimal digits.
QString historyYear(QDate expDate);

// --- Texts of stored values

// A value as the hidden value label holds it: the exact amount in the locale's number form.
QString moneyText(Money value, const QLocale& locale = QLocale());
