// The controls of the master-list window, placed in twips as the window was designed.
#include "frmform1.h"

#include "core/binding.h"
#include "core/categories.h"
#include "groceryrules.h"
#include "groceryschema.h"
#include "helptopics.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// These colours stand above the looks because objects in one source file are initialised in the
// order they are written, and the looks copy them. WindowColour paints the client area and is also
// the background of the frames, check boxes and option buttons, so those blend into the window;
// change it here and all of them follow.
const QColor WindowColour(0xFF, 0xC0, 0x80);
const QColor Navy(0x00, 0x00, 0x40);
const QColor Blue(0x00, 0x00, 0x80);
const QColor Red(0xC0, 0x00, 0x00);
const QColor Olive(0xC0, 0xC0, 0x00);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Maroon(0x80, 0x00, 0x00);

// "Category", "Item", "Maker", "Size" and "Price".
const Look CaptionLook{.size = TextSize,
                       .bold = true,
                       .background = QColor(0xE0, 0xE0, 0xE0),
                       .text = Maroon,
                       .alignment = Qt::AlignCenter};
const Look CategoryLook{.size = LargeTextSize,
                        .bold = true,
                        .background = QColor(0xFF, 0x80, 0x00),
                        .text = Navy,
                        .border = true};

// The item's quantity and cost, in boxed labels.
Look costLook(const QColor& background, bool italic = false,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Look members left out keep the defaults Look gives them. Designated initialisers have to
    // follow the order in which Look declares its members, so a new one cannot simply be added at
    // the end.
    return {.size = TextSize,
            .bold = true,
            .italic = italic,
            .background = background,
            .text = Qt::black,
            .alignment = alignment,
            .border = true};
}
const Look QuantityLook = costLook(QColor(0xC0, 0xFF, 0xFF), false, Qt::AlignCenter);
const Look PreTaxLook = costLook(QColor(0x80, 0xFF, 0x80));
const Look SalesTaxLook = costLook(QColor(0xFF, 0xC0, 0xC0), true);
const Look TotalCostLook = costLook(QColor(0xE0, 0xE0, 0xE0));

// Maker and Size keep the platform's font.
const Look ItemBoxLook{.size = TextSize, .bold = true, .background = Olive, .text = Navy};
const Look MakerBoxLook{.background = Olive, .text = Navy};
const Look SizeBoxLook{.background = Yellow, .text = Navy};
const Look PriceBoxLook{.size = TextSize, .bold = true, .background = Yellow, .text = Blue};

// Only the caption colour differs between the two frames; the background is the window's own, so a
// frame shows as an outline and a title rather than as a filled panel.
Look frameLook(const QColor& caption)
{
    return {.size = TextSize,
            .bold = true,
            .italic = true,
            .background = WindowColour,
            .text = caption};
}

Look printControlLook(const QColor& caption)
{
    return {.size = LargeTextSize, .bold = true, .background = WindowColour, .text = caption};
}

// One category picture as designed, in twips (1440 to the inch, so 15 to a pixel at 96 dots per
// inch). There is no width here because createPictures gives every picture 615.
struct PictureDesign {
    int left;
    int top;
    int height;
    QColor background; // invalid: the platform's default
    int label;         // the number of its caption label
};

// Row n - 1 describes Picture n and belongs to name n - 1 of categoryNames(), so rows must not be
// reordered on their own. The first ten form the left column, 600 twips apart and 615 high, so
// each overlaps the next by 15; the last six form a second column, 360 apart. The 16 here and in
// the loops has to agree with CategoryCount, which sizes m_pictures and m_pictureLabels.
const PictureDesign Pictures[16] = {
    {240, 120, 615, QColor(0xC0, 0xC0, 0xC0), 2},
    {240, 720, 615, QColor(0x80, 0x80, 0xFF), 1},
    {240, 1320, 615, QColor(0xFF, 0x80, 0x00), 3},
    {240, 1920, 615, QColor(0x80, 0x80, 0xFF), 4},
    {240, 2520, 615, QColor(0x00, 0xC0, 0xC0), 5},
    {240, 3120, 615, QColor(0x00, 0x80, 0x80), 6},
    {240, 3720, 615, QColor(0xC0, 0xC0, 0xFF), 7},
    {240, 4320, 615, QColor(0xFF, 0xC0, 0xFF), 8},
    {240, 4920, 615, QColor(), 9},
    {240, 5520, 615, QColor(0x80, 0x00, 0x80), 10},
    {3240, 3600, 390, QColor(0xC0, 0x00, 0x00), 11},
    {3240, 3960, 390, QColor(0xC0, 0xC0, 0x00), 12},
    {3240, 4320, 390, QColor(0x00, 0xC0, 0xC0), 13},
    {3240, 4680, 400, QColor(0xE0, 0xE0, 0xE0), 14},
    {3240, 5040, 390, QColor(0xC0, 0x00, 0x00), 15},
    {3240, 5400, 390, QColor(0xFF, 0xFF, 0x80), 16},
};

} // namespace

