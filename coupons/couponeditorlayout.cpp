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
const Look ButtonLook{.size = TextSize, .bold = true, .italic = true};

// No default button: Enter presses only the button that has the focus.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    const Look& look = ButtonLook)
{
    auto* push =
        makeControl<CaptionButton>(parent, name, QRect(left, top, 1455, 495), look, caption);
    push->setAutoDefault(true);
    push->setDefault(false);
    return push;
}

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
    setFixedSize(twipsToPixelsX(9612), twipsToPixelsY(5976));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);
    setAutoFillBackground(true);

    createFields();
    createDateOptions();
    createButtons();
    setFocusOrder();
}

void CouponEditor::createFields()
{
    struct CaptionDesign {
        const char* name;
        const char* caption;
        int top;
    };
    const CaptionDesign captions[] = {
        {"lblCategory", "Category", 240},  {"lblItem", "Item", 600},
        {"lblMaker", "Maker", 960},        {"lblSize", "Size", 1320},
        {"lblQuantity", "Quantity", 1680}, {"lblValue", "Value", 2040},
        {"lblExpires", "Expires", 2400},
    };
    for (const CaptionDesign& design : captions)
        makeControl<QLabel>(this, QString::fromLatin1(design.name),
                            QRect(3120, design.top, 975, 255), CaptionLook,
                            QString::fromLatin1(design.caption));

    m_lblCatStuff = makeControl<QLabel>(this, QStringLiteral("lblCatStuff"),
                                        QRect(4200, 240, 3735, 255), DisplayLook);

    struct BoxDesign {
        EventTextBox** box;
        const char* name;
        const char* caption; // of the label beside it, the box's accessible name
        int top;
        int width;
        int maxLength;
    };
    const BoxDesign boxes[] = {
        {&m_txtItem, "txtItem", "Item", 600, 3735, 40},
        {&m_txtMaker, "txtMaker", "Maker", 960, 3735, 40},
        {&m_txtSize, "txtSize", "Size", 1320, 3735, 40},
        {&m_txtQuantity, "txtQuantity", "Quantity", 1680, 375, 2},
        {&m_txtValue, "txtValue", "Value", 2040, 615, 5},
    };
    for (const BoxDesign& design : boxes) {
        auto* box = makeControl<EventTextBox>(this, QString::fromLatin1(design.name),
                                              QRect(4200, design.top, design.width, 285), BoxLook);
        box->setAccessibleName(QString::fromLatin1(design.caption));
        limitTyping(box, design.maxLength);
        *design.box = box;
    }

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
        QRadioButton* option = m_optYear->add(i, QString(), m_fraYear);
        styleOption(option, QStringLiteral("optYear"), i,
                    QRect(i == 0 ? 120 : 1320, 240, 855, 255));
    }
    m_optMonth = new OptionArray(this);
    m_optMonth->setObjectName(QStringLiteral("optMonth"));
    for (int i = 0; i < 12; ++i) {
        QRadioButton* option = m_optMonth->add(i, monthCaption(i), m_fraMonth);
        styleOption(option, QStringLiteral("optMonth"), i,
                    QRect(120 + 840 * (i % 3), 360 + 360 * (i / 3), 735, 255));
    }
    m_optDay = new OptionArray(this);
    m_optDay->setObjectName(QStringLiteral("optDay"));
    for (int i = 0; i < 31; ++i) {
        QRadioButton* option = m_optDay->add(i, dayCaption(i), m_fraDay);
        styleOption(option, QStringLiteral("optDay"), i,
                    QRect(120 + 720 * (i % 7), 240 + 360 * (i / 7), 615, 255));
    }
    // The design's selection, made before the clicks are wired: this year, "Jan", "01".
    m_optYear->select(0);
    m_optMonth->select(0);
    m_optDay->select(0);
    for (OptionArray* options : {m_optYear, m_optMonth, m_optDay})
        connect(options, &OptionArray::clicked, this, [this](int) { composeExpirationDate(); });
}

void CouponEditor::createButtons()
{
    const bool isNew = m_kind == Kind::New;
    m_cmdSave = button(
        this, isNew ? QStringLiteral("cmdAddCoupon") : QStringLiteral("cmdChgCoupon"),
        isNew ? QStringLiteral("Add Coupon") : QStringLiteral("Change Coupon"), 5640, 2880,
        {.size = TextSize, .bold = true, .italic = true, .background = QColor(0x80, 0x00, 0x00)});
    m_cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 5640, 3600);
    m_cmdHelp = button(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"), 7200, 3240);

    m_chkNoExpireDate = makeControl<EventCheckBox>(
        this, QStringLiteral("chkNoExpireDate"),
        QRect(5640, isNew ? 4200 : 4320, isNew ? 2295 : 2415, 375),
        {.size = TextSize, .bold = true, .italic = true, .background = Silver, .text = Qt::black},
        QStringLiteral("No Expiration Date"));
    whiteTickBox(m_chkNoExpireDate);
}

void CouponEditor::setFocusOrder()
{
    QList<QWidget*> order{
        m_optDay->option(0), m_optMonth->option(0), m_optYear->option(0), m_txtItem, m_txtMaker,
        m_txtSize,           m_txtQuantity,         m_txtValue,           m_cmdSave, m_cmdCancel};
    for (int i = 1; i < 12; ++i)
        order.append(m_optMonth->option(i));
    for (int i = 1; i < 31; ++i)
        order.append(m_optDay->option(i));
    order << m_optYear->option(1) << m_chkNoExpireDate << m_cmdHelp;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}

void limitTyping(EventTextBox* box, int length)
{
    box->setProperty("designMaxLength", length);
    box->setMaxLength(length);
    // What the user deletes of an over-long stored text cannot be typed back beyond the limit.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, length](const QString& text) {
        if (box->maxLength() > length)
            box->setMaxLength(qMax(length, int(text.size())));
    });
}

void setBoxText(EventTextBox* box, const QString& text)
{
    const int length = box->property("designMaxLength").toInt();
    box->setMaxLength(qMax(length, int(text.size())));
    box->setText(text);
}
