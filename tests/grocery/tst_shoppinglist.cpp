// The shopping list's rows and its printout, from records as values: no window, no file.
#include "shoppinglist.h"
#include "testsupport.h"
#include "ui/lineprinter.h"

#include <QTest>

using Items = QList<GroceryItem>;
// Lets a whole list of items travel through a test data column: addColumn<Items> and QFETCH(Items,
// items) look the type up by its meta-type.
Q_DECLARE_METATYPE(Items)

namespace {

// A null pointer stands for a missing amount, which is how a row can hold an item without a price.
// Other texts are in plain form, with a point and no grouping, such as "1234.5".
std::optional<Money> amount(const char* plain)
{
    if (!plain)
        return std::nullopt;
    return Money::fromPlainString(QString::fromLatin1(plain));
}

// Builds an item that is marked for printing. The defaults give an untaxed item without coupon, "1
// lb" by "Meadow", so a row spells out only what its case is about. A quantity of std::nullopt or
// a null price leaves that field unset.
GroceryItem listed(const char* category, const char* item, std::optional<std::int64_t> quantity,
                   const char* price, bool taxable = false, bool coupon = false,
                   const char* measure = "1 lb", const char* maker = "Meadow")
{
    GroceryItem listed;
    listed.category = QString::fromLatin1(category);
    listed.item = QString::fromLatin1(item);
    listed.maker = QString::fromLatin1(maker);
    listed.measure = QString::fromLatin1(measure);
    listed.price = amount(price);
    listed.quantity = quantity;
    listed.taxable = taxable;
    listed.coupon = coupon;
    // The mark that puts the item on the list; unlisted() differs from this item mainly in
    // clearing it.
    listed.print = true;
    return listed;
}

// An item that must leave no trace. It carries a price, tax and a coupon on purpose: if it were
// counted, 9.99 would show up in the sub-total and, at 0.06, about 0.60 in the tax.
GroceryItem unlisted(const char* category, const char* item)
{
    GroceryItem off = listed(category, item, 1, "9.99", true, true);
    off.print = false;
    return off;
}

// One grid row as text, a tab between cells. Item rows pass an empty first cell, because the first
// column belongs to the category rows; eight parts therefore give seven tabs, the first of them
// leading.
QString cells(const QStringList& parts)
{
    return parts.join(QLatin1Char('\t'));
}

// The six tabs put the amount into the seventh cell, the one that holds an item's cost in a row
// made by cells().
QString total(const char* label, const char* shown)
{
    return QString::fromLatin1(label) + QStringLiteral("\t\t\t\t\t\t$ ") +
           QString::fromLatin1(shown);
}

// The closing rows of the grid after the last group's sub-total.
QStringList closing(const char* subTotal, const char* rate, const char* tax, const char* grand)
{
    // The separator here is a row of two blanks, while the one between two categories is a single
    // blank; the comparison is exact, so they can't be swapped. The rate appears as the text
    // given, "0.0625" and not a percentage.
    return {total("Sub Total =", subTotal), QStringLiteral("  "),
            total((QStringLiteral("Tax at %1 =").arg(QString::fromLatin1(rate))).toLatin1(), tax),
            total("Grand Total =", grand)};
}

// A printed line as the recorder keeps it: each piece from its column.
QString at(const QList<PrintPiece>& pieces)
{
    // Expected lines go through the same kind of recorder as the real printout in printed(), so
    // both sides get their column spacing in the same way and a row needs to state only columns
    // and texts.
    RecordingPrinter line;
    for (const PrintPiece& piece : pieces)
        (void)line.printAt(piece.column, piece.text);
    (void)line.endLine();
    return line.lines().constFirst();
}

// Takes the items the whole way: add each one, finish, then send the finished lines to a recorder.
// Pages in the result are separated by a line holding "\f". Failures end the run through qFatal,
// since QVERIFY returns without a value and can't be used in a function that returns one.
QStringList printed(const Items& items, const char* rate, const QString& date = QStringLiteral("D"))
{
    ShoppingPrintout printout(amount(rate), date);
    for (const GroceryItem& item : items) {
        if (!printout.add(item))
            qFatal("the printout refused an item");
    }
    if (!printout.finish())
        qFatal("the printout could not be finished");
    RecordingPrinter recorder;
    if (!sendPrintout(recorder, printout.lines()))
        qFatal("the recorder failed");
    // Checked here so that every case which prints through this helper also covers the end of the
    // job and its font, which the returned lines don't show.
    if (!recorder.ended() || recorder.font() != QStringLiteral("Arial 8 bold"))
        qFatal("the printout was not ended in its font");
    return recorder.lines();
}

// The default date matches the one printed() passes, so cases that don't care about the date can
// leave it out on both sides.
QString heading(int page, const QString& date = QStringLiteral("D"))
{
    return at({{1, QStringLiteral("Larderwick List For ") + date},
               {105, QStringLiteral("Page  %1").arg(page)}});
}

// An item without a coupon has one blank at column 125, where the grid has a cell of two blanks.
// The size is passed as it is printed: two blanks for an item without one.
QString itemLine(const char* quantity, const char* size, const char* item, const char* maker,
                 const char* price, const char* cost, bool coupon)
{
    return at({{4, QString::fromLatin1(quantity)},
               {10, QString::fromLatin1(size)},
               {30, QString::fromLatin1(item)},
               {65, QString::fromLatin1(maker)},
               {100, QString::fromLatin1(price)},
               {110, QString::fromLatin1(cost)},
               {125, coupon ? QStringLiteral("Coupon") : QStringLiteral(" ")}});
}

// The amount starts at column 110, as an item's cost does in itemLine(), with the currency sign
// five columns before it.
QString amountLine(int column, const QString& label, const char* shown)
{
    return at({{column, label}, {105, QStringLiteral("$")}, {110, QString::fromLatin1(shown)}});
}

QString subTotalLine(const char* category, const char* shown)
{
    return amountLine(2, QString::fromLatin1(category) + QStringLiteral("  Sub-Total ="), shown);
}

// Four lines, the first and third of them empty. They follow the last sub-total, or make up the
// whole printout when nothing is listed.
QStringList closingLines(const char* tax, const char* grand)
{
    return {QString(), amountLine(10, QStringLiteral("  Tax Total ="), tax), QString(),
            amountLine(10, QStringLiteral("  Grand Total ="), grand)};
}

} // namespace

