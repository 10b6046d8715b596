#include "formats/filelock.h"

#include <QFile>

#include <algorithm>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#endif

namespace lumadash {

namespace {

// Between tries: short enough that a writer that lets go is followed at once.
constexpr std::chrono::milliseconds retryPause{3};

} // namespace

LockResult lockAsNamed(int descriptor, const QString &path,
                       std::chrono::steady_clock::time_point deadline)
{
#ifdef Q_OS_UNIX
    // flock, not fcntl: an fcntl lock belongs to the process and goes with the first descriptor of
    // the file it closes, wherever that is.
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            break; // a file system without such locks: written as where the system has none
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return LockResult::TimedOut;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(retryPause,
                                                                                  deadline - now));
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(descriptor, &locked) != 0
        || ::stat(QFile::encodeName(path).constData(), &named) != 0
        || locked.st_dev != named.st_dev || locked.st_ino != named.st_ino)
        return LockResult::Replaced;
#else
    Q_UNUSED(descriptor);
    Q_UNUSED(path);
    Q_UNUSED(deadline);
#endif
    return LockResult::Locked;
}

} // namespace lumadash