// Builds the whole window and fills the control members, but connects only the pictures and the
// help items. connectHandlers and bindControls dereference the members set here, so they can run
// only afterwards.
void FrmForm1::createControls()
{
    setObjectName(QStringLiteral("frmForm1"));
    setWindowTitle(QStringLiteral("Update Master List"));

    // The window takes ownership of its central widget, and the controls made on it go with it.
    // Their rectangles are relative to this widget, not to the window, so the menu bar does not
    // shift them.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setColours(client, WindowColour);
    setCentralWidget(client);

    // Each row gives the address of the member to fill, the object name, the text, the place in
    // twips and the look. The five labels with an empty text are output fields that get their
    // captions while the program runs.
    const LayoutRow<EventLabel> labels[] = {
        {&m_label19, "Label19", "Category", QRect(3240, 240, 1575, 255), CaptionLook},
        {&m_lblCategory, "lblCategory", "", QRect(4920, 240, 4335, 255), CategoryLook},
        {&m_label20, "Label20", "Item", QRect(3240, 720, 1575, 255), CaptionLook},
        {&m_label17, "Label17", "Maker", QRect(3240, 1200, 1575, 255), CaptionLook},
        {&m_lblSize, "lblSize", "Size", QRect(3240, 1680, 1575, 255), CaptionLook},
        {&m_label18, "Label18", "Price", QRect(3240, 2160, 1575, 255), CaptionLook},
        {&m_lblQty, "lblQty", "", QRect(5880, 2160, 495, 285), QuantityLook},
        {&m_lblPreTax, "lblPreTax", "", QRect(6600, 2160, 795, 285), PreTaxLook},
        {&m_lblSalesTax, "lblSalesTax", "", QRect(7560, 2160, 645, 285), SalesTaxLook},
        {&m_lblTotalCost, "lblTotalCost", "", QRect(8400, 2160, 795, 285), TotalCostLook},
    };
    // Stores each new control through its row's member address; the loops further down rely on
    // this when they use *row.control straight after such a call.
    makeControls(client, labels);

    const LayoutRow<EventTextBox> boxes[] = {
        {&m_txtItem, "txtItem", "Item", QRect(4920, 600, 4335, 285), ItemBoxLook},
        {&m_txtMaker, "txtMaker", "Maker", QRect(4920, 1200, 4335, 285), MakerBoxLook},
        {&m_txtSize, "txtSize", "Size", QRect(4920, 1680, 4335, 285), SizeBoxLook},
        {&m_txtPrice, "txtPrice", "Price", QRect(4920, 2160, 800, 285), PriceBoxLook},
    };
    makeControls(client, boxes);
    m_txtItem->setMaxLength(40);
    m_txtMaker->setMaxLength(40);
    m_txtSize->setMaxLength(25);
    m_txtPrice->setMaxLength(0);
    for (const LayoutRow<EventTextBox>& row : boxes)
        greyWhenDisabled(*row.control);

    const LayoutRow<QPushButton> buttons[] = {
        {&m_cmdPrevious, "cmdPrevious", "Previous", QRect(3240, 2640, 975, 375), ButtonLook},
        {&m_cmdNext, "cmdNext", "Next", QRect(4320, 2640, 975, 375), ButtonLook},
        {&m_cmdClose, "cmdClose", "Close", QRect(5400, 2640, 735, 375), ButtonLook},
        {&m_cmdAdd, "cmdAdd", "Add", QRect(3240, 3120, 975, 375), ButtonLook},
        {&m_cmdDelete, "cmdDelete", "Delete", QRect(4320, 3120, 975, 375), ButtonLook},
        {&m_cmdCreateList, "cmdCreateList", "View List", QRect(7920, 3480, 1215, 375), ButtonLook},
        {&m_cmdPrintList, "cmdPrintList", "Print List", QRect(7920, 3960, 1215, 375), ButtonLook},
    };
    makeControls(client, buttons);
    // Enter presses the button that has the focus, as on the platform the window comes from.
    for (const LayoutRow<QPushButton>& row : buttons)
        (*row.control)->setAutoDefault(true);
    setCancelButton(this, m_cmdClose);

    // Frame2 lies within Frame1's area (6360 to 9135 across, inside 6240 to 9255), yet both are
    // children of the client widget, as are the check boxes and list buttons that appear inside
    // Frame1. Moving a frame therefore leaves those behind, and only setStackingAndTabOrder keeps
    // Frame1 from covering them.
    const LayoutRow<QGroupBox> frames[] = {
        {&m_frame1, "Frame1", "Print Controls", QRect(6240, 2520, 3015, 4095), frameLook(Maroon)},
        {&m_frame2, "Frame2", "Quantity", QRect(6360, 4320, 2775, 2175),
         frameLook(QColor(0x40, 0x40, 0x00))},
    };
    // The template argument names the class that is really built; the members know it only as a
    // QGroupBox.
    makeControls<FrameBox>(client, frames);

    const LayoutRow<EventCheckBox> checks[] = {
        {&m_chkPrintList, "chkPrintList", "Add to PRINT List", QRect(6360, 2760, 2175, 375),
         printControlLook(Blue)},
        {&m_chkClearPrintList, "chkClearPrintList", "Clear Print List",
         QRect(6360, 3120, 2175, 375), printControlLook(Red)},
        {&m_chkTaxable, "chkTaxable", "Taxable", QRect(6360, 3600, 1335, 375),
         printControlLook(Blue)},
        {&m_chkCoupon, "chkCoupon", "Coupon", QRect(6360, 3960, 1335, 375), printControlLook(Red)},
    };
    makeControls(client, checks);
    // These boxes do get disabled: chkClearPrintListClick turns Clear Print List off once its walk
    // is done, and chkPrintListClick turns it on again when no item is being added.
    for (const LayoutRow<EventCheckBox>& row : checks)
        greyWhenDisabled(*row.control);

    // The options are not bound to the record themselves. A click reaches optQtyClick, which
    // writes the index into lblQty, and it is that label which bindControls ties to the quantity
    // field.
    m_optQty = new OptionArray(this);
    m_optQty->setObjectName(QStringLiteral("optQty"));
    // Relative to Frame2, the parent of the options, unlike the rectangles above. Options 1 to 4
    // go down the left, 5 to 8 down the right, and 9 sits below between the two columns.
    const QRect places[9] = {
        QRect(120, 240, 855, 375),  QRect(120, 600, 975, 375),   QRect(120, 960, 975, 375),
        QRect(120, 1320, 975, 375), QRect(1200, 240, 975, 375),  QRect(1200, 600, 975, 375),
        QRect(1200, 960, 975, 375), QRect(1200, 1320, 975, 375), QRect(720, 1680, 975, 375),
    };
    // Counts from 1 because the index is the quantity itself: choosing "3 Items" makes optQtyClick
    // set the caption of lblQty to "3". Starting at 0 would store every quantity one too low.
    for (int n = 1; n <= 9; ++n) {
        const QString caption =
            n == 1 ? QStringLiteral("1 Item") : QStringLiteral("%1 Items").arg(n);
        QRadioButton* option = m_optQty->add(n, caption, m_frame2);
        setUpControl(option, QStringLiteral("optQty"), places[n - 1],
                     {.size = TextSize,
                      .bold = true,
                      .background = WindowColour,
                      .text = QColor(0x40, 0x00, 0x00)});
        // All nine buttons share one object name, so this property is what tells them apart when
        // they are looked up from outside.
        option->setProperty("index", n);
        greyWhenDisabled(option);
    }

    createPictures(client);
    createHelpBoxes(client);
    // Has to come before the resize below, which adds the menu bar's size hint to the height; that
    // hint depends on the entries already in the bar.
    createMenus();
    // Comes after the pictures and help boxes because it raises every one of them; a picture not
    // yet made would still be a null pointer in m_pictures.
    setStackingAndTabOrder();

    // The design size of the client area, for the moment before the window is maximized.
    resize(twipsToPixelsX(9480), twipsToPixelsY(6612) + menuBar()->sizeHint().height());
    moveWindowTwips(this, 108, 696);
}

