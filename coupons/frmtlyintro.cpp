/*
 * Shows a frameless window for a set time and then hands over to the main window. The constructor
 * lays out the controls and gives TimedWindow its 4000 milliseconds, load() shows the window at
 * its place, and timeUp() loads the main window and closes this one.
 */
#include "frmtlyintro.h"

#include "couponprogram.h"

#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QLabel>

FrmTlyIntro::FrmTlyIntro(CouponProgram& program, QWidget* parent)
    : TimedWindow(4000, Qt::Tool | Qt::FramelessWindowHint, parent), m_program(program)
{
    setObjectName(QStringLiteral("frmTLYINTRO"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixelsX(6396), twipsToPixelsY(5460));
    setColours(this, QColor(0x40, 0x40, 0x40), Qt::black);

    m_picture1 = makeControl<PictureBox>(this, QStringLiteral("Picture1"),
                                         QRect(120, 120, 6135, 4095), {.border = true});
    m_picture1->setAccessibleName(QStringLiteral("Tallyvane"));
    m_picture1->setFocusPolicy(Qt::NoFocus);
    // Sized to the contents rectangle, so the picture fits inside the border.
    m_picture1->setPicture(couponIntroPicture(m_picture1->contentsRect().size()));

    m_text1 =
        makeControl<MultiLineTextBox>(this, QStringLiteral("Text1"), QRect(240, 240, 1695, 1095),
                                      {.size = HeadingSize,
                                       .bold = true,
                                       .italic = true,
                                       .background = Qt::white,
                                       .text = Qt::black});
    m_text1->setPlainText(QStringLiteral("Tallyvane\n"));
    // Disabled, the box takes neither focus nor typing, but Qt then paints it from the palette's
    // Disabled group, which is why that group is set below.
    m_text1->setEnabled(false);
    // Shown, not greyed: the box only carries the name.
    QPalette palette = m_text1->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    m_text1->setPalette(palette);
    // The box lies within the picture's rectangle and is its sibling, so it has to be stacked
    // above it.
    m_text1->raise();

    const Look line{.size = IntroTextSize, .alignment = Qt::AlignCenter};
    m_label1 =
        makeControl<QLabel>(this, QStringLiteral("Label1"), QRect(120, 4440, 6015, 255), line,
                            QStringLiteral("Your grocery coupons, kept by category and by date"));
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_label2 = makeControl<QLabel>(this, QStringLiteral("Label2"), QRect(120, 4920, 6015, 255),
                                   line, QStringLiteral("Use them before they expire"));
    m_label2->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
}

void FrmTlyIntro::load()
{
    showFor(1575, 210);
}

void FrmTlyIntro::timeUp()
{
    m_program.loadMain();
    // Comes last, as WA_DeleteOnClose has the window deleted once it closes.
    close();
}