// The grid rows and the printout are tested apart because they differ in layout, in grouping of
// thousands and in how tax is rounded. Qt Test runs a slot once for each row of the function of
// the same name with "_data"; pageRule() and longList() have none and run once.
class TestShoppingList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first case; the expected texts hold amounts in one fixed form, such as
    // 1,250.00.
    void initTestCase() { pinTestLocale(); }

    void gridRows_data();
    void gridRows();
    void printedLines_data();
    void printedLines();
    void pageRule();
    void longList();
};

void TestShoppingList::gridRows_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("rate"); // "" : no rate stored
    QTest::addColumn<QStringList>("rows");

    // An item that isn't listed brings no category row either, so the closing rows stand alone,
    // all at zero.
    QTest::newRow("nothing on the list") << Items{unlisted("Snacks", "Pretzels")} << "0.06"
                                         << closing("0.00", "0.06", "0.00", "0.00");
    // 2 x 3.25 = 6.50, and the tax stays 0.00 despite the rate because the item isn't taxable. The
    // unlisted tea comes first, so its category must not open a group.
    QTest::newRow("one item")
        << Items{unlisted("Beverages", "Tea"), listed("Dairy Products", "Milk", 2, "3.25")}
        << "0.06"
        << QStringList{QStringLiteral("Dairy Products"),
                       cells({"", "2", "1 lb", "Milk", "Meadow", "3.25", "6.50", "  "})} +
               closing("6.50", "0.06", "0.00", "6.50");
    // The change of category closes the first group with its own sub-total of 3.25. The last
    // sub-total covers just the second group, 2.00, while the grand total covers both: 3.25 + 2.00
    // = 5.25.
    QTest::newRow("two categories")
        << Items{listed("Dairy Products", "Milk", 1, "3.25", false, true),
                 unlisted("Dairy Products", "Cheese"), listed("Snacks", "Pretzels", 1, "2")}
        << "0.06"
        << QStringList{QStringLiteral("Dairy Products"),
                       cells({"", "1", "1 lb", "Milk", "Meadow", "3.25", "3.25", "Coupon"}),
                       total("Sub Total =", "3.25"),
                       QStringLiteral(" "),
                       QStringLiteral("Snacks"),
                       cells({"", "1", "1 lb", "Pretzels", "Meadow", "2.00", "2.00", "  "})} +
               closing("2.00", "0.06", "0.00", "5.25");
    // 3.75 x 0.06 = 0.225, shown rounded half away from zero.
    QTest::newRow("quantity 3 at 1.25, taxable")
        << Items{listed("Produce", "Apples", 3, "1.25", true)} << "0.06"
        << QStringList{QStringLiteral("Produce"),
                       cells({"", "3", "1 lb", "Apples", "Meadow", "1.25", "3.75", "  "})} +
               closing("3.75", "0.06", "0.23", "3.98");
    // 10.20 x 0.0625 = 0.6375, shown as 0.64; the grand total of 10.8375 is shown as 10.84.
    QTest::newRow("0.0625 on 10.20")
        << Items{listed("Produce", "Melon", 2, "5.10", true)} << "0.0625"
        << QStringList{QStringLiteral("Produce"),
                       cells({"", "2", "1 lb", "Melon", "Meadow", "5.10", "10.20", "  "})} +
               closing("10.20", "0.0625", "0.64", "10.84");
    // The rate applied once to 0.08: 0.005192, kept as 0.0052.
    Items pennies;
    for (int i = 0; i < 8; ++i)
        pennies << listed("Staples", "Salt", 1, "0.01", true);
    QStringList pennyRows{QStringLiteral("Staples")};
    for (int i = 0; i < 8; ++i)
        pennyRows << cells({"", "1", "1 lb", "Salt", "Meadow", "0.01", "0.01", "  "});
    // The grand total is 0.08 + 0.0052 = 0.0852, shown as 0.09. The same items on paper come to
    // 0.08, because there the tax is rounded item by item.
    QTest::newRow("0.0649 on eight items of 0.01")
        << pennies << "0.0649" << pennyRows + closing("0.08", "0.0649", "0.01", "0.09");
    // The item is taxable, so the tax of 0.00 comes from the rate alone. Amounts in the grid have
    // no thousands separator, unlike those on paper.
    QTest::newRow("zero rate, no separator in 1234.50")
        << Items{listed("Beverages", "Coffee", 1, "1234.5", true)} << "0"
        << QStringList{QStringLiteral("Beverages"),
                       cells({"", "1", "1 lb", "Coffee", "Meadow", "1234.50", "1234.50", "  "})} +
               closing("1234.50", "0", "0.00", "1234.50");
    // Written by another tool: a tab or line break in a text shows as a blank, so that every
    // later cell stays in its column; the group follows the stored category.
    QTest::newRow("control characters in the texts")
        << Items{listed("Deli\tMeats", "Ham\tsliced", 1, "2", false, true, "1\nlb",
                        "Smoke\r\nhouse"),
                 listed("Deli\tMeats", "Salami", 1, "3")}
        << "0"
        << QStringList{QStringLiteral("Deli Meats"),
                       cells({"", "1", "1 lb", "Ham sliced", "Smoke  house", "2.00", "2.00",
                              "Coupon"}),
                       cells({"", "1", "1 lb", "Salami", "Meadow", "3.00", "3.00", "  "})} +
               closing("5.00", "0", "0.00", "5.00");
    // Written by another tool: no price, no quantity, no rate. They count as 0.
    QTest::newRow("missing price, quantity and rate")
        << Items{listed("Snacks", "Chips", std::nullopt, "1.50", true),
                 listed("Snacks", "Nuts", 2, nullptr, true, false, "", "")}
        << ""
        << QStringList{QStringLiteral("Snacks"),
                       cells({"", "", "1 lb", "Chips", "Meadow", "1.50", "0.00", "  "}),
                       cells({"", "2", "", "Nuts", "", "0.00", "0.00", "  "})} +
               closing("0.00", "0", "0.00", "0.00");
}

