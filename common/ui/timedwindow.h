#pragma once

#include <QWidget>

class QTimer;

// A window that stays up until its timer runs out once (the splash and the intro windows). Only
// the timer ends it: a close asked for earlier is refused, for nothing else would open the
// window that follows it.
class TimedWindow : public QWidget {
    Q_OBJECT
public:
    QTimer* timer() const { return m_timer; }

protected:
    TimedWindow(int intervalMs, Qt::WindowFlags flags, QWidget* parent);
    // Places the window's frame at the screen place in twips, shows it and starts the timer.
    void showFor(int leftTwips, int topTwips);
    // The timer ran out: runs once, and from then on the window may close.
    virtual void timeUp() = 0;
    void closeEvent(QCloseEvent* event) override;

private:
    void timer1Timer();

    QTimer* m_timer = nullptr;
    bool m_done = false;
};
