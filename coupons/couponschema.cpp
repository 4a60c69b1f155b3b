#include "couponschema.h"

#include "core/money.h"

const DatabaseSpec& couponDatabaseSpec()
{
    static const DatabaseSpec spec{
        QStringLiteral("Tlydb.mdb"),
        {
            TableSpec{QStringLiteral("Coupons"),
                      {
                          {QStringLiteral("Category"), FieldKind::Text, {}},
                          {QStringLiteral("Item"), FieldKind::Text, {}},
                          {QStringLiteral("Maker"), FieldKind::Text, {}},
                          {QStringLiteral("Measure"), FieldKind::Text, {}},
                          {QStringLiteral("Quantity"), FieldKind::Whole, {}},
                          {QStringLiteral("Value"), FieldKind::Money, {}},
                          {QStringLiteral("ExpDate"), FieldKind::Date, {}},
                          {QStringLiteral("NoExpire"), FieldKind::Truth, {}},
                          // A new coupon is off the grocery list until it is marked.
                          {QStringLiteral("Print"), FieldKind::Truth, false},
                      }},
            TableSpec{QStringLiteral("History"),
                      {
                          {QStringLiteral("Year"), FieldKind::Text, {}},
                          {QStringLiteral("Used"), FieldKind::Whole, {}},
                          {QStringLiteral("UsedValue"), FieldKind::Money, {}},
                          {QStringLiteral("Discarded"), FieldKind::Whole, {}},
                          {QStringLiteral("DiscardedValue"), FieldKind::Money, {}},
                      }},
        },
        {},
    };
    return spec;
}
