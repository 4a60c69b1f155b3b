#include "frmtlyhelp.h"

#include "captionbutton.h"
#include "couponprogram.h"

#include "ui/activation.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScrollBar>

FrmTlyHelp::FrmTlyHelp(CouponProgram& program, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_program(program)
{
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connect(m_cancel, &QPushButton::clicked, this, &FrmTlyHelp::cancelClick);
    Activation::instance().track(this, [] {});
}

void FrmTlyHelp::createControls()
{
    setObjectName(QStringLiteral("frmTLYHelp"));
    setWindowTitle(QStringLiteral("Tallyvane Help"));
    // The window's font is the one the text box shows its text in.
    setFont(designFont(SansSerif, 8));
    // Only the window's own background: the controls keep the system's faces.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixelsX(7188), twipsToPixelsY(6048));

    m_helpText = makeControl<MultiLineTextBox>(this, QStringLiteral("HelpText"),
                                               QRect(120, 120, 6975, 4695), {});
    m_helpText->setAccessibleName(QStringLiteral("Tallyvane Help"));
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpText->setTabStopDistance(helpTabStopDistance(m_helpText->font()));
    m_helpText->setMaxLength(100);
    // Part of the design: every opening shows the whole text afresh.
    m_helpText->setPlainText(helpTextLines().join(QLatin1Char('\n')));

    m_label1 = makeControl<QLabel>(this, QStringLiteral("Label1"), QRect(120, 4920, 6975, 375),
                                   {.size = HeadingSize,
                                    .bold = true,
                                    .background = QColor(0x80, 0x00, 0x00),
                                    .text = QColor(0xE0, 0xE0, 0xE0),
                                    .alignment = Qt::AlignCenter},
                                   QStringLiteral("Tallyvane Help"));

    m_cancel = makeControl<CaptionButton>(
        this, QStringLiteral("Cancel"), QRect(120, 5400, 6975, 495),
        {.size = TextSize, .bold = true, .italic = true}, QStringLiteral("Cancel"));
    // Enter presses the button that has the focus; Esc does not press it.
    m_cancel->setAutoDefault(true);
}

void FrmTlyHelp::load()
{
    if (QWidget* caller = m_program.helpCaller())
        caller->hide();
    moveWindowTwips(this, 670, 270);
    Activation::instance().showAndActivate(this);
    m_helpText->moveCursor(QTextCursor::Start);
    m_helpText->verticalScrollBar()->setValue(0);
    m_helpText->setFocus();
}

void FrmTlyHelp::cancelClick()
{
    // The caller comes back with everything it showed: it was only hidden.
    if (QWidget* caller = m_program.helpCaller())
        Activation::instance().showAndActivate(caller);
    unload();
}

void FrmTlyHelp::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    m_program.helpUnloaded(this);
    close();
}

void FrmTlyHelp::closeEvent(QCloseEvent* event)
{
    // Closed by the window system rather than by "Cancel": leave as "Cancel" does, or the hidden
    // caller would never come back.
    if (!m_unloading) {
        m_unloading = true;
        if (QWidget* caller = m_program.helpCaller())
            Activation::instance().showAndActivate(caller);
        m_program.helpUnloaded(this);
    }
    QWidget::closeEvent(event);
}
