/*
 * Holds the fixed texts, colours and box positions of the window's help and hands them out as two
 * read-only lists. makeTopics() builds the topics one after another, with lines() turning each
 * topic's strings into one text, and helpTopics() keeps the result for the rest of the run.
 * helpSubmenus() supplies the headings for the topics whose menu value is not Help. The two lists
 * meet only in the HelpMenu value, so a topic put under a new submenu also needs a row in the
 * second list. The order of the entries is itself data, since it gives the order of the menu.
 */
#include "helptopics.h"

#include <QStringList>

namespace {

// Text colours a topic can fix for itself. Where a topic passes a default QColor() instead, the
// colour is invalid, which stands for the platform's own choice and not for black.
const QColor DarkRed(0x80, 0x00, 0x00);
const QColor Black(0x00, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);

// Every line ends with CR LF.
QString lines(const QStringList& text)
{
    // join() puts CR LF between the strings only, so the last one gets its own: {"a", "b"} becomes
    // "a", CR LF, "b", CR LF. An empty string in the list therefore gives an empty line, and an
    // empty list still gives one CR LF.
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A line of one space, used mostly to keep the text off the top edge of its box. It looks like the
// empty line QString() gives but is one character longer, which matters when texts are compared.
const QString Blank = QStringLiteral(" ");

// Each entry is filled by position in the order of HelpTopic's fields: menu item, caption, menu,
// separator, box, rectangle, text colour, background, help. Five of the nine are strings, so two
// of them swapped would still compile. The order of the entries is the order of the menu, and the
// topics of one submenu stand together.
QList<HelpTopic> makeTopics()
{
    using M = HelpMenu;
    // The rectangles are left, top, width and height in twips, 1440 to the inch. At 96 dots per
    // inch a pixel is 15 twips, so the first box, 1320, 1200, 6255, 1455, lies at 88, 80 and
    // measures 417 by 97 pixels.
    QList<HelpTopic> topics;
    // With the menu value Help and an empty separator, this entry sits directly in the Help menu,
    // ahead of the submenus, with no line above it.
    topics << HelpTopic{
        QStringLiteral("mnuHlpCategories"),
        QStringLiteral("Categories"),
        M::Help,
        {},
        QStringLiteral("txtHlpCategory"),
        QRect(1320, 1200, 6255, 1455),
        DarkRed,
        QColor(),
        lines({Blank,
               QStringLiteral("   Every record of the master list is filed under a CATEGORY,"),
               QStringLiteral("   and the categories are how records are created, kept and"),
               QStringLiteral("   looked over. Click the picture of a category to bring up"),
               QStringLiteral("   the first record filed under it.")})};
    // As the first topic of Command Keys, this one carries the separator for the whole submenu:
    // mnuSep1 goes above the submenu's heading, not inside it. A topic placed before this one in
    // the submenu would have to take the separator over. The text opens with 340 spaces instead of
    // Blank: one line to lines(), with a single CR LF, but several rows in a box that wraps it.
    topics << HelpTopic{
        QStringLiteral("mnuHlpAdd"),
        QStringLiteral("Add"),
        M::CommandKeys,
        QStringLiteral("mnuSep1"),
        QStringLiteral("txtHlpAdd"),
        QRect(1200, 840, 7335, 2535),
        DarkRed,
        QColor(),
        lines({QString(340, QLatin1Char(' ')),
               QStringLiteral("   Press the ADD button to begin a new record in the CATEGORY"),
               QStringLiteral("   now shown. Type its ITEM, MAKER, SIZE and PRICE, then click"),
               QStringLiteral("   NEXT or PREVIOUS: that adds the new record to the database."),
               QString(), QStringLiteral("   A record whose ITEM is left out is not added.")})};
    // This text has no Blank at its head and starts on the first row, which suits a low box: 855
    // twips are 57 pixels at 96 dots per inch.
    topics << HelpTopic{
        QStringLiteral("mnuHlpNext"),
        QStringLiteral("Next"),
        M::CommandKeys,
        {},
        QStringLiteral("txtHlpNext"),
        QRect(1320, 1080, 6375, 855),
        DarkRed,
        QColor(),
        lines({QStringLiteral(" To access the next record associated with the current CATEGORY"),
               QStringLiteral(" click on the NEXT button.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpPrevious"),
        QStringLiteral("Previous"),
        M::CommandKeys,
        {},
        QStringLiteral("txtHlpPrevious"),
        QRect(2040, 1440, 6375, 855),
        Black,
        QColor(),
        lines({QStringLiteral(" To access the previous record associated with the current"),
               QStringLiteral(" CATEGORY click on the PREVIOUS button.")})};
    // Both colours are left invalid here, so text and background follow the platform together. The
    // QString() between the two sentences makes the empty line that parts them.
    topics << HelpTopic{
        QStringLiteral("mnuHlpDelete"),
        QStringLiteral("Delete"),
        M::CommandKeys,
        {},
        QStringLiteral("txtHlpDelete"),
        QRect(1680, 960, 6375, 1815),
        QColor(),
        QColor(),
        lines({Blank, QStringLiteral("   DELETE takes the record now on display out of the"),
               QStringLiteral("   database."), QString(),
               QStringLiteral("   Use it with care: a deleted record cannot be brought"),
               QStringLiteral("   back, and DELETE  can cross CATEGORY boundries.")})};
    // Even a single sentence goes through lines(), so that it ends with CR LF like the longer
    // texts.
    topics << HelpTopic{QStringLiteral("mnuHlpClose"),
                        QStringLiteral("Close"),
                        M::CommandKeys,
                        {},
                        QStringLiteral("txtHlpClose"),
                        QRect(3000, 2640, 4335, 375),
                        QColor(),
                        QColor(),
                        lines({QStringLiteral(" Click Close to leave the LDK master list page.")})};
    // Entering Data begins here. The empty separator means that its heading follows Command Keys
    // with no line between them.
    topics << HelpTopic{
        QStringLiteral("mnuHlpItem"),
        QStringLiteral("Item"),
        M::EnteringData,
        {},
        QStringLiteral("txtHlpItem"),
        QRect(960, 1680, 6375, 1215),
        Black,
        QColor(),
        lines({Blank, QStringLiteral("   ITEM says what kind of record is being added, for"),
               QStringLiteral("   example Juice, Plastic Spoons or Green Beans.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpMaker"),
        QStringLiteral("Maker"),
        M::EnteringData,
        {},
        QStringLiteral("txtHlpMaker"),
        QRect(1080, 2040, 6255, 1335),
        Black,
        QColor(),
        lines({Blank, QStringLiteral("   MAKER is the company that makes the product, such"),
               QStringLiteral("   as Fizzwell for a soft drink, Hearthpot for a canned"),
               QStringLiteral("   stew or Glossmere for a furniture polish.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpSize"),
        QStringLiteral("Size"),
        M::EnteringData,
        {},
        QStringLiteral("txtHlpSize"),
        QRect(1200, 2160, 6375, 1095),
        Black,
        QColor(),
        lines({Blank, QStringLiteral("   SIZE is the unit measure of the entry: a number of"),
               QStringLiteral("   ounces, per pound, or small, medium and large.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpPrice"),
        QStringLiteral("Price"),
        M::EnteringData,
        {},
        QStringLiteral("txtHlpPrice"),
        QRect(1560, 960, 6015, 1215),
        Black,
        QColor(),
        lines({Blank, QStringLiteral("   PRICE is what one unit of the entry costs, typed"),
               QStringLiteral("   as a decimal number.")})};
    // Print Controls begins here, again without a separator. Its topics run on to Print List.
    topics << HelpTopic{
        QStringLiteral("mnuHlpAddToPrintList"),
        QStringLiteral("Add to Print List"),
        M::PrintControls,
        {},
        QStringLiteral("txtHlpAddToPrintList"),
        QRect(2160, 1560, 6255, 1215),
        QColor(),
        QColor(),
        lines({Blank, QStringLiteral("   Tick Add to Print List whenever the item on display"),
               QStringLiteral("   should go on the list for your trip to the grocer.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpClearPrintList"),
        QStringLiteral("Clear Print List"),
        M::PrintControls,
        {},
        QStringLiteral("txtHlpClearPrintList"),
        QRect(1080, 1800, 6975, 1095),
        Black,
        QColor(),
        lines({Blank,
               QStringLiteral("   Tick Clear Print List to take every Add to Print List mark"),
               QStringLiteral("   out of the LDK database: no item of the current listing"),
               QStringLiteral("   stays selected.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpTaxable"),
        QStringLiteral("Taxable"),
        M::PrintControls,
        {},
        QStringLiteral("txtHlpTaxable"),
        QRect(1920, 1080, 6975, 1095),
        Black,
        QColor(),
        lines({Blank,
               QStringLiteral("   Tick Taxable whenever the item is taxed. The rate applied"),
               QStringLiteral("   is the one set with the Sales Tax Rate menu option.")})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpCoupon"),
        QStringLiteral("Coupon"),
        M::PrintControls,
        {},
        QStringLiteral("txtHlpCoupon"),
        QRect(960, 600, 6495, 1215),
        QColor(),
        QColor(),
        lines({Blank, QStringLiteral("   Tick Coupon whenever an item to be printed comes with"),
               QStringLiteral("   a coupon to hand in at the grocer.")})};
    // The caption says View List while the names say CreateList, so a topic has to be looked up by
    // its name and shown by its caption; neither can be formed from the other. This is the tallest
    // box: 4215 twips, 281 pixels at 96 dots per inch, for 17 lines of text, about 16 pixels each.
    // Lines added to the text need a taller rectangle.
    topics << HelpTopic{
        QStringLiteral("mnuHlpCreateList"),
        QStringLiteral("View List"),
        M::PrintControls,
        {},
        QStringLiteral("txtHlpCreateList"),
        QRect(720, 1080, 6495, 4215),
        Black,
        QColor(),
        lines({Blank, QStringLiteral("   View List makes a report on the screen of the"),
               QStringLiteral("   records chosen for the list."), QString(),
               QStringLiteral("   The categories are its sub-lists. Each record"),
               QStringLiteral("   shows:"),
               QStringLiteral("      - its item, maker, size and unit price,"),
               QStringLiteral("      - whether a coupon goes with it,"),
               QStringLiteral("      - a total price: its quantity times its price."), QString(),
               QStringLiteral("   Each category ends with a subtotal. After the"),
               QStringLiteral("   last one come:"),
               QStringLiteral("      - a taxable total, at the rate set with the"),
               QStringLiteral("        sales tax menu option,"),
               QStringLiteral("      - a grand total, the subtotals and the"),
               QStringLiteral("        taxable total added up."), Blank})};
    topics << HelpTopic{
        QStringLiteral("mnuHlpPrintList"),
        QStringLiteral("Print List"),
        M::PrintControls,
        {},
        QStringLiteral("txtHlpPrintList"),
        QRect(1560, 2040, 6135, 855),
        Black,
        QColor(),
        lines({Blank,
               QStringLiteral("   Print List sends the Larderwick list to the default printer.")})};
    // The menu value returns to Help, so this entry stands in the Help menu itself, below the
    // submenus, with mnuSep4 directly above it. The white background is fixed and does not follow
    // the platform.
    topics << HelpTopic{
        QStringLiteral("mnuHlpQuantity"),
        QStringLiteral("Quantity"),
        M::Help,
        QStringLiteral("mnuSep4"),
        QStringLiteral("txtHlpQuantity"),
        QRect(1920, 1080, 6495, 1695),
        Black,
        White,
        lines({Blank, QStringLiteral("   Choose how many to buy with the radio buttons of the"),
               QStringLiteral("   Quantity box. The number chosen shows in the blue"),
               QStringLiteral("   quantity box beside the price.")})};
    // The menu item's name has "Sale" where the box's name has "Sales". Both are stored as they
    // stand, and code that finds one by the other must go through this entry.
    topics << HelpTopic{
        QStringLiteral("mnuHlpSaleTaxRate"),
        QStringLiteral("Sales Tax Rate"),
        M::Help,
        QStringLiteral("mnuSep5"),
        QStringLiteral("txtHlpSalesTaxRate"),
        QRect(1680, 3600, 5775, 1095),
        QColor(),
        White,
        lines({Blank, QStringLiteral("   The Sale Tax Rate menu option sets the sales tax"),
               QStringLiteral("   where you live. Enter the rate for taxable items as"),
               QStringLiteral("   a decimal between .001 and .999.")})};
    return topics;
}

} // namespace

const QList<HelpTopic>& helpTopics()
{
    // Built at the first call and kept until the program ends, so references to the list and its
    // entries stay good. The first call belongs after main() has begun: makeTopics() reads Blank
    // and the colours, which are set up at program start in no fixed order relative to other
    // source files.
    static const QList<HelpTopic> topics = makeTopics();
    return topics;
}

const QList<HelpSubmenu>& helpSubmenus()
{
    // The rows follow the order in which the submenus first appear among the topics.
    // HelpMenu::Help has no row, because its topics need no heading. The item names share no
    // common prefix beyond "mnu", so they are listed and not composed.
    static const QList<HelpSubmenu> submenus = {
        {HelpMenu::CommandKeys, QStringLiteral("mnuHlpCommandKeys"),
         QStringLiteral("Command Keys...")},
        {HelpMenu::EnteringData, QStringLiteral("mnuEnteringData"),
         QStringLiteral("Entering Data...")},
        {HelpMenu::PrintControls, QStringLiteral("mnuHlpPrintControls"),
         QStringLiteral("Print Controls...")},
    };
    return submenus;
}
