// The controls of the main window, placed in twips as the window was designed.
#include "frmmain.h"

#include "captionbutton.h"

#include "core/categories.h"
#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// One row of the Pictures table. Its position in the table decides the category number, the object
// name and the accessible name, so rows can't be reordered without moving categories.
struct PictureDesign {
    // In twips from the top of the client area; the left edge isn't stored, because
    // createCategoryPictures() derives it from small.
    int top;
    // Chooses the right column and the lower height, and with them how far the caption sits below
    // the picture's top.
    bool small;
    QColor background;
    // The caption's object name, not its text: the text shown comes from categoryNames().
    const char* label;
};

// Picture1 to Picture16 in category order; the first ten stand in the left column.
const PictureDesign Pictures[16] = {
    {240, false, QColor(0xFF, 0xFF, 0xC0), "Label1"},
    {840, false, QColor(0xFF, 0x80, 0xFF), "Label2"},
    {1440, false, QColor(0x00, 0x00, 0xFF), "Label3"},
    {2040, false, QColor(0x00, 0x80, 0x00), "Label4"},
    {2640, false, QColor(0x00, 0x80, 0x80), "Label5"},
    {3240, false, QColor(0x80, 0x40, 0x00), "Label6"},
    {3840, false, QColor(0xC0, 0x40, 0x00), "Label7"},
    {4440, false, QColor(0x00, 0xFF, 0x00), "Label8"},
    {5040, false, QColor(0x00, 0x40, 0x40), "Label9"},
    {5640, false, QColor(0xC0, 0x00, 0xC0), "Label10"},
    {3840, true, QColor(0xFF, 0x00, 0x00), "Label11"},
    {4220, true, QColor(0x00, 0x00, 0xFF), "Label23"},
    {4600, true, QColor(0x80, 0x00, 0x00), "Label12"},
    {4980, true, QColor(0xC0, 0xC0, 0x00), "Label13"},
    {5360, true, QColor(0x80, 0x00, 0x00), "Label22"},
    {5740, true, QColor(0x00, 0x00, 0xFF), "Label14"},
};

const QColor Maroon(0x80, 0x00, 0x00);

// The coupon's fields, in boxed labels.
Look displayLook(const QColor& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    // Callers pass a horizontal alignment alone; vertical centring is added here, so
    // Qt::AlignRight becomes right and centred.
    return {.size = TextSize,
            .bold = true,
            .background = QColor(0xFF, 0xC0, 0xFF),
            .text = text,
            .alignment = alignment | Qt::AlignVCenter,
            .border = true};
}

} // namespace

// Builds the whole window in an order that matters: setFocusOrder() reads the pictures, the
// buttons and the tick box, so it comes after the calls that create them, and the fixed size is
// taken once the menu bar has its entries.
void FrmMain::createControls()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tallyvane"));
    // Qt::CustomizeWindowHint turns off the default title bar hints, so just the ones listed are
    // asked for. There is no maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // Only the background: the buttons keep the system's own face.
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::black);
    client->setPalette(palette);
    // Without this a plain child widget doesn't fill itself with its palette's Window colour, and
    // the black set above would not show.
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    createMenus();
    createCategoryPictures(client);
    createCouponFields(client);
    createButtons(client);
    setFocusOrder();

    // Not resizable: the width is the design's, the height is set on every activation.
    setFixedSize(twipsToPixelsX(8820), twipsToPixelsY(6300) + menuBar()->sizeHint().height());
}

