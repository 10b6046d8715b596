#include "support/childrerun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/resource.h>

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
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

} // namespace

bool isRerunChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

QString rerunInChildProcess(int timeoutSeconds, const QProcessEnvironment &environment)
{
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *row = QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLatin1(row);
    QProcess child;
    QProcessEnvironment childEnvironment = environment;
    childEnvironment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {test});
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

bool limitAddressSpace(int headroomMegabytes)
{
    const qint64 inUse = addressSpaceInUse();
    if (inUse < 0)
        return false;
    const rlimit limit = {rlim_t(inUse + qint64(headroomMegabytes) * 1024 * 1024),
                          rlim_t(inUse + qint64(headroomMegabytes) * 1024 * 1024)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace lumadash::test
