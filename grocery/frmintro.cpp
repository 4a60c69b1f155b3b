#include "frmintro.h"

#include "ui/artwork.h"
#include "ui/controls.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

QLabel* introLabel(QWidget* parent, const QString& name, const QString& caption, QRect twips)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    placeTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

FrmIntro::FrmIntro(std::function<void(FrmIntro*)> timeUp, QWidget* parent)
    // No title bar, but a window of its own in the task bar.
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_timeUp(std::move(timeUp))
{
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixelsX(5772), twipsToPixelsY(6372));
    setColours(this, QColor(0xFF, 0xC0, 0x80));

    m_picIntroPicture1 = new PictureBox(this);
    m_picIntroPicture1->setObjectName(QStringLiteral("picIntroPicture1"));
    m_picIntroPicture1->setAccessibleName(QStringLiteral("Larderwick"));
    m_picIntroPicture1->setFocusPolicy(Qt::NoFocus);
    placeTwips(m_picIntroPicture1, 240, 240, 5295, 4455);
    setColours(m_picIntroPicture1, QColor(0xE0, 0xE0, 0xE0));
    m_picIntroPicture1->setPicture(groceryIntroPicture(m_picIntroPicture1->size()));

    m_introLabel2 = introLabel(this, QStringLiteral("IntroLabel2"), QStringLiteral("Version 1.0"),
                               QRect(2160, 4920, 1365, 195));
    m_introLabel2->setFont(designFont(QStringLiteral("MS Sans Serif"), 7.8));
    m_introLabel2->setStyleSheet(QStringLiteral("color: #C00000; background: transparent;"));

    m_label2 = introLabel(this, QStringLiteral("Label2"),
                          QStringLiteral("Your master list of groceries, priced and taxed"),
                          QRect(240, 5400, 5295, 255));
    m_label2->setFont(designFont(QStringLiteral("Arial"), 8.4, true));
    m_label2->setEnabled(false);
    // Disabled only so that it does not react; its text stays black.
    m_label2->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));

    m_lblIntroLabel1 = introLabel(this, QStringLiteral("lblIntroLabel1"),
                                  QStringLiteral("Larderwick 1996"), QRect(240, 5880, 5325, 420));
    m_lblIntroLabel1->setWordWrap(true);
    m_lblIntroLabel1->setFont(designFont(QStringLiteral("MS Sans Serif"), 12));
    setSingleBorder(m_lblIntroLabel1);
    setColours(m_lblIntroLabel1, QColor(0xE0, 0xE0, 0xE0), QColor(0x00, 0x00, 0x80));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(3000);
    connect(m_timer1, &QTimer::timeout, this, &FrmIntro::timer1Timer);
}

void FrmIntro::load()
{
    moveWindowTwips(this, 1872, 228);
    show();
    m_timer1->start();
}

void FrmIntro::timer1Timer()
{
    if (m_done)
        return;
    m_done = true;
    m_timer1->stop();
    if (m_timeUp)
        m_timeUp(this);
}

void FrmIntro::closeEvent(QCloseEvent* event)
{
    // Only its timer leads on to the master list: closed earlier, no window would follow.
    if (!m_done) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FrmIntro::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A fixed single-line border, though the window has no title bar.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
