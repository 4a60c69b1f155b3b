#pragma once

#include "money.h"
#include "result.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// Number text as the user types it, read by the locale's number format: its decimal point and
// digit grouping, blanks around the number and one leading sign. The empty text and blanks alone
// are no number. Nothing here passes through floating point.

// True when the text is a number in that format (also one too large for an amount).
bool isNumber(const QString& text, const QLocale& locale = QLocale());

// The amount the text stands for; more than four decimals are rounded a half away from zero.
// Fails with a message for a text that is no number and for a number beyond the amount range.
Result<Money> parseMoney(const QString& text, const QLocale& locale = QLocale());

// The whole number nearest to the text's value, a half to the even one (".5" gives 0, "2.5"
// gives 2, "3.5" gives 4, "07" gives 7). No value for a text that is no number or out of range.
std::optional<std::int64_t> toWholeNumber(const QString& text, const QLocale& locale = QLocale());

// Blank: nothing is left after the leading and trailing blanks are removed.
bool isBlank(const QString& text);
