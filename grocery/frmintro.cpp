/*
 * Builds a fixed-size window of one picture and three labels and hands control on when its time is
 * up. The constructor only lays out the controls; load() shows the window afterwards, and timeUp()
 * calls the function given to the constructor with this window as its argument.
 */
#include "frmintro.h"

#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>

FrmIntro::FrmIntro(std::function<void(FrmIntro*)> timeUp, QWidget* parent)
    // No title bar, but a window of its own in the task bar.
    : TimedWindow(3000, Qt::Window | Qt::FramelessWindowHint, parent), m_timeUp(std::move(timeUp))
{
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QString());
    // GroceryProgram::start() creates the window with new and keeps no pointer to it, so closing
    // it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Twips, 1440 to the inch: about 4 by 4.4 inches.
    setFixedSize(twipsToPixelsX(5772), twipsToPixelsY(6372));
    setColours(this, QColor(0xFF, 0xC0, 0x80));

    m_picIntroPicture1 = makeControl<PictureBox>(this, QStringLiteral("picIntroPicture1"),
                                                 QRect(240, 240, 5295, 4455),
                                                 {.background = QColor(0xE0, 0xE0, 0xE0)});
    m_picIntroPicture1->setAccessibleName(QStringLiteral("Larderwick"));
    m_picIntroPicture1->setFocusPolicy(Qt::NoFocus);
    // The picture is made for the box's own size, so the box needs its geometry first.
    m_picIntroPicture1->setPicture(groceryIntroPicture(m_picIntroPicture1->size()));

    m_introLabel2 = makeControl<QLabel>(
        this, QStringLiteral("IntroLabel2"), QRect(2160, 4920, 1365, 195),
        {.size = TextSize, .alignment = Qt::AlignCenter}, QStringLiteral("Version 1.0"));
    m_introLabel2->setStyleSheet(QStringLiteral("color: #C00000; background: transparent;"));

    m_label2 = makeControl<QLabel>(
        this, QStringLiteral("Label2"), QRect(240, 5400, 5295, 255),
        {.family = Arial, .size = HelpTextSize, .bold = true, .alignment = Qt::AlignCenter},
        QStringLiteral("Your master list of groceries, priced and taxed"));
    m_label2->setEnabled(false);
    // Disabled only so that it does not react; its text stays black.
    m_label2->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));

    m_lblIntroLabel1 =
        makeControl<QLabel>(this, QStringLiteral("lblIntroLabel1"), QRect(240, 5880, 5325, 420),
                            {.size = HeadingSize,
                             .background = QColor(0xE0, 0xE0, 0xE0),
                             .text = QColor(0x00, 0x00, 0x80),
                             .alignment = Qt::AlignCenter,
                             .border = true},
                            QStringLiteral("Larderwick 1996"));
    m_lblIntroLabel1->setWordWrap(true);
}

void FrmIntro::load()
{
    showFor(1872, 228);
}

void FrmIntro::timeUp()
{
    // Calling an empty std::function would throw. Nothing of the window is used after the call,
    // since the handler may close it.
    if (m_timeUp)
        m_timeUp(this);
}

void FrmIntro::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A fixed single-line border, though the window has no title bar.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the rectangle's width and height. In a window
    // 300 wide the rectangle is 299 wide and its right line falls on column 299, the last one;
    // without the -1 the right and bottom lines would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
