#include "activation.h"

#include "controls.h"

#include <QEvent>

Activation& Activation::instance()
{
    static Activation activation;
    return activation;
}

void Activation::track(QWidget* window, std::function<void()> onActivate)
{
    for (auto& entry : m_windows) {
        if (entry.first == window) {
            entry.second = std::move(onActivate);
            return;
        }
    }
    m_windows.removeIf([](const auto& entry) { return entry.first.isNull(); });
    m_windows.append({QPointer<QWidget>(window), std::move(onActivate)});
    window->installEventFilter(this);
    forwardDisabledClicks();
}

void Activation::showAndActivate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    // Without a window manager the window system may never say the window became active.
    activate(window);
}

void Activation::reset()
{
    m_active = nullptr;
    m_windows.removeIf([](const auto& entry) { return entry.first.isNull(); });
}

bool Activation::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched->isWidgetType())
            activate(static_cast<QWidget*>(watched));
        break;
    case QEvent::Hide:
        // Hidden or closed by the program: whichever window gets the activation next, this one
        // included, runs its handler. A minimised window (a spontaneous hide) keeps it.
        if (!event->spontaneous() && watched == m_active.data())
            m_active = nullptr;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Activation::activate(QWidget* window)
{
    if (!window || window == m_active.data())
        return;
    std::function<void()> handler;
    bool tracked = false;
    for (const auto& entry : m_windows) {
        if (entry.first == window) {
            handler = entry.second;
            tracked = true;
            break;
        }
    }
    if (!tracked)
        return;
    // Set first: a WindowActivate arriving while the handler runs is the same activation.
    m_active = window;
    if (handler)
        handler();
}
