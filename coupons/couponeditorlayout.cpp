// The controls of the two coupon editors, placed in twips as the windows were designed.
#include "couponeditor.h"
#include "couponrules.h"

#include "captionbutton.h"

#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);

const Look CaptionLook{.size = TextSize,
                       .bold = true,
                       .background = QColor(0xC0, 0xFF, 0xC0),
                       .text = QColor(0x00, 0x40, 0x00),
                       .alignment = Qt::AlignCenter};
const Look DisplayLook{.size = TextSize,
                       .bold = true,
                       .background = QColor(0xFF, 0xC0, 0xC0),
                       .text = Qt::black,
                       .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                       .border = true};
const Look BoxLook{
    .size = TextSize, .bold = true, .background = QColor(0xFF, 0xFF, 0xC0), .text = Qt::black};
const Look OptionLook{.size = TextSize, .bold = true, .background = Silver, .text = Qt::black};

// The options of one array all get the same object name; the index property is what tells them
// apart.
void styleOption(QRadioButton* option, const QString& name, int index, QRect twips)
{
    setUpControl(option, name, twips, OptionLook);
    option->setProperty("index", index);
    whiteTickBox(option);
}

} // namespace

void CouponEditor::createControls()
{
    const bool isNew = m_kind == Kind::New;
    setObjectName(isNew ? QStringLiteral("frmNewCoupon") : QStringLiteral("frmChgCoupon"));
    setWindowTitle(isNew ? QStringLiteral("New Coupon") : QStringLiteral("Change Coupon"));
    // At 96 DPI this makes 641 by 398 pixels: 9612 x 96 / 1440 = 640.8 and 5976 x 96 / 1440 =
    // 398.4, each rounded to the nearest pixel.
    setFixedSize(twipsToPixelsX(9612), twipsToPixelsY(5976));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);
    setAutoFillBackground(true);

    createFields();
    createDateOptions();
    createButtons();
    // Runs after the three steps above because it links controls from all of them.
    setFocusOrder();
}

void CouponEditor::createFields()
{
    // The rows lie 360 twips apart, and each caption has the same top as the box or label to its
    // right, so moving a row means changing both places. The captions have no member to fill,
    // hence the null pointers.
    const LayoutRow<QLabel> captions[] = {
        {nullptr, "lblCategory", "Category", QRect(3120, 240, 975, 255), CaptionLook},
        {nullptr, "lblItem", "Item", QRect(3120, 600, 975, 255), CaptionLook},
        {nullptr, "lblMaker", "Maker", QRect(3120, 960, 975, 255), CaptionLook},
        {nullptr, "lblSize", "Size", QRect(3120, 1320, 975, 255), CaptionLook},
        {nullptr, "lblQuantity", "Quantity", QRect(3120, 1680, 975, 255), CaptionLook},
        {nullptr, "lblValue", "Value", QRect(3120, 2040, 975, 255), CaptionLook},
        {nullptr, "lblExpires", "Expires", QRect(3120, 2400, 975, 255), CaptionLook},
    };
    makeControls(this, captions);

    m_lblCatStuff = makeControl<QLabel>(this, QStringLiteral("lblCatStuff"),
                                        QRect(4200, 240, 3735, 255), DisplayLook);

    const LayoutRow<EventTextBox> boxes[] = {
        {&m_txtItem, "txtItem", "Item", QRect(4200, 600, 3735, 285), BoxLook},
        {&m_txtMaker, "txtMaker", "Maker", QRect(4200, 960, 3735, 285), BoxLook},
        {&m_txtSize, "txtSize", "Size", QRect(4200, 1320, 3735, 285), BoxLook},
        {&m_txtQuantity, "txtQuantity", "Quantity", QRect(4200, 1680, 375, 285), BoxLook},
        {&m_txtValue, "txtValue", "Value", QRect(4200, 2040, 615, 285), BoxLook},
    };
    makeControls(this, boxes);
    // The limits can be set only now that makeControls() has filled the box pointers.
    limitTyping(m_txtItem, 40);
    limitTyping(m_txtMaker, 40);
    limitTyping(m_txtSize, 40);
    // Two characters let a typed quantity go up to 99; the five below leave room for a value such
    // as 99.99.
    limitTyping(m_txtQuantity, 2);
    limitTyping(m_txtValue, 5);

    // A copy, so that the italics stay with the expiration date and do not reach the category
    // label's look.
    Look expiresLook = DisplayLook;
    expiresLook.italic = true;
    m_lblExp = makeControl<QLabel>(this, QStringLiteral("lblExp"), QRect(4200, 2400, 3735, 255),
                                   expiresLook);

    const bool isNew = m_kind == Kind::New;
    makeControl<QLabel>(this, QStringLiteral("Label1"), QRect(120, 4920, 9375, 975),
                        {.family = ArialBlack,
                         .size = BannerSize,
                         .bold = true,
                         .italic = true,
                         .background = isNew ? QColor(0x80, 0x00, 0x00) : QColor(0x00, 0x00, 0x80),
                         .text = isNew ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white),
                         .alignment = Qt::AlignCenter},
                        isNew ? QStringLiteral("New Coupon") : QStringLiteral("Change Coupon"));
}

