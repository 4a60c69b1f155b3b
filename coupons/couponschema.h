#pragma once

#include "core/schema.h"

#include <QLatin1StringView>

// The names of the coupon file's tables and fields, as the file holds them.
namespace CouponsTable {
inline constexpr QLatin1StringView Name{"Coupons"};
inline constexpr QLatin1StringView Category{"Category"};
inline constexpr QLatin1StringView Item{"Item"};
inline constexpr QLatin1StringView Maker{"Maker"};
inline constexpr QLatin1StringView Measure{"Measure"};
inline constexpr QLatin1StringView Quantity{"Quantity"};
inline constexpr QLatin1StringView Value{"Value"};
inline constexpr QLatin1StringView ExpDate{"ExpDate"};
inline constexpr QLatin1StringView NoExpire{"NoExpire"};
inline constexpr QLatin1StringView Print{"Print"};
// The index over Category, Item, Maker, ExpDate.
inline constexpr QLatin1StringView OrderIndex{"Coupons_Category_Item_Maker_ExpDate"};
} // namespace CouponsTable

// The tally of removed coupons, one row an expiration year.
namespace HistoryTable {
inline constexpr QLatin1StringView Name{"History"};
inline constexpr QLatin1StringView Year{"Year"};
inline constexpr QLatin1StringView Used{"Used"};
inline constexpr QLatin1StringView UsedValue{"UsedValue"};
inline constexpr QLatin1StringView Discarded{"Discarded"};
inline constexpr QLatin1StringView DiscardedValue{"DiscardedValue"};
} // namespace HistoryTable

// "Tlydb.mdb": the coupons and the tally of removed coupons by expiration year.
const DatabaseSpec& couponDatabaseSpec();
