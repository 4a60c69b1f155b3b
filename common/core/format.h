#pragma once

#include "money.h"

#include <QLocale>
#include <QString>

// Number format patterns: '#' an optional digit, '0' a required digit, ',' digit grouping, '.'
// the decimal point. The last decimal shown is rounded a half away from zero. No currency sign.
// "##0.00" of 5 gives "5.00", "#,##0.00" of 1234.5 gives "1,234.50", "###.##" of 0 gives ".".
// Decimals past the fourth, which no amount holds, are zeros: "0.000000" of 0.0625 gives
// "0.062500", and any '#' there shows nothing.
// The locale gives the decimal point and the group separator.
QString formatMoney(Money amount, const QString& pattern, const QLocale& locale = QLocale());
QString formatWhole(std::int64_t value, const QString& pattern, const QLocale& locale = QLocale());

// A stored text as one cell of a list row, on screen and on paper alike. A tab would start the
// next cell, a line break or a NUL cut or break the row: each control character, and each line or
// paragraph separator, shows as one blank. Format characters stay: they move no cell, and joiners
// and direction marks are part of the text in some scripts.
QString cellText(const QString& stored);
