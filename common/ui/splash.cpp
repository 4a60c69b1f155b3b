#include "splash.h"

#include "artwork.h"
#include "controls.h"
#include "twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

FrmWendle::FrmWendle(bool placeByCode, std::function<void()> handOver, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_placeByCode(placeByCode),
      m_handOver(std::move(handOver))
{
    setObjectName(QStringLiteral("frmWENDLE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixelsX(6696), twipsToPixelsY(4128));
    setColours(this, Qt::white);
    // Only shows: clicks and keys on it do nothing.
    setEnabled(false);

    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    placeTwips(m_picture1, 600, 480, 3015, 3135);
    m_picture1->setFrameStyle(QFrame::NoFrame);
    setColours(m_picture1, Qt::white);
    m_picture1->setPicture(splashPicture(m_picture1->size()));
    m_picture1->setAccessibleName(QStringLiteral("Splash picture"));

    m_label1 = new QLabel(QStringLiteral("Presents"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(m_label1, 3840, 1800, 2775, 495);
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label1->setFont(designFont(QStringLiteral("Arial"), 20.4, true, true));
    // The window is disabled only so that it ignores the user; it must not look greyed.
    QPalette palette = m_label1->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_label1->setPalette(palette);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(3000);
    connect(m_timer, &QTimer::timeout, this, &FrmWendle::timer1Timer);
}

void FrmWendle::load()
{
    if (m_placeByCode)
        moveWindowTwips(this, 1440, 420);
    else
        moveWindowTwips(this, 1500, 768);
    show();
    m_timer->start();
}

void FrmWendle::timer1Timer()
{
    if (m_done)
        return;
    m_done = true;
    m_timer->stop();
    // The next window is shown before this one goes, so the program never has no window.
    if (m_handOver)
        m_handOver();
    close();
}

void FrmWendle::closeEvent(QCloseEvent* event)
{
    // Only the timer ends the splash: closed earlier, the program would be left with no window.
    if (!m_done) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