void CouponEditor::createDateOptions()
{
    auto frame = [this](const char* name, const char* caption, QRect twips, QColor text) {
        return makeControl<QGroupBox>(
            this, QString::fromLatin1(name), twips,
            {.size = TextSize, .bold = true, .italic = true, .background = Silver, .text = text},
            QString::fromLatin1(caption));
    };
    m_fraYear = frame("fraYear", "Year", QRect(120, 120, 2775, 615), QColor(0x40, 0x00, 0x00));
    m_fraMonth = frame("fraMonth", "Month", QRect(120, 840, 2775, 1815), QColor(0x00, 0x40, 0x40));
    m_fraDay = frame("fraDay", "Day", QRect(120, 2760, 5175, 2055), QColor(0x00, 0x00, 0x40));

    m_optYear = new OptionArray(this);
    m_optYear->setObjectName(QStringLiteral("optYear"));
    for (int i = 0; i < 2; ++i) {
        // The year options start without text; setYearCaptions() has to fill them before a date is
        // composed. Their rectangles count from the frame's corner, not from the window's, as do
        // those of the months and days.
        QRadioButton* option = m_optYear->add(i, QString(), m_fraYear);
        styleOption(option, QStringLiteral("optYear"), i,
                    QRect(i == 0 ? 120 : 1320, 240, 855, 255));
    }
    m_optMonth = new OptionArray(this);
    m_optMonth->setObjectName(QStringLiteral("optMonth"));
    // Three months to a row: index 7 falls in column 1 of row 2, so its left is 120 + 840 = 960
    // and its top 360 + 720 = 1080.
    for (int i = 0; i < 12; ++i) {
        QRadioButton* option = m_optMonth->add(i, monthCaption(i), m_fraMonth);
        styleOption(option, QStringLiteral("optMonth"), i,
                    QRect(120 + 840 * (i % 3), 360 + 360 * (i / 3), 735, 255));
    }
    m_optDay = new OptionArray(this);
    m_optDay->setObjectName(QStringLiteral("optDay"));
    // Seven days to a row: index 30, the last, falls in column 2 of row 4, so its left is 120 +
    // 1440 = 1560 and its top 240 + 1440 = 1680.
    for (int i = 0; i < 31; ++i) {
        QRadioButton* option = m_optDay->add(i, dayCaption(i), m_fraDay);
        styleOption(option, QStringLiteral("optDay"), i,
                    QRect(120 + 720 * (i % 7), 240 + 360 * (i / 7), 615, 255));
    }
    // The design's selection, made before the clicks are wired: this year, "Jan", "01".
    m_optYear->select(0);
    m_optMonth->select(0);
    m_optDay->select(0);
    // The handler drops the clicked index because composeExpirationDate() reads all three arrays
    // afresh. Nothing has been composed at this point, so MyDate is still null and m_lblExp empty
    // until a later selection or call.
    for (OptionArray* options : {m_optYear, m_optMonth, m_optDay})
        connect(options, &OptionArray::clicked, this, [this](int) { composeExpirationDate(); });
}

