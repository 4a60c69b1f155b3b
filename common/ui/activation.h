#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The program's own notion of its active window. A window's Activate handler runs when the
// activation moves to it from another window of the program (its first showing included).
// Closing a message box or an input box, or coming back from another application, is no
// activation, although the window system says so.
class Activation : public QObject {
    Q_OBJECT
public:
    static Activation& instance();

    // Registers a program window and the handler its activation runs.
    void track(QWidget* window, std::function<void()> onActivate);
    // Shows the window and hands it the activation: its handler runs when it was not the
    // program's active window. Windows call this instead of show() where the design hands over.
    void showAndActivate(QWidget* window);
    QWidget* activeWindow() const { return m_active; }
    // Forget the active window (tests start each case afresh).
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate(QWidget* window);
    QPointer<QWidget> m_active;
    QList<QPair<QPointer<QWidget>, std::function<void()>>> m_windows;
};
