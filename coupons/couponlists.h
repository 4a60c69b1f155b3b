#pragma once

#include "couponstore.h"
#include "couponvalues.h"

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The rows of the six lists and the rules of their printout, over plain values: no widget and no
// database in here.

// --- The grid of the list window

inline constexpr int ListGridRows = 25;
inline constexpr int ListGridCols = 7;

// Row 0, column 0 of a coupon list; the history and unknown modes have none here.
QString listTitle(ListMode listMode);
QString historyTitle(); // "Coupon History"
QStringList couponHeadings();
QStringList historyHeadings();
std::array<int, ListGridCols> couponColWidths(); // twips
std::array<int, ListGridCols> historyColWidths();

// --- The coupon lists

// Whether the coupon is on the list of the mode. No test reads NoExpire; a coupon without a date
// (another tool may leave one) is on no list that asks for its date.
bool isListed(ListMode listMode, const CouponView& coupon, QDate today);

QString expiresCell(const CouponView& coupon, const QLocale& locale = QLocale());
// Tab, quantity, tab, size, tab, item, tab, maker, tab, value, tab, expiry; a value the coupon
// lacks is an empty cell. Stored texts go in as cellText() shows them, so that a tab another tool
// wrote cannot move the cells after it.
QString couponRow(const CouponView& coupon, const QLocale& locale = QLocale());
QString blankRow(); // " ": one blank
QString noGroup();  // "****": no category group opened yet

// The walk over the coupons in their order: groups by category, each closed by its category row
// again, a sub-total and a blank row. The face value counts once, whatever the quantity. Groups
// follow the stored category; its rows show it as cellText() does.
class CouponListWalk {
public:
    using AddRow = std::function<void(const QString& row)>;
    CouponListWalk(ListMode listMode, QDate today, AddRow addRow,
                   const QLocale& locale = QLocale());

    void visit(const CouponView& coupon);
    // Closes the group that is open, if any; the grand-total row is the caller's to place.
    void finish();
    QString grandTotal() const;
    // A sum left the range of an amount: its cells are empty rather than wrong.
    bool overflowed() const { return m_overflowed; }
    const QString& category() const { return m_category; }

private:
    void closeGroup();
    QString sumText(const std::optional<Money>& sum) const;

    ListMode m_mode;
    QDate m_today;
    AddRow m_addRow;
    QLocale m_locale;
    QString m_category = noGroup();
    std::optional<Money> m_groupSum = Money();
    std::optional<Money> m_listSum = Money();
    bool m_overflowed = false;
};

// --- The coupon history

// One History row as stored; a figure another tool left without a value shows as an empty cell.
struct HistoryView {
    QString year;
    std::optional<std::int64_t> discarded;
    std::optional<Money> discardedValue;
    std::optional<std::int64_t> used;
    std::optional<Money> usedValue;
};

// Year, tab, two blanks, tab, discarded, tab, its value, tab, used, tab, its value.
QString historyRow(const HistoryView& year, const QLocale& locale = QLocale());
// The grid row of the k-th year (1, 2, ...): 4, 6, 8, ... with an empty row between two years.
int historyGridRow(int k);

// --- The printout

inline constexpr std::array<int, PrintCellCount> PrintColumns{2, 30, 35, 65, 95, 110, 120};
inline constexpr int PageHeaderColumn = 110;
inline constexpr int RowsPerPage = 61;

// Whether the next list row opens a page: the page holds rowsOnPage list rows, and cell 0 of the
// row printed last was lastCell0. A run starts with rowsOnPage at 61, so its first row opens
// page 1.
bool opensPage(int rowsOnPage, const QString& lastCell0);
// The header line's two pieces: the date and time at column 2, the page at column 110.
QString headerMoment(const QDateTime& now, const QLocale& locale = QLocale());
QString pageCaption(int page, const QLocale& locale = QLocale());
