#include "frmtlyintro.h"

#include "couponprogram.h"

#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

FrmTlyIntro::FrmTlyIntro(CouponProgram& program, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_program(program)
{
    setObjectName(QStringLiteral("frmTLYINTRO"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixelsX(6396), twipsToPixelsY(5460));
    setColours(this, QColor(0x40, 0x40, 0x40), Qt::black);

    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAccessibleName(QStringLiteral("Tallyvane"));
    m_picture1->setFocusPolicy(Qt::NoFocus);
    placeTwips(m_picture1, 120, 120, 6135, 4095);
    setSingleBorder(m_picture1);
    m_picture1->setPicture(couponIntroPicture(m_picture1->contentsRect().size()));

    m_text1 = new MultiLineTextBox(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(m_text1, 240, 240, 1695, 1095);
    m_text1->setPlainText(QStringLiteral("Tallyvane\n"));
    m_text1->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true, true));
    m_text1->setEnabled(false);
    setColours(m_text1, Qt::white, Qt::black);
    // Shown, not greyed: the box only carries the name.
    QPalette palette = m_text1->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    m_text1->setPalette(palette);
    m_text1->raise();

    m_label1 =
        new QLabel(QStringLiteral("Your grocery coupons, kept by category and by date"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(m_label1, 120, 4440, 6015, 255);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    m_label2 = new QLabel(QStringLiteral("Use them before they expire"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    placeTwips(m_label2, 120, 4920, 6015, 255);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_label2->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(4000);
    connect(m_timer1, &QTimer::timeout, this, &FrmTlyIntro::timer1Timer);
}

void FrmTlyIntro::load()
{
    moveWindowTwips(this, 1575, 210);
    show();
    m_timer1->start();
}

void FrmTlyIntro::timer1Timer()
{
    if (m_done)
        return;
    m_done = true;
    m_timer1->stop();
    m_program.loadMain();
    close();
}

void FrmTlyIntro::closeEvent(QCloseEvent* event)
{
    // Only the timer ends the intro: closed earlier, nothing would ever open the main window.
    if (!m_done) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