// Makes each category's picture and caption from the same index, n - 1, that pictureClick uses to
// look up the name it searches for. The tooltip, the caption and the items a click leads to thus
// agree.
void FrmForm1::createPictures(QWidget* client)
{
    const QStringList& names = categoryNames();
    for (int n = 1; n <= 16; ++n) {
        const PictureDesign& design = Pictures[n - 1];
        // Picture9 is the one row with an invalid colour and takes the palette's button colour.
        // The result is kept in a variable because the control and the artwork drawn on it both
        // need the same background.
        const QColor background = design.background.isValid()
                                      ? design.background
                                      : QApplication::palette().color(QPalette::Button);
        auto* picture = makeControl<PictureBox>(client, QStringLiteral("Picture%1").arg(n),
                                                QRect(design.left, design.top, 615, design.height),
                                                {.background = background});
        picture->setAccessibleName(names.at(n - 1));
        picture->setToolTip(names.at(n - 1));
        // Drawn to the control's size in pixels, so this has to follow makeControl, which has
        // placed the picture by then.
        picture->setPicture(categoryPicture(n, picture->size(), background));
        // n is captured by value: the click comes long after the loop variable is gone.
        connect(picture, &PictureBox::clicked, this, [this, n] { pictureClick(n); });
        m_pictures[n - 1] = picture;

        // Each label starts just inside the right edge of its picture, 120 twips down.
        auto* label = makeControl<EventLabel>(client, QStringLiteral("Label%1").arg(design.label),
                                              QRect(design.left + 600, design.top + 120, 2295, 255),
                                              {.size = LargeTextSize,
                                               .bold = true,
                                               .background = QColor(0xC0, 0xFF, 0xC0),
                                               .text = Maroon,
                                               .alignment = Qt::AlignCenter});
        // For Picture1 at 240, 120 the label starts at 840, 240 and ends at 3135, just short of
        // the second column at 3240. Its lower edge is 120 + 255 = 375 twips below the picture's
        // top, which fits even the 390 high pictures.
        label->setText(names.at(n - 1));
        m_pictureLabels[n - 1] = label;
    }
}

