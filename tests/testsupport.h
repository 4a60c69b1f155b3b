#pragma once

#include <QLocale>

// Number and date texts depend on the locale: every test binary pins the same one.
inline void pinTestLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
