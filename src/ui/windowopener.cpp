#include "ui/windowopener.h"

#include "platform/qtthreadpool.h"

namespace lumadash {

WindowOpener::WindowOpener()
{
    keepThreadForQt();
}

QWidget *WindowOpener::find(const QString &name) const
{
    const QPointer<QWidget> window = m_windows.value(name);
    // A window that has closed but whose deletion is still pending counts as closed.
    if (!window || !window->isVisible())
        return nullptr;
    return window.data();
}

void WindowOpener::closeAll()
{
    const auto windows = m_windows.values();
    for (const QPointer<QWidget> &window : windows) {
        if (window)
            window->close();
    }
    m_windows.clear();
}

void WindowOpener::bringToFront(QWidget *window)
{
    // A window the window manager minimised (a minimise button, whatever the window's hints) is
    // still open; it comes back as it was, maximised where it was maximised.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace lumadash
