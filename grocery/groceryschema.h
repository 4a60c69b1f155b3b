#pragma once

#include "core/schema.h"

#include <QLatin1StringView>

// The names of the grocery file's tables and fields, as the file holds them.
namespace MasterListTable {
inline constexpr QLatin1StringView Name{"MasterList"};
inline constexpr QLatin1StringView Category{"Category"};
inline constexpr QLatin1StringView Item{"Item"};
inline constexpr QLatin1StringView Maker{"Maker"};
inline constexpr QLatin1StringView Measure{"Measure"};
inline constexpr QLatin1StringView Price{"Price"};
inline constexpr QLatin1StringView Taxable{"Taxable"};
inline constexpr QLatin1StringView Coupon{"Coupon"};
inline constexpr QLatin1StringView Print{"Print"};
inline constexpr QLatin1StringView Quantity{"Quantity"};
// The index over Category, Item, Maker.
inline constexpr QLatin1StringView OrderIndex{"MasterList_Category_Item_Maker"};
} // namespace MasterListTable

// The one row holding the sales tax rate.
namespace MasterListTaxTable {
inline constexpr QLatin1StringView Name{"MasterListTax"};
inline constexpr QLatin1StringView SalesTax{"SalesTax"};
} // namespace MasterListTaxTable

// "LDKDB.mdb": the master list of items and the one row holding the sales tax rate.
const DatabaseSpec& groceryDatabaseSpec();
