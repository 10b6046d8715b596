#include "support/xsession.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace lumadash::test {

namespace {

// Generous: the display and the window manager start slowly on a loaded machine.
constexpr int startSeconds = 60;
constexpr int startAttempts = 3;


} // namespace

XSession::XSession()
{
    // Both end with this process also where it is killed before its destructor runs.
    for (QProcess *process : {&m_server, &m_windowManager})
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // On a machine busy with other X servers starting and ending, a start now and then goes
    // wrong; a missing tool does not come with another try.
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        m_failure.clear();
        if (startServer() && startWindowManager())
            return;
        stop();
        if (m_failure.contains(QStringLiteral("not installed")))
            return;
        qWarning("X session, start %d of %d: %s", attempt + 1, startAttempts, qPrintable(m_failure));
    }
}

XSession::~XSession()
{
    stop();
}

void XSession::stop()
{
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // libxkbcommon-x11, which xcb loads, copies names out of the server's replies with strndup
    // and a length past the end of the reply's buffer; the copy stops at the name's end, but
    // AddressSanitizer's strict string checks test the whole length. Not our code: relaxed here.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizer.isEmpty())
        environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":strict_string_checks=0"));
    return environment;
}

QString XSession::findTool(const char *tool, const char *package)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty())
        m_failure = QStringLiteral("%1 is not installed (Debian package %2; scripts/deps.sh installs it)")
                .arg(QLatin1String(tool), QLatin1String(package));
    return path;
}

bool XSession::startServer()
{
    const QString server = findTool("Xvfb", "xvfb");
    if (server.isEmpty())
        return false;
    // -displayfd: the server picks a free display and writes its number once it takes clients.
    m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1024x768x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray said;
    const QDeadlineTimer deadline(startSeconds * 1000);
    while (!said.contains('\n') && m_server.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        m_server.waitForReadyRead(200);
        said += m_server.readAllStandardOutput();
    }
    bool isNumber = false;
    const int number = said.trimmed().toInt(&isNumber);
    if (!said.contains('\n') || !isNumber) {
        m_failure = QStringLiteral("Xvfb did not start: ")
                + QString::fromLocal8Bit(said + m_server.readAllStandardError());
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

bool XSession::startWindowManager()
{
    const QString manager = findTool("openbox", "openbox");
    if (manager.isEmpty() || findTool("xprop", "x11-utils").isEmpty())
        return false;
    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start(manager, {QStringLiteral("--sm-disable")});
    // It manages the screen once it names its check window on the root window.
    const QDeadlineTimer deadline(startSeconds * 1000);
    while (!deadline.hasExpired() && m_windowManager.state() != QProcess::NotRunning) {
        QProcess probe;
        probe.setProcessEnvironment(environment());
        probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (probe.waitForFinished(10000) && probe.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(100);
    }
    const QString state = m_windowManager.state() == QProcess::NotRunning
            ? QStringLiteral("ended with %1").arg(m_windowManager.exitCode())
            : QStringLiteral("still running");
    m_failure = QStringLiteral("openbox did not take the display %1 (%2): %3")
            .arg(m_display, state, QString::fromLocal8Bit(m_windowManager.readAll()));
    return false;
}

QString xprop(unsigned long id, const QStringList &properties)
{
    QStringList arguments;
    if (id == 0)
        arguments << QStringLiteral("-root");
    else
        arguments << QStringLiteral("-id") << QString::number(id);
    QProcess probe;
    probe.start(QStringLiteral("xprop"), arguments + properties);
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(probe.readAllStandardOutput());
}

QList<unsigned long> rootWindowList(const char *property)
{
    const QString said = xprop(0, {QString::fromLatin1(property)});
    QList<unsigned long> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch &match : hex.globalMatch(said))
        ids.append(match.captured().toULong(nullptr, 16));
    return ids;
}

} // namespace lumadash::test
