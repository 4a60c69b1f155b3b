/*
 * Describes the coupon file as data: its name, the coupon and history tables with the kind of each
 * field, and the index that orders the coupons. CouponProgram::loadMain() takes the file name from
 * here when it was given no path of its own.
 */
#include "couponschema.h"

#include "core/money.h"

// The index begins with the category, so reading in its order keeps equal categories together, as
// CouponListWalk needs. The history year is a text field, matching the digits historyYear()
// returns as its key.
const DatabaseSpec& couponDatabaseSpec()
{
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // reference.
    static const DatabaseSpec spec{
        QStringLiteral("Tlydb.mdb"),
        {
            TableSpec{CouponsTable::Name,
                      {
                          {CouponsTable::Category, FieldKind::Text, {}},
                          {CouponsTable::Item, FieldKind::Text, {}},
                          {CouponsTable::Maker, FieldKind::Text, {}},
                          {CouponsTable::Measure, FieldKind::Text, {}},
                          {CouponsTable::Quantity, FieldKind::Whole, {}},
                          {CouponsTable::Value, FieldKind::Money, {}},
                          {CouponsTable::ExpDate, FieldKind::Date, {}},
                          {CouponsTable::NoExpire, FieldKind::Truth, {}},
                          // A new coupon is off the grocery list until it is marked.
                          {CouponsTable::Print, FieldKind::Truth, false},
                      },
                      // The category searches and the list's order.
                      {IndexSpec{CouponsTable::OrderIndex,
                                 {CouponsTable::Category, CouponsTable::Item, CouponsTable::Maker,
                                  CouponsTable::ExpDate}}}},
            TableSpec{HistoryTable::Name,
                      {
                          {HistoryTable::Year, FieldKind::Text, {}},
                          {HistoryTable::Used, FieldKind::Whole, {}},
                          {HistoryTable::UsedValue, FieldKind::Money, {}},
                          {HistoryTable::Discarded, FieldKind::Whole, {}},
                          {HistoryTable::DiscardedValue, FieldKind::Money, {}},
                      }},
        },
        {},
    };
    return spec;
}