void CouponEditor::createButtons()
{
    const bool isNew = m_kind == Kind::New;
    const Look saveLook{
        .size = TextSize, .bold = true, .italic = true, .background = QColor(0x80, 0x00, 0x00)};
    // Both kinds fill the same m_cmdSave, so the shared code can connect and focus it without
    // asking which window it is in; just the name and caption differ.
    const LayoutRow<QPushButton> buttons[] = {
        {&m_cmdSave, isNew ? "cmdAddCoupon" : "cmdChgCoupon",
         isNew ? "Add Coupon" : "Change Coupon", QRect(5640, 2880, 1455, 495), saveLook},
        {&m_cmdCancel, "cmdCancel", "Cancel", QRect(5640, 3600, 1455, 495), ButtonLook},
        {&m_cmdHelp, "cmdHelp", "Help", QRect(7200, 3240, 1455, 495), ButtonLook},
    };
    // The rows point to QPushButton members, but the objects made are CaptionButtons, so a caption
    // too wide for 1455 twips (97 pixels at 96 DPI) wraps.
    makeControls<CaptionButton>(this, buttons);
    // No default button: Enter presses only the button that has the focus.
    for (const LayoutRow<QPushButton>& row : buttons) {
        (*row.control)->setAutoDefault(true);
        (*row.control)->setDefault(false);
    }

    m_chkNoExpireDate = makeControl<EventCheckBox>(
        this, QStringLiteral("chkNoExpireDate"),
        QRect(5640, isNew ? 4200 : 4320, isNew ? 2295 : 2415, 375),
        {.size = TextSize, .bold = true, .italic = true, .background = Silver, .text = Qt::black},
        QStringLiteral("No Expiration Date"));
    whiteTickBox(m_chkNoExpireDate);
}

void CouponEditor::setFocusOrder()
{
    // showEditor() starts the user in m_txtItem, so Tab leads through the remaining boxes to Save
    // and Cancel before it comes to the rest of the options. The first day, month and year stand
    // ahead of the item box.
    QList<QWidget*> order{
        m_optDay->option(0), m_optMonth->option(0), m_optYear->option(0), m_txtItem, m_txtMaker,
        m_txtSize,           m_txtQuantity,         m_txtValue,           m_cmdSave, m_cmdCancel};
    // Starts at 1 because option 0 is in the list already, and a widget listed twice would be
    // moved out of its first place in the chain.
    for (int i = 1; i < 12; ++i)
        order.append(m_optMonth->option(i));
    for (int i = 1; i < 31; ++i)
        order.append(m_optDay->option(i));
    order << m_optYear->option(1) << m_chkNoExpireDate << m_cmdHelp;
    // setTabOrder() puts its second widget right after its first, so the pairs are linked from
    // front to back, each building on the one before.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}

void limitTyping(EventTextBox* box, int length)
{
    // The limit is kept as a property because maxLength itself can be raised by setBoxText() and
    // so no longer tells it.
    box->setProperty("designMaxLength", length);
    box->setMaxLength(length);
    // What the user deletes of an over-long stored text cannot be typed back beyond the limit.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, length](const QString& text) {
        // With a limit of 40 and a stored text of 50, deleting three characters lowers the maximum
        // to 47, and further deleting brings it down to 40, where it stays. textEdited comes from
        // the user's edits and not from setText(), so filling the box does not start this.
        if (box->maxLength() > length)
            box->setMaxLength(qMax(length, int(text.size())));
    });
}

void setBoxText(EventTextBox* box, const QString& text)
{
    // limitTyping() must have run on this box: without the property the length reads as 0, and the
    // maximum would become the size of the text itself.
    const int length = box->property("designMaxLength").toInt();
    // Raised before setText(), which cuts a text at the maximum in force. For a text within the
    // limit this also takes back an earlier raise.
    box->setMaxLength(qMax(length, int(text.size())));
    box->setText(text);
}