void TestShoppingList::gridRows()
{
    QFETCH(Items, items);
    QFETCH(QString, rate);
    QFETCH(QStringList, rows);
    // An empty rate stands for none stored. The list then works as with a rate of 0, down to the
    // label "Tax at 0 =".
    ShoppingListRows list(rate.isEmpty() ? std::nullopt : Money::fromPlainString(rate));
    // as_const keeps the loop from detaching the implicitly shared list.
    for (const GroceryItem& item : std::as_const(items))
        QVERIFY(list.add(item).ok());
    // The last group's sub-total, the tax and the grand total can be known only after the last
    // item, so the rows are compared after finish().
    QVERIFY(list.finish().ok());
    QCOMPARE(list.rows(), rows);
}

void TestShoppingList::printedLines_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("lines");

    // With nothing listed no page heading is printed, just the closing lines.
    QTest::newRow("nothing on the list")
        << Items{unlisted("Snacks", "Pretzels")} << "0.06" << closingLines("0.00", "0.00");
    // The empty size is printed as two blanks. 3 x 1.99 = 5.97, untaxed, so the grand total equals
    // the sub-total.
    QTest::newRow("one item, no size and no coupon")
        << Items{listed("Snacks", "Pretzels", 3, "1.99", false, false, "")} << "0.06"
        << QStringList{heading(1),
                       QString(),
                       QString(),
                       at({{2, QStringLiteral("Snacks")}}),
                       itemLine("3", "  ", "Pretzels", "Meadow", "1.99", "5.97", false),
                       QString(),
                       subTotalLine("Snacks", "5.97")} +
               closingLines("0.00", "5.97");
    // 2 x 1250 = 2,500.00, and with the second group's 1.00 the grand total is 2,501.00. The
    // second category follows on the same page after one empty line, without a new heading.
    QTest::newRow("two categories, thousands grouped")
        << Items{listed("Beverages", "Coffee", 2, "1250", false, true),
                 listed("Snacks", "Pretzels", 1, "1")}
        << "0"
        << QStringList{heading(1),
                       QString(),
                       QString(),
                       at({{2, QStringLiteral("Beverages")}}),
                       itemLine("2", "1 lb", "Coffee", "Meadow", "1,250.00", "2,500.00", true),
                       QString(),
                       subTotalLine("Beverages", "2,500.00"),
                       QString(),
                       at({{2, QStringLiteral("Snacks")}}),
                       itemLine("1", "1 lb", "Pretzels", "Meadow", "1.00", "1.00", false),
                       QString(),
                       subTotalLine("Snacks", "1.00")} +
               closingLines("0.00", "2,501.00");
    // Each control character becomes one blank, so "\r\n" leaves two in "Smoke  house".
    QTest::newRow("control characters in the texts")
        << Items{listed("Deli\tMeats", "Ham\tsliced", 1, "2", false, true, "1\nlb",
                        "Smoke\r\nhouse")}
        << "0"
        << QStringList{heading(1),
                       QString(),
                       QString(),
                       at({{2, QStringLiteral("Deli Meats")}}),
                       itemLine("1", "1 lb", "Ham sliced", "Smoke  house", "2.00", "2.00", true),
                       QString(),
                       subTotalLine("Deli Meats", "2.00")} +
               closingLines("0.00", "2.00");
    // 0.069 + 0.141, item by item.
    QTest::newRow("0.06 on 1.15 and 2.35")
        << Items{listed("Produce", "Pears", 1, "1.15", true),
                 listed("Produce", "Plums", 1, "2.35", true)}
        << "0.06"
        << QStringList{heading(1),
                       QString(),
                       QString(),
                       at({{2, QStringLiteral("Produce")}}),
                       itemLine("1", "1 lb", "Pears", "Meadow", "1.15", "1.15", false),
                       itemLine("1", "1 lb", "Plums", "Meadow", "2.35", "2.35", false),
                       QString(),
                       subTotalLine("Produce", "3.50")} +
               closingLines("0.21", "3.71");
    // Each item's 0.000649 is kept as 0.0006: 0.0048 in all, printed as 0.00.
    Items pennies;
    QStringList pennyLines{heading(1), QString(), QString(), at({{2, QStringLiteral("Staples")}})};
    for (int i = 0; i < 8; ++i) {
        pennies << listed("Staples", "Salt", 1, "0.01", true);
        pennyLines << itemLine("1", "1 lb", "Salt", "Meadow", "0.01", "0.01", false);
    }
    // The grand total is 0.08 + 0.0048 = 0.0848, printed as 0.08.
    QTest::newRow("0.0649 on eight items of 0.01")
        << pennies << "0.0649"
        << pennyLines + QStringList{QString(), subTotalLine("Staples", "0.08")} +
               closingLines("0.00", "0.08");
}

