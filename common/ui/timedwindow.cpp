/*
 * The first timeout sets m_done before it calls timeUp(), so a close() made inside timeUp()
 * already gets past closeEvent(); until then a close is ignored and the window waits for the timer
 * that showFor() started.
 */
#include "timedwindow.h"

#include "twips.h"

#include <QCloseEvent>
#include <QTimer>

TimedWindow::TimedWindow(int intervalMs, Qt::WindowFlags flags, QWidget* parent)
    : QWidget(parent, flags), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &TimedWindow::timer1Timer);
}

void TimedWindow::showFor(int leftTwips, int topTwips)
{
    moveWindowTwips(this, leftTwips, topTwips);
    show();
    m_timer->start();
}

void TimedWindow::timer1Timer()
{
    if (m_done)
        return;
    m_done = true;
    m_timer->stop();
    timeUp();
}

void TimedWindow::closeEvent(QCloseEvent* event)
{
    if (!m_done) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
