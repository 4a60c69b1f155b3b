#pragma once

// The coupon program's small program-wide values as types.

// Which list the list window builds.
enum class ListMode {
    AllCoupons = 0,
    Expired = 1,
    ExpiresThisMonth = 2,
    ExpiresThisWeek = 3,
    GroceryList = 4,
    History = 5,
};

// The cells of a printed list row.
inline constexpr int PrintCellCount = 7;

// Which window opened the help window; None (or any value not named) counts as the main window.
enum class HelpCaller {
    None = 0,
    Main = 1,
    ChangeCoupon = 2,
    NewCoupon = 3,
};
