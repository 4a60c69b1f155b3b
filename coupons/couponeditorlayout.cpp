// The controls of the two coupon editors, placed in twips as the windows were designed.
#include "couponeditor.h"
#include "couponrules.h"

#include "captionbutton.h"

#include "ui/controls.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QColor Silver(0xC0, 0xC0, 0xC0);


QLabel* captionLabel(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    placeTwips(label, 3120, top, 975, 255);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(designFont(SansSerif, 7.8, true));
    setColours(label, QColor(0xC0, 0xFF, 0xC0), QColor(0x00, 0x40, 0x00));
    return label;
}

QLabel* displayLabel(QWidget* parent, const QString& name, int top, bool italic)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    placeTwips(label, 4200, top, 3735, 255);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(designFont(SansSerif, 7.8, true, italic));
    setSingleBorder(label);
    setColours(label, QColor(0xFF, 0xC0, 0xC0), Qt::black);
    return label;
}

EventTextBox* textBox(QWidget* parent, const QString& name, const QString& caption, int top,
                      int width, int maxLength)
{
    auto* box = new EventTextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(caption); // the caption label beside it
    placeTwips(box, 4200, top, width, 285);
    box->setFont(designFont(SansSerif, 7.8, true));
    setColours(box, QColor(0xFF, 0xFF, 0xC0), Qt::black);
    limitTyping(box, maxLength);
    return box;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                 const QColor& captionColour)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    placeTwips(box, twips.x(), twips.y(), twips.width(), twips.height());
    box->setFont(designFont(SansSerif, 7.8, true, true));
    setColours(box, Silver, captionColour);
    return box;
}

void styleOption(QRadioButton* option, QRect twips)
{
    placeTwips(option, twips.x(), twips.y(), twips.width(), twips.height());
    option->setFont(designFont(SansSerif, 7.8, true));
    setColours(option, Silver, Qt::black);
    whiteTickBox(option);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* push = new CaptionButton(caption, parent);
    push->setObjectName(name);
    placeTwips(push, left, top, 1455, 495);
    push->setFont(designFont(SansSerif, 7.8, true, true));
    // No default button: Enter presses only the button that has the focus.
    push->setAutoDefault(true);
    push->setDefault(false);
    return push;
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
    captionLabel(this, QStringLiteral("lblCategory"), QStringLiteral("Category"), 240);
    captionLabel(this, QStringLiteral("lblItem"), QStringLiteral("Item"), 600);
    captionLabel(this, QStringLiteral("lblMaker"), QStringLiteral("Maker"), 960);
    captionLabel(this, QStringLiteral("lblSize"), QStringLiteral("Size"), 1320);
    captionLabel(this, QStringLiteral("lblQuantity"), QStringLiteral("Quantity"), 1680);
    captionLabel(this, QStringLiteral("lblValue"), QStringLiteral("Value"), 2040);
    captionLabel(this, QStringLiteral("lblExpires"), QStringLiteral("Expires"), 2400);

    m_lblCatStuff = displayLabel(this, QStringLiteral("lblCatStuff"), 240, false);
    m_txtItem = textBox(this, QStringLiteral("txtItem"), QStringLiteral("Item"), 600, 3735, 40);
    m_txtMaker = textBox(this, QStringLiteral("txtMaker"), QStringLiteral("Maker"), 960, 3735, 40);
    m_txtSize = textBox(this, QStringLiteral("txtSize"), QStringLiteral("Size"), 1320, 3735, 40);
    m_txtQuantity =
        textBox(this, QStringLiteral("txtQuantity"), QStringLiteral("Quantity"), 1680, 375, 2);
    m_txtValue = textBox(this, QStringLiteral("txtValue"), QStringLiteral("Value"), 2040, 615, 5);
    m_lblExp = displayLabel(this, QStringLiteral("lblExp"), 2400, true);

    const bool isNew = m_kind == Kind::New;
    auto* label1 =
        new QLabel(isNew ? QStringLiteral("New Coupon") : QStringLiteral("Change Coupon"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(label1, 120, 4920, 9375, 975);
    label1->setAlignment(Qt::AlignCenter);
    label1->setFont(designFont(QStringLiteral("Arial Black"), 36, true, true));
    if (isNew)
        setColours(label1, QColor(0x80, 0x00, 0x00), QColor(0xC0, 0xC0, 0xC0));
    else
        setColours(label1, QColor(0x00, 0x00, 0x80), Qt::white);
}

void CouponEditor::createDateOptions()
{
    m_fraYear = frame(this, QStringLiteral("fraYear"), QStringLiteral("Year"),
                      QRect(120, 120, 2775, 615), QColor(0x40, 0x00, 0x00));
    m_fraMonth = frame(this, QStringLiteral("fraMonth"), QStringLiteral("Month"),
                       QRect(120, 840, 2775, 1815), QColor(0x00, 0x40, 0x40));
    m_fraDay = frame(this, QStringLiteral("fraDay"), QStringLiteral("Day"),
                     QRect(120, 2760, 5175, 2055), QColor(0x00, 0x00, 0x40));

    m_optYear = new OptionArray(this);
    m_optYear->setObjectName(QStringLiteral("optYear"));
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = m_optYear->add(i, QString(), m_fraYear);
        option->setObjectName(QStringLiteral("optYear"));
        option->setProperty("index", i);
        styleOption(option, QRect(i == 0 ? 120 : 1320, 240, 855, 255));
    }
    m_optMonth = new OptionArray(this);
    m_optMonth->setObjectName(QStringLiteral("optMonth"));
    for (int i = 0; i < 12; ++i) {
        QRadioButton* option = m_optMonth->add(i, monthCaption(i), m_fraMonth);
        option->setObjectName(QStringLiteral("optMonth"));
        option->setProperty("index", i);
        styleOption(option, QRect(120 + 840 * (i % 3), 360 + 360 * (i / 3), 735, 255));
    }
    m_optDay = new OptionArray(this);
    m_optDay->setObjectName(QStringLiteral("optDay"));
    for (int i = 0; i < 31; ++i) {
        QRadioButton* option = m_optDay->add(i, dayCaption(i), m_fraDay);
        option->setObjectName(QStringLiteral("optDay"));
        option->setProperty("index", i);
        styleOption(option, QRect(120 + 720 * (i % 7), 240 + 360 * (i / 7), 615, 255));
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
    m_cmdSave =
        button(this, isNew ? QStringLiteral("cmdAddCoupon") : QStringLiteral("cmdChgCoupon"),
               isNew ? QStringLiteral("Add Coupon") : QStringLiteral("Change Coupon"), 5640, 2880);
    setColours(m_cmdSave, QColor(0x80, 0x00, 0x00));
    m_cmdSave->setAutoFillBackground(false);
    m_cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 5640, 3600);
    m_cmdHelp = button(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"), 7200, 3240);

    m_chkNoExpireDate = new EventCheckBox(QStringLiteral("No Expiration Date"), this);
    m_chkNoExpireDate->setObjectName(QStringLiteral("chkNoExpireDate"));
    placeTwips(m_chkNoExpireDate, 5640, isNew ? 4200 : 4320, isNew ? 2295 : 2415, 375);
    m_chkNoExpireDate->setFont(designFont(SansSerif, 7.8, true, true));
    setColours(m_chkNoExpireDate, Silver, Qt::black);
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