// Makes picture and caption together, one pair a category. The loop index counts from 0, while
// object names, artwork and clicks use i + 1. Pictures are appended in loop order, so
// m_pictures.at(i) belongs to category i + 1; setFocusOrder() relies on that and on there being
// sixteen. categoryNames() must hold at least sixteen names.
void FrmMain::createCategoryPictures(QWidget* client)
{
    const QStringList& names = categoryNames();
    for (int i = 0; i < 16; ++i) {
        const PictureDesign& design = Pictures[i];
        const int left = design.small ? 3120 : 240;
        // Small pictures stand 380 twips apart and so touch exactly: 3840 + 380 = 4220. Large ones
        // stand 600 apart with a height of 615, so neighbours share 15 twips at the border.
        const int height = design.small ? 380 : 615;
        auto* picture = makeControl<PictureBox>(client, QStringLiteral("Picture%1").arg(i + 1),
                                                QRect(left, design.top, 615, height),
                                                {.background = design.background, .border = true});
        picture->setAccessibleName(names.at(i));
        picture->setToolTip(names.at(i));
        // Drawn for the contents rectangle, which leaves out the border, so the control must have
        // its geometry and frame before this call.
        picture->setPicture(
            categoryPicture(i + 1, picture->contentsRect().size(), design.background));
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // The first picture reports 1, not 0.
        connect(picture, &PictureBox::clicked, this, [this, i] { pictureClick(i + 1); });
        m_pictures.append(picture);

        // The caption stands level with the middle of its picture.
        const int labelTop = design.top + (design.small ? 60 : 120);
        // Starts 15 twips inside the picture's right edge, as 600 is less than the width of 615,
        // and lies over it because it is created later. In the left column it runs from 840 to
        // 3015, short of the right column at 3120.
        makeControl<QLabel>(client, QString::fromLatin1(design.label),
                            QRect(left + 600, labelTop, 2175, 255),
                            {.size = TextSize,
                             .bold = true,
                             .background = QColor(0xFF, 0xC0, 0x80),
                             .text = Qt::black,
                             .alignment = Qt::AlignCenter},
                            names.at(i));
    }
}

void FrmMain::createCouponFields(QWidget* client)
{
    const QStringList captions{QStringLiteral("Category"), QStringLiteral("Expiration Date"),
                               QStringLiteral("Item"),     QStringLiteral("Maker"),
                               QStringLiteral("Size"),     QStringLiteral("Quantity Required"),
                               QStringLiteral("Value")};
    // Captions are named Label15 to Label21 and stand 360 twips apart. "Item", with i = 2, becomes
    // Label17 at 240 + 720 = 960, the same top as lblItem below; a change to this spacing has to
    // be made in the displays table too.
    for (int i = 0; i < captions.size(); ++i) {
        makeControl<QLabel>(client, QStringLiteral("Label%1").arg(15 + i),
                            QRect(3480, 240 + 360 * i, 1695, 255),
                            {.size = TextSize,
                             .bold = true,
                             .background = Qt::white,
                             .text = Maroon,
                             .alignment = Qt::AlignCenter},
                            captions.at(i));
    }

    // Each row gives the address of a member pointer, which makeControls() fills with the label it
    // creates. The members can't be used before that call.
    const LayoutRow<QLabel> displays[] = {
        {&m_lblCat, "lblCat", "", QRect(5280, 240, 2175, 255), displayLook(Qt::black)},
        {&m_lblExp, "lblExp", "", QRect(5280, 600, 2775, 255), displayLook(Maroon)},
        {&m_lblItem, "lblItem", "", QRect(5280, 960, 3375, 255), displayLook(Qt::black)},
        {&m_lblMaker, "lblMaker", "", QRect(5280, 1320, 2175, 255), displayLook(Qt::black)},
        {&m_lblSize, "lblSize", "", QRect(5280, 1680, 3375, 255), displayLook(Qt::black)},
        {&m_lblQty, "lblQty", "", QRect(5280, 2040, 255, 255),
         displayLook(Qt::black, Qt::AlignRight)},
        {&m_lblValue, "lblValue", "", QRect(5280, 2400, 615, 255),
         displayLook(QColor(0x00, 0x40, 0x00), Qt::AlignRight)},
    };
    makeControls(client, displays);

    // Stands to the right of the quantity and value boxes: the wider of them ends at 5280 + 615 =
    // 5895, before this one begins at 6000. It is created without text.
    m_lblExpires =
        makeControl<QLabel>(client, QStringLiteral("lblExpires"), QRect(6000, 2040, 2775, 495),
                            {.size = HeadingSize,
                             .bold = true,
                             .background = QColor(0x80, 0x00, 0x00),
                             .text = QColor(0xFF, 0xFF, 0x00),
                             .alignment = Qt::AlignCenter,
                             .border = true});

    // Never shown by this function: the label serves as a holder whose changed signal runs
    // lblHoldValueChange().
    m_lblHoldValue = makeControl<EventLabel>(client, QStringLiteral("lblHoldValue"),
                                             QRect(6360, 5160, 2055, 255), {});
    m_lblHoldValue->setText(QStringLiteral("HoldValue"));
    m_lblHoldValue->hide();
    // Connected after the starting text is set, so that text doesn't run the handler. The same
    // order is kept for lblHoldExp below.
    connect(m_lblHoldValue, &EventLabel::changed, this, &FrmMain::lblHoldValueChange);

    m_lblHoldExp = makeControl<EventLabel>(client, QStringLiteral("lblHoldExp"),
                                           QRect(6360, 5520, 2055, 255), {});
    m_lblHoldExp->setText(QStringLiteral("HoldExp"));
    m_lblHoldExp->hide();
    connect(m_lblHoldExp, &EventLabel::changed, this, &FrmMain::lblHoldExpChange);

    // A notice laid over the captions from "Item" down to part of "Value": it covers 960 to 2535
    // from the top. It stays hidden until it is needed.
    m_lblReset =
        makeControl<QLabel>(client, QStringLiteral("lblReset"), QRect(3480, 960, 1815, 1575),
                            {.size = HeadingSize,
                             .bold = true,
                             .italic = true,
                             .background = Qt::black,
                             .text = QColor(0xFF, 0xFF, 0x00),
                             .alignment = Qt::AlignCenter,
                             .border = true},
                            QStringLiteral("        Resetting Grocery List"));
    // A QLabel keeps plain text on one line unless wrapping is on, and this box is narrow for its
    // heading-sized text.
    m_lblReset->setWordWrap(true);
    m_lblReset->hide();
    // Puts the notice above the captions it covers. The buttons are created later and so stack
    // higher, but the first of them starts at 2760, below its lower edge.
    m_lblReset->raise();
}

