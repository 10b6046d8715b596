#include "support/limitedchild.h"

#include "support/childrerun.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <QTest>
#include <QThreadPool>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumadash::test {

namespace {

constexpr uid_t nobody = 65534;

// Exit codes of the child besides 0 (ran through) and 1 (a test failure).
constexpr int setupFailed = 3;

void enterLimits(const ChildLimits &limits)
{
    std::signal(SIGXFSZ, SIG_IGN);
    if (limits.unprivileged && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(setupFailed);
    }
    if (limits.fileSizeLimit >= 0) {
        const rlimit limit{rlim_t(limits.fileSizeLimit), rlim_t(limits.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(setupFailed);
    }
}

} // namespace

bool runInChild(const ChildLimits &limits, const std::function<void()> &body, int timeoutMs)
{
    // Only the calling thread lives on in the child: a pool that still counted its threads would
    // wait for them there for ever (painting hands work to the global pool).
    QThreadPool::globalInstance()->waitForDone();
    // A thread that ends while we fork can leave an allocator lock (the sanitizers') held in the
    // child.
    for (int wait = 0; wait < 2000 && poolThreadsAlive(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::fflush(nullptr); // nothing buffered may be printed twice
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        enterLimits(limits);
        body();
        std::fflush(nullptr);
        // _exit: the parent's objects are not the child's to tear down.
        ::_exit(QTest::currentTestFailed() ? 1 : 0);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            return false;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            qWarning("the child was still running after %d ms: it hangs", timeoutMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == setupFailed)
        qWarning("the child could not set its limits");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runsAsRoot()
{
    return ::geteuid() == 0;
}

bool openToOthers(const QString &directory)
{
    return ::chmod(QFile::encodeName(directory).constData(), 0755) == 0;
}

DirectoryLock::DirectoryLock(const QString &directory)
    : m_directory(directory)
    , m_locked(::chmod(QFile::encodeName(directory).constData(), 0555) == 0)
{
}

DirectoryLock::~DirectoryLock()
{
    if (m_locked)
        ::chmod(QFile::encodeName(m_directory).constData(), 0755);
}

bool letEveryoneWrite(const QString &file)
{
    return ::chmod(QFile::encodeName(file).constData(), 0666) == 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

QString nonRegularFile(const QString &directory, const QString &name, const QString &kind)
{
    if (kind == u"zero")
        return QStringLiteral("/dev/zero");
    const QString path = directory + u'/' + name;
    if (kind == u"fifo")
        return makeFifo(path) ? path : QString();
    const QString fifo = path + QStringLiteral(".fifo");
    return makeFifo(fifo) && QFile::link(fifo, path) ? path : QString();
}

void addNonRegularFileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("symbolic link to a FIFO") << QStringLiteral("link");
    QTest::newRow("/dev/zero") << QStringLiteral("zero");
}

} // namespace lumadash::test