void TestShoppingList::printedLines()
{
    QFETCH(Items, items);
    QFETCH(QString, rate);
    QFETCH(QStringList, lines);
    // The temporary Latin-1 bytes live until the whole comparison has ended, so the raw pointer
    // stays valid while printed() reads it.
    QCOMPARE(printed(items, rate.toLatin1().constData()), lines);
}

void TestShoppingList::pageRule()
{
    // 57 items of one category fill page 1; the 58th begins page 2 under the heading and the
    // category's name again. Then a category begins right where page 3 begins.
    Items items;
    // 114 items fill two pages of 57, which pushes the sub-total of 114.00 to the top of page 3.
    for (int i = 0; i < 58 + 56; ++i)
        items << listed("Produce", "Kale", 1, "1");
    items << listed("Snacks", "Pretzels", 1, "2");
    const QStringList lines = printed(items, "0");
    // Splits the lines at each "\f". The list starts with one empty page, so last() is valid from
    // the first line on and the number of pages is one more than the number of breaks.
    const QList<QStringList> pages = [&] {
        QList<QStringList> split{{}};
        for (const QString& line : lines) {
            if (line == QStringLiteral("\f"))
                split.append(QStringList());
            else
                split.last().append(line);
        }
        return split;
    }();
    // Must come before the pages are indexed: a failed comparison leaves the test here instead of
    // reading past the end.
    QCOMPARE(pages.size(), 3);
    const QString kale = itemLine("1", "1 lb", "Kale", "Meadow", "1.00", "1.00", false);
    const QString produce = at({{2, QStringLiteral("Produce")}});
    // Three heading lines, the category's name and 57 items: 3 + 1 + 57 = 61.
    QCOMPARE(pages[0].size(), 61);
    QCOMPARE(pages[0].count(kale), 57);
    // The outer parentheses are needed, as the preprocessor would otherwise take the commas within
    // the braces for separators of macro arguments.
    QCOMPARE(pages[1].mid(0, 5), (QStringList{heading(2), QString(), QString(), produce, kale}));
    QCOMPARE(pages[1].count(kale), 57);
    // Page 3 starts with the sub-total, so the finished category's name isn't repeated under the
    // heading. 114.00 + 2.00 = 116.00.
    QCOMPARE(pages[2],
             (QStringList{heading(3), QString(), QString(), subTotalLine("Produce", "114.00"),
                          QString(), at({{2, QStringLiteral("Snacks")}}),
                          itemLine("1", "1 lb", "Pretzels", "Meadow", "2.00", "2.00", false),
                          QString(), subTotalLine("Snacks", "2.00")} +
              closingLines("0.00", "116.00")));
}

