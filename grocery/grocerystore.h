#pragma once

#include "core/database.h"
#include "core/money.h"
#include "core/recordset.h"
#include "core/result.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BoundRecordset;

// An item of the master list as stored. A field another tool left without a value has none here;
// a truth value without one counts as false.
struct GroceryItem {
    QString category;
    QString item;
    QString maker;
    QString measure;
    std::optional<Money> price;
    bool taxable = false;
    bool coupon = false;
    bool print = false;
    std::optional<std::int64_t> quantity;
};

// The grocery file and the master-list window's two data sources on it: Data1 over the master
// list, in the order Category, Item, Maker, and Data2 over the row holding the sales tax rate.
// The window binds its controls to Data1; what moves Data1 from one item to another goes through
// that binding, so that the shown item is stored as it is left.
class GroceryStore {
public:
    // The file opened for exclusive use and checked; the data sources are built by their first
    // refresh, Data1 once the window's controls are bound to it.
    static Result<std::unique_ptr<GroceryStore>> open(const QString& path);

    std::shared_ptr<Database> database() const { return m_database; }
    Recordset& data1() { return m_data1; }
    const Recordset& data1() const { return m_data1; }

    // The values of Data1's current item (of the new item while one is pending).
    GroceryItem current() const;

    // Searches the category's items from the current one; no match leaves it current.
    Status findFirst(BoundRecordset& data1, const QString& category);
    Status findNext(BoundRecordset& data1, const QString& category);
    Status findPrevious(BoundRecordset& data1, const QString& category);

    // What a walk over every item came to. Its first move stores the shown item's edits and may
    // fail; then the walk has not left the shown item.
    struct Walked {
        bool left = false;
        Status status;
        // Items with values this program can't read: handed over without those values. The
        // first such problem, and how many items had one.
        QString unreadable;
        int unreadableItems = 0;
    };
    // Makes each item current in turn, from the first to the end, and hands it to visit; stops at
    // the first failure. An item that can't be read whole is no failure: it is handed over with
    // the values it lacks missing.
    Walked walkItems(BoundRecordset& data1, const std::function<Status(const GroceryItem&)>& visit);
    // Takes every item off the shopping list: Print and Coupon cleared, Quantity 1, all rows or
    // none, rows with values this program can't read included. The shown item's edits are stored
    // first, as the walk's first move would store them, so that a failing walk takes back only
    // its own changes; afterwards Data1 stands past its last item, as after the walk.
    Walked clearShoppingList(BoundRecordset& data1);
    // How clearShoppingList() walks; the row-by-row form is the reference it is checked against.
    void setWalk(Walk walk) { m_walk = walk; }

    // Data2: built once, when the window is created; the first row of its table alone holds the
    // rate. Both reads fail on a rate this program can't read, with the row current all the same
    // (rateUnreadable()), so that a new rate can replace it.
    Status openRate();
    Status readRate();
    bool hasRateRow() const { return m_data2.hasCurrent(); }
    bool rateUnreadable() const;
    // No value when there is no row, or the row has no rate this program can read.
    std::optional<Money> rate() const;
    // Why rate() gives none, naming the file: no row, a rate that can't be read, or no rate
    // stored. Success while there is a rate.
    Status rateStatus() const;
    Status storeRate(Money rate);

private:
    explicit GroceryStore(std::shared_ptr<Database> database);

    std::shared_ptr<Database> m_database;
    Recordset m_data1;
    Recordset m_data2;
    Status m_rateRead; // of the last read of the rate row
    Walk m_walk = Walk::SetBased;
};