// Makes one hidden box per help topic, in the order of helpTopics(). Position i in m_helpBoxes is
// therefore the same topic as the number i that the menu items made by createMenus pass to
// helpTopicClick. Boxes are appended, so a second call would double the list and break that match.
void FrmForm1::createHelpBoxes(QWidget* client)
{
    // Never enabled, yet meant to be read: the text keeps its colours, the platform's text box
    // colours where the design names none.
    const QPalette platform = QApplication::palette();
    for (const HelpTopic& topic : helpTopics()) {
        const Look look{.family = LucidaSans,
                        .size = HelpTextSize,
                        .italic = true,
                        .background = topic.background.isValid() ? topic.background
                                                                 : platform.color(QPalette::Base),
                        .text = topic.text.isValid() ? topic.text : platform.color(QPalette::Text)};
        auto* box = makeControl<MultiLineTextBox>(client, topic.box, topic.twips, look);
        // Without scroll bars, and disabled as well, a box gives the reader no way to reach text
        // beyond its edge. A longer help text needs a larger rectangle in its topic.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setPlainText(topic.help);
        // A disabled box cannot take the keyboard focus, so an open help text never draws typing
        // away from the item fields.
        box->setEnabled(false);
        // Hidden explicitly, because a child widget made before its window is shown would
        // otherwise appear along with it.
        box->hide();
        m_helpBoxes.append(box);
    }
}

