/*
 * Reruns the current test function in a child process and takes away that child's means to start
 * threads. An environment variable tells the child what it is, so the same function runs in both
 * processes. The thread limit takes two steps: a huge stack size set before the program starts,
 * then an address space limit set inside it, measured once idle pool threads and their stacks are
 * gone.
 */
#include "support/childrerun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>

#include <chrono>
#include <system_error>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace lumadash::test {

namespace {

const char childVariable[] = "LUMADASH_RERUN_CHILD";

// The address space this process uses, in bytes, from the kernel's account of it.
qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression vmSize(QStringLiteral("^VmSize:\\s+(\\d+) kB"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = vmSize.match(QString::fromLatin1(status.readAll()));
    // The kernel counts in units of 1024 bytes: "VmSize: 2048 kB" gives 2097152. -1 means unknown.
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

} // namespace

bool poolThreadsAlive()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        QFile name(tasks.filePath(id + QStringLiteral("/comm")));
        // The name is exactly the 15 characters that Linux keeps of a thread's name; a line break
        // follows it, hence startsWith(). A thread that ends after the listing fails to open and
        // is passed over.
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)"))
            return true;
    }
    return false;
}

void letIdlePoolThreadsExpire()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    // With a negative timeout the wait is left out, as waitForDone() would end the very threads
    // the pool is to keep.
    if (pool->expiryTimeout() >= 0) {
        // Waiting for the pool joins its threads, idle ones too; each ends a moment later.
        pool->waitForDone();
        for (int wait = 0; wait < 2000 && poolThreadsAlive(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The C library keeps the stacks of ended threads for the next thread to start on; joining
    // a thread of our own makes it release those beyond its small cache.
    threadCanStart();
}

bool isRerunChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

QString rerunInChildProcess(int timeoutSeconds, ChildThreads threads,
                            const QProcessEnvironment &environment)
{
    // Qt Test takes "function:row" as an argument, so function "opens" with row "empty" becomes
    // "opens:empty" and no other row runs.
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *row = QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLatin1(row);
    QProcess child;
    QProcessEnvironment childEnvironment = environment;
    childEnvironment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (threads == ChildThreads::NoneAfterLimit) {
        // Runs in the forked child before it starts the program.
        child.setChildProcessModifier([] {
            const rlim_t stack = rlim_t(childThreadStackMegabytes) * 1024 * 1024;
            rlimit limit{};
            // _exit() leaves without running the exit handlers copied from the parent; the
            // non-zero code makes the rerun count as failed.
            if (getrlimit(RLIMIT_STACK, &limit) != 0)
                _exit(127);
            limit.rlim_cur = stack;
            if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < stack)
                limit.rlim_max = stack; // only root may raise it; otherwise the setrlimit fails
            if (setrlimit(RLIMIT_STACK, &limit) != 0)
                _exit(127);
        });
    }
    child.start(QCoreApplication::applicationFilePath(), {test});
    // Also false when the child could not be started, so that too gives a non-empty result.
    if (!child.waitForFinished(timeoutSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("the child did not end: ") + QString::fromLocal8Bit(child.readAll());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("the child %1 (%2):\n%3")
            .arg(child.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                           : QStringLiteral("failed"))
            .arg(child.exitCode())
            .arg(QString::fromLocal8Bit(child.readAll()));
    return {};
}

bool runsInThreadlessChild(int timeoutSeconds)
{
    // Checked first, or the child would start a child of its own.
    if (isRerunChild())
        return true;
    if (!memoryLimitsWork) {
        QTest::qSkip("AddressSanitizer's reserved address space cannot be limited", __FILE__,
                     __LINE__);
        return false;
    }
    const QString failure = rerunInChildProcess(timeoutSeconds, ChildThreads::NoneAfterLimit);
    // qFail() only records the failure and comes back here, so the caller must return on false.
    if (!failure.isEmpty())
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    return false;
}

bool limitAddressSpace(int headroomMegabytes)
{
    letIdlePoolThreadsExpire();
    const qint64 inUse = addressSpaceInUse();
    if (inUse < 0)
        return false;
    // Soft and hard limit are equal, so an unprivileged process cannot raise it again. With 300 MB
    // in use and 64 MB of headroom the limit is 364 MB, and a 1024 MB stack cannot fit.
    const rlimit limit = {rlim_t(inUse + qint64(headroomMegabytes) * 1024 * 1024),
                          rlim_t(inUse + qint64(headroomMegabytes) * 1024 * 1024)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

bool threadCanStart()
{
    try {
        // The constructor throws when the system refuses a thread; one that did start must be
        // joined before its destructor runs.
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

} // namespace lumadash::test
