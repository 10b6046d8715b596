#include "support/limitedchild.h"

#include "support/childrerun.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <QTest>
#include <QThreadPool>

#include <cerrno>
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
    return runTogether({limits}, [&](int) { body(); }, timeoutMs);
}

bool runTogether(const std::vector<ChildLimits> &children, const std::function<void(int)> &body,
                 int timeoutMs)
{
    // Only the calling thread lives on in the child: a pool that still counted its threads would
    // wait for them there for ever (painting hands work to the global pool).
    QThreadPool::globalInstance()->waitForDone();
    // A thread that ends while we fork can leave an allocator lock (the sanitizers') held in the
    // child.
    for (int wait = 0; wait < 2000 && poolThreadsAlive(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::fflush(nullptr); // nothing buffered may be printed twice
    // The children wait for the end of this pipe to close: then all of them are there.
    int start[2];
    if (::pipe(start) != 0)
        return false;
    std::vector<pid_t> running;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const pid_t child = ::fork();
        if (child < 0)
            break;
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            while (::read(start[0], &go, 1) < 0 && errno == EINTR) {
            }
            ::close(start[0]);
            enterLimits(children[i]);
            body(int(i));
            std::fflush(nullptr);
            // _exit: the parent's objects are not the child's to tear down.
            ::_exit(QTest::currentTestFailed() ? 1 : 0);
        }
        running.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);

    bool passed = running.size() == children.size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!running.empty()) {
        // Each child by its id: other children of this process are not ours to reap.
        for (std::size_t i = 0; i < running.size();) {
            int status = 0;
            const pid_t done = ::waitpid(running[i], &status, WNOHANG);
            if (done == 0 || (done < 0 && errno == EINTR)) {
                ++i;
                continue;
            }
            if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == setupFailed)
                qWarning("the child could not set its limits");
            passed = passed && done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            running.erase(running.begin() + std::ptrdiff_t(i));
        }
        if (running.empty())
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            for (const pid_t child : running) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            qWarning("a child was still running after %d ms: it hangs", timeoutMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return passed;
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

} // namespace lumadash::test
