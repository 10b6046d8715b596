#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace lumadash::test {

// A real X display for tests that need what a window manager does: its own Xvfb on a free
// display, with openbox managing it. Both end with the object. Use:
//     XSession session;
//     QVERIFY2(session.failure().isEmpty(), qPrintable(session.failure()));
//     ... a child process with session.environment() ...
class XSession
{
public:
    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Empty when the display runs and openbox manages it, else what went wrong.
    QString failure() const { return m_failure; }
    QString display() const { return m_display; }
    // The system's environment for a process that runs on this display under xcb.
    QProcessEnvironment environment() const;

private:
    // The path of an installed tool; empty, with the failure set, when it is missing.
    QString findTool(const char *tool, const char *package);
    bool startServer();
    bool startWindowManager();
    void stop();

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QString m_failure;
};

// What the X tools say about the display of $DISPLAY, for a test that runs there.

// The text `xprop` prints for the properties of the window `id` (or of the root window where `id`
// is 0); empty when it could not run.
QString xprop(unsigned long id, const QStringList &properties);

// The window ids a root-window property lists (_NET_CLIENT_LIST, _NET_CLIENT_LIST_STACKING, ...),
// in its order.
QList<unsigned long> rootWindowList(const char *property);

} // namespace lumadash::test
