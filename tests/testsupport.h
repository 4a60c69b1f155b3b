#pragma once

#include "ui/dialogs.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Number and date texts depend on the locale: every test binary pins the same one.
inline void pinTestLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The end of every case that answers its boxes ahead: real boxes again, and the case fails on a
// box that found no answer queued or on an answer that no box took.
inline void finishAnswering()
{
    const QStringList unexpected = Dialogs::unexpected();
    Dialogs::stopAnswering();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral("; "))));
}

// What a query that ran returns, a line a row with its values between bars.
inline QStringList resultRows(QSqlQuery& query)
{
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