void FrmMain::createButtons(QWidget* client)
{
    const Look resetLook{
        .size = TextSize, .bold = true, .italic = true, .background = QColor(0x80, 0x80, 0xFF)};
    const LayoutRow<QPushButton> buttons[] = {
        {&m_cmdPrevious, "cmdPrevious", "Previous Coupon", QRect(3840, 2760, 1215, 495),
         ButtonLook},
        {&m_cmdNext, "cmdNext", "Next Coupon", QRect(5160, 2760, 1215, 495), ButtonLook},
        {&m_cmdCancel, "cmdCancel", "Cancel Session", QRect(6480, 2760, 1215, 495), ButtonLook},
        {&m_cmdDelete, "cmdDelete", "Remove Coupon", QRect(3840, 3360, 1215, 495), ButtonLook},
        {&m_cmdNew, "cmdNew", "New Coupon", QRect(5160, 3360, 1215, 495), ButtonLook},
        {&m_cmdChangeCoupon, "cmdChangeCoupon", "Change Coupon", QRect(6480, 3360, 1215, 495),
         ButtonLook},
        {&m_cmdResetList, "cmdResetList", "Reset Grocery List", QRect(6120, 4440, 2295, 495),
         resetLook},
    };
    // The objects are CaptionButton, though the table and the members hold them as QPushButton;
    // the connections below therefore use QPushButton's signal.
    makeControls<CaptionButton>(client, buttons);
    // Enter presses the button that has the focus.
    for (const LayoutRow<QPushButton>& row : buttons)
        (*row.control)->setAutoDefault(true);

    m_chkPrintList = makeControl<EventCheckBox>(client, QStringLiteral("chkPrintList"),
                                                QRect(6120, 3960, 2535, 375),
                                                {.size = TextSize,
                                                 .bold = true,
                                                 .italic = true,
                                                 .background = Qt::black,
                                                 .text = Qt::white},
                                                QStringLiteral("Add to Grocery List"));
    whiteTickBox(m_chkPrintList);

    // The connections need the pointers that makeControls() and makeControl() have just filled, so
    // they can't move above those calls.
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmMain::cmdPreviousClick);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmMain::cmdNextClick);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FrmMain::cmdCancelClick);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmMain::cmdDeleteClick);
    connect(m_cmdNew, &QPushButton::clicked, this, &FrmMain::cmdNewClick);
    connect(m_cmdChangeCoupon, &QPushButton::clicked, this, &FrmMain::cmdChangeCouponClick);
    connect(m_chkPrintList, &EventCheckBox::clickEvent, this, &FrmMain::chkPrintListClick);
    connect(m_cmdResetList, &QPushButton::clicked, this, &FrmMain::cmdResetListClick);
}

void FrmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // An action placed straight on the bar, not a menu: choosing it triggers mnuHlpClick() at
    // once.
    m_mnuHlp = bar->addAction(QStringLiteral("Help"));
    m_mnuHlp->setObjectName(QStringLiteral("mnuHlp"));
    connect(m_mnuHlp, &QAction::triggered, this, &FrmMain::mnuHlpClick);

    m_mnuLists = bar->addMenu(QStringLiteral("Lists"));
    m_mnuLists->setObjectName(QStringLiteral("mnuLists"));
    // A menu and the action that opens it are separate objects, so each gets its own name.
    m_mnuLists->menuAction()->setObjectName(QStringLiteral("mnuListsAction"));

    // Serves both the Lists menu and its submenu. Every item ends in listClick() and differs just
    // in its mode.
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption,
                          ListMode listMode) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        // The mode is copied into the connection, because addItem and its parameters are gone when
        // createMenus() returns.
        connect(item, &QAction::triggered, this, [this, listMode] { listClick(listMode); });
    };
    addItem(m_mnuLists, "mnuAllCoupons", QStringLiteral("All Coupons"), ListMode::AllCoupons);
    m_mnuLists->addSeparator();
    QMenu* couponsThat = m_mnuLists->addMenu(QStringLiteral("Coupons that ..."));
    couponsThat->setObjectName(QStringLiteral("mnuCouponsThat"));
    addItem(couponsThat, "mnuExpired", QStringLiteral("Have expired"), ListMode::Expired);
    addItem(couponsThat, "mnuExpiresThisMonth", QStringLiteral("Expire this month"),
            ListMode::ExpiresThisMonth);
    addItem(couponsThat, "mnuExpiresThisWeek", QStringLiteral("Expire this week"),
            ListMode::ExpiresThisWeek);
    m_mnuLists->addSeparator();
    addItem(m_mnuLists, "mnuGroceryList", QStringLiteral("Grocery List"), ListMode::GroceryList);
    m_mnuLists->addSeparator();
    addItem(m_mnuLists, "mnuHistory", QStringLiteral("Coupon History"), ListMode::History);
}

// Tab goes through the first fourteen pictures, then the buttons and the tick box, and reaches the
// last two pictures at the end, so the order is neither that of creation nor that of the screen.
void FrmMain::setFocusOrder()
{
    QList<QWidget*> order;
    for (int i = 0; i < 14; ++i)
        order.append(m_pictures.at(i));
    order << m_cmdPrevious << m_cmdNext << m_cmdCancel << m_cmdDelete << m_cmdNew
          << m_cmdChangeCoupon << m_chkPrintList << m_cmdResetList << m_pictures.at(14)
          << m_pictures.at(15);
    // setTabOrder() links two widgets at a time, so the chain is built from front to back: 24
    // widgets give 23 pairs.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
    m_chkPrintList->setFocusPolicy(Qt::StrongFocus);
}
