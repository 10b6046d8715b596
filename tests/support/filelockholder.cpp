/*
 * Holds a file lock in a forked child, with two pipes to keep both processes in step. The child
 * sends one byte once it has the lock, then blocks until the parent closes its end of the release
 * pipe.
 */
#include "support/filelockholder.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumadash::test {

FileLockHolder::FileLockHolder(const QString &path)
{
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    std::fflush(nullptr);
    m_child = ::fork();
    if (m_child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // Opened after the fork, so the parent has no share in this lock and its own attempts
        // conflict with it.
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        const char held = 1;
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(1);
        char go = 0;
        while (::read(release[0], &go, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0); // the lock goes with the descriptor
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char held = 0;
    ssize_t got = -1;
    while (m_child > 0 && (got = ::read(ready[0], &held, 1)) < 0 && errno == EINTR) {
    }
    // A child that fails exits without writing, and the read then gives 0.
    m_holding = m_child > 0 && got == 1;
    ::close(ready[0]);
}

FileLockHolder::~FileLockHolder()
{
    // Closed before the wait, or both processes would wait for each other.
    if (m_release >= 0)
        ::close(m_release);
    if (m_child > 0)
        ::waitpid(m_child, nullptr, 0);
}

} // namespace lumadash::test
