#pragma once

#include "couponrules.h"

#include "core/database.h"
#include "core/money.h"
#include "core/recordset.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What the editors write into a coupon, in the order they write it.
struct CouponFields {
    QString category;
    QDate expDate;
    QString item;
    QString maker;
    QString measure;
    std::int64_t quantity = 0;
    Money value;
    bool noExpire = false;
};

// The current coupon as stored. A field another tool left without a value has none here.
struct CouponView {
    QString category;
    QString item;
    QString maker;
    QString measure;
    std::optional<std::int64_t> quantity;
    std::optional<Money> value;
    std::optional<QDate> expDate;
    bool noExpire = false;
    bool print = false; // only a stored true puts a coupon on the grocery list
};

// The current row of a recordset over Coupons, or a row of its walk, read as the windows show it.
CouponView couponView(const Recordset& coupons);
CouponView couponView(const Recordset::Row& coupon);

// The coupon file and the main window's two data sources on it: History and Coupons, the latter
// shared with the editors. Every command either writes all it should or leaves the file as it was.
class CouponStore {
public:
    static Result<std::unique_ptr<CouponStore>> open(const QString& path);

    Database& database() { return *m_database; }
    // For a window's own data source on the program's one connection.
    std::shared_ptr<Database> sharedDatabase() const { return m_database; }
    Recordset& coupons() { return m_coupons; }
    Recordset& history() { return m_history; }

    // What a search came to. A coupon can be found and still have a problem: a value of it that
    // cannot be read, which the coupon then shows as empty.
    struct Found {
        bool found = false;
        QString problem;
    };
    // The recordset built again in its order, then the category's first coupon.
    Found openCategory(const QString& category);
    // Searches from the current coupon; no match leaves it current.
    Found findFirst(const QString& category);
    Found findNext(const QString& category);
    Found findPrevious(const QString& category);

    bool hasCurrent() const { return m_coupons.hasCurrent(); }
    CouponView current() const;

    // A new row; afterwards it is the last row of the recordset and current.
    Status add(const CouponFields& fields);
    // Rewrites the current coupon in place; its grocery mark stays.
    Status change(const CouponFields& fields);
    // Tallies the current coupon under its expiration year and deletes it, both or neither; a
    // coupon without an expiration date has no year and is deleted untallied.
    // Afterwards no coupon is current until the next search.
    struct Removed {
        bool tallied = true;
    };
    Result<Removed> remove(RemovalAnswer answer);
    Status setMark(bool onGroceryList);
    // Takes every coupon off the grocery list, all or none, rows with values this program can't
    // read included, and returns to the coupon that was current (when one was).
    Status resetMarks();
    // How resetMarks() walks; the row-by-row form is the reference it is checked against.
    void setWalk(Walk walk) { m_walk = walk; }

private:
    explicit CouponStore(std::shared_ptr<Database> database);
    Status write(const CouponFields& fields);
    Status tally(RemovalAnswer answer, QDate expDate, Money value);
    Found found(const Status& searched, const QString& category);
    void recover(std::optional<Recordset::Bookmark> bookmark);

    std::shared_ptr<Database> m_database;
    Recordset m_history;
    Recordset m_coupons;
    QString m_unreadable; // what could not be read of the current coupon
    Walk m_walk = Walk::SetBased;
};
