/*
 * Builds coupon files for the tests and reads them back. makeCouponFile writes its rows through
 * Recordset, while tableRows reads with plain SQL, so a test sees what is stored and not what the
 * program makes of it. The remaining helpers build a fixture row, read a file's bytes and find a
 * window by name.
 */
#include "support_coupons.h"

#include "couponschema.h"

#include "core/recordset.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

// Sets the fields that tests vary and leaves the others at the defaults of FixtureCoupon. value
// must be a text that Money::fromPlainString can read, such as "0.5", because the result is
// dereferenced at once.
FixtureCoupon coupon(const QString& category, const QString& item, QDate expDate,
                     const QString& value, bool print)
{
    FixtureCoupon row;
    row.category = category;
    row.item = item;
    row.expDate = expDate;
    row.value = QVariant::fromValue(*Money::fromPlainString(value));
    row.print = print;
    return row;
}

// The first step that fails ends the call with false, and nothing is rolled back here, so a file
// from a failed call is no usable fixture.
bool makeCouponFile(const QString& path, const QList<FixtureCoupon>& coupons,
                    const QList<FixtureHistory>& history, const QStringList& statements)
{
    if (Status made = Database::create(path, couponDatabaseSpec()); !made) {
        qWarning() << made.error();
        return false;
    }
    Result<std::shared_ptr<Database>> opened = Database::open(path, couponDatabaseSpec());
    if (!opened) {
        qWarning() << opened.error();
        return false;
    }
    // Logs a failure and turns the status into a bool, so that each write below can end the
    // function by a plain if.
    auto check = [](const Status& status) {
        if (!status)
            qWarning() << status.error();
        return status.ok();
    };
    Recordset rows(*opened, CouponsTable::Name);
    for (const FixtureCoupon& row : coupons) {
        const QList<QPair<QString, QVariant>> values{
            {CouponsTable::Category, row.category}, {CouponsTable::Item, row.item},
            {CouponsTable::Maker, row.maker},       {CouponsTable::Measure, row.measure},
            {CouponsTable::Quantity, row.quantity}, {CouponsTable::Value, row.value},
            {CouponsTable::ExpDate, row.expDate},   {CouponsTable::NoExpire, row.noExpire},
            {CouponsTable::Print, row.print}};
        // A row takes addNew, one setValue per field and then update, in this order; update closes
        // the row before the next one begins.
        if (!check(rows.addNew()))
            return false;
        for (const auto& [field, value] : values) {
            if (!check(rows.setValue(field, value)))
                return false;
        }
        if (!check(rows.update()))
            return false;
    }
    Recordset years(*opened, HistoryTable::Name);
    for (const FixtureHistory& row : history) {
        // The two sums go in as text, unlike a coupon's value, which is handed over as Money.
        const QList<QPair<QString, QVariant>> values{
            {HistoryTable::Year, row.year},
            {HistoryTable::Used, QVariant::fromValue(row.used)},
            {HistoryTable::UsedValue, row.usedValue},
            {HistoryTable::Discarded, QVariant::fromValue(row.discarded)},
            {HistoryTable::DiscardedValue, row.discardedValue}};
        if (!check(years.addNew()))
            return false;
        for (const auto& [field, value] : values) {
            if (!check(years.setValue(field, value)))
                return false;
        }
        if (!check(years.update()))
            return false;
    }
    // These run last, so a trigger among them cannot hit the fixture's own rows.
    for (const QString& statement : statements) {
        QSqlQuery query((*opened)->connection());
        if (!query.exec(statement)) {
            qWarning() << "fixture statement failed:" << statement;
            return false;
        }
    }
    return true;
}

// A query that fails gives an empty list, just as an empty table does.
QList<QVariantMap> tableRows(Database& database, const QString& table)
{
    QList<QVariantMap> rows;
    QSqlQuery query(database.connection());
    // Only the program's own two table names reach this.
    if (!query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
        return rows;
    while (query.next()) {
        QVariantMap row;
        const QSqlRecord record = query.record();
        // Values are keyed by column name, so tests do not depend on the order of the columns.
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
        rows.append(row);
    }
    return rows;
}

QList<QVariantMap> tableRows(const QString& path, const QString& table)
{
    // The local shared pointer keeps the database open while the other overload reads from it.
    Result<std::shared_ptr<Database>> opened = Database::open(path, couponDatabaseSpec());
    if (!opened) {
        qWarning() << opened.error();
        return {};
    }
    return tableRows(**opened, table);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QWidget* topLevel(const QString& objectName)
{
    // The list includes hidden windows; the first with a matching name is taken.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == objectName)
            return window;
    }
    return nullptr;
}
