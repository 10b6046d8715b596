#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace lumadash::test {

// Real faults for tests, made in a child process so that the test process itself is untouched.

struct ChildLimits {
    qint64 fileSizeLimit = -1; // RLIMIT_FSIZE in bytes: no write reaches past it; -1: none
    bool unprivileged = false; // run as nobody (uid and gid 65534) when started as root
};

// Runs `body` in a forked child with the limits set and SIGXFSZ ignored, as the program ignores
// it. The child's test failures are printed as usual. True when the body ran to its end without
// a failure; false when it failed, crashed or was still running after `timeoutMs` (it is then
// killed, so an action that would hang fails the test instead).
bool runInChild(const ChildLimits &limits, const std::function<void()> &body, int timeoutMs = 20000);

// Runs `body(i)` in one forked child for each entry i of `children`, with that entry's limits, all
// at once: the children start together once every one of them is there. True when every body ran
// to its end without a failure; false when one failed, crashed or was still running after
// `timeoutMs` (all are killed then).
bool runTogether(const std::vector<ChildLimits> &children, const std::function<void(int)> &body,
                 int timeoutMs = 20000);

// True when the tests run as root: an unprivileged child then runs as nobody, and only root may
// give a file to another owner.
bool runsAsRoot();

// Makes a temporary directory reachable for the unprivileged child (mode 755); false on failure.
bool openToOthers(const QString &directory);

// Lets nobody create a file in `directory` (mode 555) for as long as it lives, then gives the
// owner write access again so the directory can be removed. The files in it stay as they are.
class DirectoryLock
{
public:
    explicit DirectoryLock(const QString &directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;
    bool locked() const { return m_locked; }

private:
    QString m_directory;
    bool m_locked = false;
};

// Lets everyone read and write the file (mode 666), as a user might leave GP2.EXE.
bool letEveryoneWrite(const QString &file);

// Makes a FIFO at `path`; false on failure.
bool makeFifo(const QString &path);

} // namespace lumadash::test