// Builds the Help menu in one pass over the topics. A submenu is created when its first topic
// comes up, so the order of helpTopics() also decides where the submenus stand.
void FrmForm1::createMenus()
{
    m_mnuHlp = menuBar()->addMenu(QStringLiteral("Help"));
    m_mnuHlp->setObjectName(QStringLiteral("mnuHlp"));
    // The menu and the action that represents it in the bar are separate objects. Both get the
    // name, so either can be found by it; the action is the one the handlers disable while the
    // item or price is blank.
    m_mnuHlp->menuAction()->setObjectName(QStringLiteral("mnuHlp"));
    // Starting with Help itself sends top-level topics straight to m_mnuHlp, without a search
    // through helpSubmenus().
    QHash<HelpMenu, QMenu*> menus{{HelpMenu::Help, m_mnuHlp}};
    const QList<HelpTopic>& topics = helpTopics();
    for (int i = 0; i < topics.size(); ++i) {
        const HelpTopic& topic = topics.at(i);
        // The separator goes into the Help menu even when the topic belongs to a submenu. As it is
        // added before that submenu is created, it ends up above the submenu's heading.
        if (!topic.separator.isEmpty())
            m_mnuHlp->addSeparator()->setObjectName(topic.separator);
        // QHash::value gives a null pointer for a key it does not hold, which here means that the
        // submenu has not been made yet.
        QMenu* menu = menus.value(topic.menu);
        if (!menu) {
            // The submenu's heading item has no handler of its own.
            for (const HelpSubmenu& submenu : helpSubmenus()) {
                // Every topic.menu other than Help needs an entry in helpSubmenus(): with no
                // match, menu stays null and the addAction below would dereference it.
                if (submenu.menu == topic.menu) {
                    menu = m_mnuHlp->addMenu(submenu.caption);
                    menu->setObjectName(submenu.menuItem);
                    menu->menuAction()->setObjectName(submenu.menuItem);
                }
            }
            // Remembered so that later topics of the same submenu join it instead of creating
            // another with the same caption.
            menus.insert(topic.menu, menu);
        }
        QAction* item = menu->addAction(topic.caption);
        item->setObjectName(topic.menuItem);
        connect(item, &QAction::triggered, this, [this, i] { helpTopicClick(i); });
    }
    // A plain action in the bar, with no menu under it: one click triggers mnuSalesTaxClick
    // directly.
    m_mnuSalesTax = menuBar()->addAction(QStringLiteral("Sales Tax Rate"));
    m_mnuSalesTax->setObjectName(QStringLiteral("mnuSalesTax"));
}

// Controls overlap in this design, so the order of raising decides what can be seen and clicked.
// The option buttons are absent from the stack because they are children of Frame2 and move with
// it.
void FrmForm1::setStackingAndTabOrder()
{
    // Bottom to top: the labels, the first fourteen pictures, the other controls, the help boxes,
    // and Picture15 and Picture16 above everything.
    const QList<EventLabel*> labels = {m_label19,     m_lblCategory, m_label20, m_label17,
                                       m_lblSize,     m_label18,     m_lblQty,  m_lblPreTax,
                                       m_lblSalesTax, m_lblTotalCost};
    QList<QWidget*> stack;
    for (EventLabel* label : labels)
        stack << label;
    // The captions go below the pictures, since each starts 600 twips into a picture 615 wide; the
    // picture covers the 15 they share.
    for (EventLabel* label : m_pictureLabels)
        stack << label;
    for (int n = 1; n <= 14; ++n)
        stack << m_pictures[n - 1];
    // Frame1 comes first in this group so that the buttons and check boxes placed over it stay
    // visible, and Frame2 comes last because it lies on top of Frame1.
    stack << m_frame1 << m_txtItem << m_txtMaker << m_txtSize << m_txtPrice << m_cmdPrevious
          << m_cmdNext << m_cmdClose << m_cmdAdd << m_cmdDelete << m_chkPrintList
          << m_chkClearPrintList << m_chkTaxable << m_chkCoupon << m_cmdCreateList << m_cmdPrintList
          << m_frame2;
    // Above the ordinary controls, so that a help text covers whatever it is opened over.
    for (MultiLineTextBox* box : std::as_const(m_helpBoxes))
        stack << box;
    stack << m_pictures[14] << m_pictures[15];
    // raise() puts a widget on top of its siblings, so the last one raised ends highest and the
    // list reads from bottom to top.
    for (QWidget* widget : std::as_const(stack))
        widget->raise();

    // Picture2 comes before Picture1 in the Tab order, and Close after Delete, although it stands
    // beside Next on the window.
    QList<QWidget*> order = {m_txtItem,     m_txtMaker,    m_txtSize,    m_txtPrice,
                             m_cmdPrevious, m_cmdNext,     m_cmdAdd,     m_cmdDelete,
                             m_cmdClose,    m_pictures[1], m_pictures[0]};
    for (int n = 3; n <= 14; ++n)
        order << m_pictures[n - 1];
    order << m_chkPrintList;
    for (int n = 1; n <= 9; ++n)
        order << m_optQty->option(n);
    order << m_chkClearPrintList << m_cmdCreateList << m_cmdPrintList << m_chkTaxable << m_chkCoupon
          << m_pictures[14] << m_pictures[15];
    // Each call links only one pair, so the pairs must be made from front to back; linking them in
    // another order can undo links already made.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // With no focus policy, a click on a label leaves the focus in the field being typed in.
    for (EventLabel* label : labels)
        label->setFocusPolicy(Qt::NoFocus);
}