void TestShoppingList::longList()
{
    // Far more rows than a 16-bit counter holds, in the grid and on paper.
    const int count = 40000;
    // Grid and printout get the same items and rate, so their totals can be held against each
    // other.
    ShoppingListRows grid(amount("0.05"));
    ShoppingPrintout printout(amount("0.05"), QStringLiteral("D"));
    for (int i = 0; i < count; ++i) {
        const GroceryItem item =
            listed(i < count / 2 ? "Produce" : "Snacks", "Kale", 1, "0.5", true);
        QVERIFY(grid.add(item).ok());
        QVERIFY(printout.add(item).ok());
    }
    QVERIFY(grid.finish().ok());
    QVERIFY(printout.finish().ok());
    // Two groups: category row and sub-total each, one separator, the closing three.
    QCOMPARE(grid.rows().size(), count + 2 * 2 + 1 + 3);
    // 40000 x 0.50 = 20000.00, plus 5% tax of 1000.00. An item's tax of 0.025 loses nothing when
    // kept to four decimals, so the paper's item-by-item sum reaches the same total.
    QCOMPARE(grid.rows().constLast(), total("Grand Total =", "21000.00"));

    RecordingPrinter recorder;
    QVERIFY(sendPrintout(recorder, printout.lines()).ok());
    QCOMPARE(recorder.pages(), printout.pages());
    // At 57 items on a full page, as in pageRule(), 40000 items need at least 702 pages.
    QVERIFY(printout.pages() > 700);
    const QStringList lines = recorder.lines();
    // Breaks stand between pages and none follows the last, hence one fewer than the pages.
    QCOMPARE(lines.count(QStringLiteral("\f")), printout.pages() - 1);
    QCOMPARE(lines.count(heading(printout.pages())), 1);
    QCOMPARE(lines.constLast(), amountLine(10, QStringLiteral("  Grand Total ="), "21,000.00"));
    // No page but the last, with its closing lines, carries more than 65 counted lines.
    qsizetype onPage = 0;
    qsizetype most = 0;
    // A page is measured when the break after it is met. The last page has no break, so its count
    // stays in onPage and never reaches most, which is what exempts it from the bound.
    for (const QString& line : lines) {
        if (line == QStringLiteral("\f")) {
            most = qMax(most, onPage);
            onPage = 0;
        } else {
            ++onPage;
        }
    }
    QVERIFY(most <= 65);
}

// A QCoreApplication is enough, as nothing here opens a window. The .moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestShoppingList)
#include "tst_shoppinglist.moc"
