#include "splash.h"

#include "artwork.h"
#include "controls.h"
#include "layout.h"
#include "twips.h"

#include <QLabel>

FrmWendle::FrmWendle(bool placeByCode, std::function<void()> handOver, QWidget* parent)
    : TimedWindow(3000, Qt::SplashScreen | Qt::FramelessWindowHint, parent),
      m_placeByCode(placeByCode), m_handOver(std::move(handOver))
{
    setObjectName(QStringLiteral("frmWENDLE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixelsX(6696), twipsToPixelsY(4128));
    setColours(this, Qt::white);
    // Only shows: clicks and keys on it do nothing.
    setEnabled(false);

    m_picture1 = makeControl<PictureBox>(this, QStringLiteral("Picture1"),
                                         QRect(600, 480, 3015, 3135), {.background = Qt::white});
    m_picture1->setFrameStyle(QFrame::NoFrame);
    m_picture1->setPicture(splashPicture(m_picture1->size()));
    m_picture1->setAccessibleName(QStringLiteral("Splash picture"));

    // The window is disabled only so that it ignores the user; its text must not look greyed.
    m_label1 = makeControl<QLabel>(this, QStringLiteral("Label1"), QRect(3840, 1800, 2775, 495),
                                   {.family = Arial,
                                    .size = SplashSize,
                                    .bold = true,
                                    .italic = true,
                                    .text = Qt::black,
                                    .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                   QStringLiteral("Presents"));
}

void FrmWendle::load()
{
    if (m_placeByCode)
        showFor(1440, 420);
    else
        showFor(1500, 768);
}

void FrmWendle::timeUp()
{
    // The next window is shown before this one goes, so the program never has no window.
    if (m_handOver)
        m_handOver();
    close();
}