// Connects the user's actions to the handlers; it must run only once, since a second run would
// call each connected slot twice. The item and price boxes get another textChanged slot in
// bindControls, and Qt runs the slots of a signal in the order they were connected.
void FrmForm1::connectHandlers()
{
    // textChanged, unlike textEdited, also fires when the program sets the text, so the item and
    // price rules run when another record is shown as well as when the user types.
    connect(m_txtItem, &QLineEdit::textChanged, this, &FrmForm1::txtItemChange);
    connect(m_txtPrice, &QLineEdit::textChanged, this, &FrmForm1::txtPriceChange);
    // The key arrives by reference, and a handler that uses Enter sets it to KeyAscii::None so
    // that the box does nothing further with it. Enter moves the focus from Item to Maker, Size,
    // Price and then the Next button; an item that is empty or a single blank keeps it.
    m_txtItem->setKeyPressHandler([this](int& key) { txtItemKeyPress(key); });
    m_txtMaker->setKeyPressHandler([this](int& key) { txtMakerKeyPress(key); });
    m_txtSize->setKeyPressHandler([this](int& key) { txtSizeKeyPress(key); });
    m_txtPrice->setKeyPressHandler([this](int& key) { txtPriceKeyPress(key); });
    connect(m_optQty, &OptionArray::clicked, this, &FrmForm1::optQtyClick);
    connect(m_chkPrintList, &EventCheckBox::clickEvent, this, &FrmForm1::chkPrintListClick);
    connect(m_chkTaxable, &EventCheckBox::clickEvent, this, &FrmForm1::chkTaxableClick);
    connect(m_lblCategory, &EventLabel::changed, this, &FrmForm1::lblCategoryChange);
    // The handler unticks this box itself while m_listFlag is still set, and its first test turns
    // away any click event that the untick raises.
    connect(m_chkClearPrintList, &EventCheckBox::clickEvent, this,
            &FrmForm1::chkClearPrintListClick);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmForm1::cmdNextClick);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmForm1::cmdPreviousClick);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmForm1::cmdDeleteClick);
    connect(m_cmdAdd, &QPushButton::clicked, this, &FrmForm1::cmdAddClick);
    connect(m_cmdClose, &QPushButton::clicked, this, &FrmForm1::cmdCloseClick);
    connect(m_cmdCreateList, &QPushButton::clicked, this, &FrmForm1::cmdCreateListClick);
    connect(m_cmdPrintList, &QPushButton::clicked, this, &FrmForm1::cmdPrintListClick);
    connect(m_mnuSalesTax, &QAction::triggered, this, &FrmForm1::mnuSalesTaxClick);
    // aboutToShow comes each time the Help menu is opened, whereas a QMenu's triggered signal
    // would come only when an entry is chosen.
    connect(m_mnuHlp, &QMenu::aboutToShow, this, &FrmForm1::mnuHlpClick);
}

