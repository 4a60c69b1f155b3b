#pragma once

#include "core/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

// One coupon row of a fixture; a null QVariant leaves the field without a value.
struct FixtureCoupon {
    QString category;
    QString item;
    QString maker = QStringLiteral("Maker");
    QString measure = QStringLiteral("1 box");
    QVariant quantity = qint64(1);
    QVariant value = QVariant::fromValue(Money::fromUnits(10000));
    QVariant expDate;
    QVariant noExpire = false;
    QVariant print = false;
};

FixtureCoupon coupon(const QString& category, const QString& item, QDate expDate,
                     const QString& value = QStringLiteral("1"), bool print = false);

struct FixtureHistory {
    QString year;
    qint64 used = 0;
    QString usedValue = QStringLiteral("0");
    qint64 discarded = 0;
    QString discardedValue = QStringLiteral("0");
};

// A fresh coupon file at the path with the rows, written in the order given. statements are run
// on the raw file afterwards (triggers that make a write fail).
bool makeCouponFile(const QString& path, const QList<FixtureCoupon>& coupons,
                    const QList<FixtureHistory>& history = {}, const QStringList& statements = {});

// Every row of the table in stored order, as the file holds it (storage forms: money as text,
// dates as YYYY-MM-DD, truth values 0/1).
QList<QVariantMap> tableRows(Database& database, const QString& table);
// The same from a file no program holds.
QList<QVariantMap> tableRows(const QString& path, const QString& table);

QByteArray fileBytes(const QString& path);

// The program's top-level window with the object name, visible or not; null when there is none.
QWidget* topLevel(const QString& objectName);
