#pragma once

#include "core/money.h"
#include "core/result.h"
#include "grocerystore.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

class LinePrinter;

// The shopping list and its printout, built from the master list's records one at a time in the
// master list's order. No widget and no file: the window walks its records and hands them here.
// The category, size, item and maker show as cellText() makes them, in the grid and on paper
// alike: a tab or line break another tool stored moves no cell. Categories are compared as stored.

// Quantity x price of a listed item, a missing one counting as 0 (another tool may leave either
// without a value); no value beyond the money range.
std::optional<Money> listedCost(const GroceryItem& item);

// --- The list on screen

// The eight headings of the grid's row 0.
QStringList shoppingListHeadings();

// The rows the list adds under the heading row, as tab-separated texts in the order they are
// inserted (row 1, 2, 3 and so on). The tax is the rate applied once to the taxable total.
class ShoppingListRows {
public:
    // A missing rate counts as 0.
    explicit ShoppingListRows(std::optional<Money> rate, QLocale locale = QLocale());

    // Items not on the list are passed over. Fails when a sum leaves the money range.
    Status add(const GroceryItem& item);
    // The last sub-total, the tax and the grand total.
    Status finish();

    const QStringList& rows() const { return m_rows; }

private:
    QString amount(Money value) const;
    void addSubTotal();

    Money m_rate;
    QLocale m_locale;
    QString m_previousCategory = QStringLiteral("****");
    bool m_firstGroup = true;
    Money m_subTotal;
    Money m_grandTotal;
    Money m_taxableTotal;
    QStringList m_rows;
};

// --- The printout

// One piece of a printed line: text from a character column (1 at the left margin).
struct PrintPiece {
    int column = 1;
    QString text;
    friend bool operator==(const PrintPiece&, const PrintPiece&) = default;
};

// A printed line; no pieces is an empty line. newSheet: the line begins a new sheet.
struct PrintLine {
    QList<PrintPiece> pieces;
    bool newSheet = false;
};

// The printed list: a page heading on every page, a category's name again at the top of each
// page, a new page before an item once more than 60 lines are counted on the page, the tax added
// up item by item. The counters are ordinary integers: a list of any length pages on.
class ShoppingPrintout {
public:
    // dateText: taken once, so that every page shows the same moment. A missing rate counts
    // as 0.
    ShoppingPrintout(std::optional<Money> rate, QString dateText, QLocale locale = QLocale());

    Status add(const GroceryItem& item);
    Status finish(); // the closing lines, which are not counted and get no page test

    const QList<PrintLine>& lines() const { return m_lines; }
    int pages() const { return m_pageNumber; }

private:
    QString amount(Money value) const;
    void line(QList<PrintPiece> pieces);
    void emptyLine();
    void pageHeading();
    void categoryBlock(const QString& category);
    void subTotalBlock();

    Money m_rate;
    QString m_dateText;
    QLocale m_locale;
    QString m_previousCategory = QStringLiteral("****");
    bool m_first = true;
    int m_lineCount = 0;
    int m_pageNumber = 0;
    bool m_newSheet = false; // the next line begins a new sheet
    Money m_subTotal;
    Money m_grandTotal;
    Money m_taxTotal;
    QList<PrintLine> m_lines;
};

// The page heading's date text: the long date, " at ", the long time.
QString printoutDateText(const QDateTime& moment, const QLocale& locale = QLocale());

// Sends the lines to the printer in the printout's font ("Arial", bold, 8 points) and ends the
// document. Stops at the first failure, without ending the document.
Status sendPrintout(LinePrinter& printer, const QList<PrintLine>& lines);