// The nine bound controls. The labels and boxes that the cost and the locks depend on are filled
// first, the price box last, so that its rules see the new item whole.
void FrmForm1::bindControls()
{
    // A null or missing field value shows as empty text, so a new record starts with blank fields.
    auto text = [](const QVariant& value) {
        return value.isNull() || !value.isValid() ? QString() : value.toString();
    };
    // This helper may capture by reference because it is used only within this function. The
    // lambdas it hands out are called long after bindControls has returned, so they copy the field
    // name and the pointer.
    auto boundLabel = [&](const QString& field, EventLabel* label) {
        m_bound->bind({field, [label] { return QVariant(label->caption()); },
                       [label, text](const QVariant& value) { label->setCaption(text(value)); }});
        connect(label, &EventLabel::changed, this,
                [this, field] { m_bound->controlChanged(field); });
    };
    auto boundCheck = [&](const QString& field, EventCheckBox* box) {
        m_bound->bind({field, [box] { return QVariant(box->isChecked()); },
                       [box](const QVariant& value) {
                           // A check box has two states here, so a null field shows unticked, the
                           // same as a stored false.
                           box->setChecked(value.isValid() && !value.isNull() && value.toBool());
                       }});
        connect(box, &EventCheckBox::clickEvent, this,
                [this, field] { m_bound->controlChanged(field); });
    };
    // A text box runs its change rule also when the new item shows the same text as the last
    // one: the rules judge the item now shown.
    auto boundText = [&](const QString& field, EventTextBox* box, auto read, auto shown,
                         void (FrmForm1::*rule)()) {
        m_bound->bind({field, [box, read] { return read(box->text()); },
                       [this, box, shown, rule](const QVariant& value) {
                           const QString now = shown(value);
                           // QLineEdit sends no textChanged when the text stays the same, so the
                           // rule is called directly. With a price of 1.99 on two items in a row,
                           // txtPriceChange would otherwise not run for the second. When the text
                           // differs, setText reaches the rule through the connection in
                           // connectHandlers, and calling it here too would run it twice. Maker
                           // and Size pass a null rule and always take the setText path.
                           if (now == box->text() && rule)
                               (this->*rule)();
                           else
                               box->setText(now);
                       }});
        connect(box, &QLineEdit::textChanged, this,
                [this, field] { m_bound->controlChanged(field); });
    };
    auto plain = [](const QString& value) { return QVariant(value); };

    boundLabel(MasterListTable::Category, m_lblCategory);
    // Bound by hand because the field is a number shown as text: 3 becomes "3", and a null leaves
    // the caption empty rather than "0". The reader hands the caption back as text.
    m_bound->bind({MasterListTable::Quantity, [this] { return QVariant(m_lblQty->caption()); },
                   [this](const QVariant& value) {
                       m_lblQty->setCaption(value.isValid() && !value.isNull()
                                                ? QString::number(value.toLongLong())
                                                : QString());
                   }});
    connect(m_lblQty, &EventLabel::changed, this,
            [this] { m_bound->controlChanged(MasterListTable::Quantity); });
    // Setting Taxable can refresh the cost while the price box still shows the previous item. That
    // passing figure is put right when the price, bound last, runs txtPriceChange, which ends by
    // calling showItemCost.
    boundCheck(MasterListTable::Taxable, m_chkTaxable);
    boundCheck(MasterListTable::Coupon, m_chkCoupon);
    boundCheck(MasterListTable::Print, m_chkPrintList);
    boundText(MasterListTable::Item, m_txtItem, plain, text, &FrmForm1::txtItemChange);
    boundText(MasterListTable::Maker, m_txtMaker, plain, text, nullptr);
    boundText(MasterListTable::Measure, m_txtSize, plain, text, nullptr);
    // Price converts in both directions, since the text in the box and the stored value differ in
    // form. Its rule also decides the add state: a blank price sets m_addFlag and locks the
    // selection, unless the binding reports the stored price as unreadable.
    boundText(
        MasterListTable::Price, m_txtPrice, [](const QString& value) { return storedPrice(value); },
        [](const QVariant& value) { return priceShownText(value); }, &FrmForm1::txtPriceChange);
}
