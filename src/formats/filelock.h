#pragma once

#include <QString>

#include <chrono>

namespace lumadash {

// An exclusive lock between processes on a file that is open, held until its descriptor is
// closed. Every writer of a file takes it before it reads the file, so a later writer starts from
// what the earlier one left. Nothing is created for it: no lock file.

enum class LockResult {
    Locked,   // held, and the path still names the locked file
    Replaced, // held, but the path names another file now (or none): open the path again
    TimedOut, // another holder kept it until the deadline
};

// How long a write waits for another writer, the longest the window may be kept waiting.
inline constexpr std::chrono::milliseconds lockWait{2000};

// Locks the open file `descriptor` exclusively, trying again with short sleeps until `deadline`,
// then checks that `path` (following symbolic links) still names that file: a writer that held
// it before may have renamed a new file over it meanwhile. Where the system or the file system
// has no such lock, Locked at once.
[[nodiscard]] LockResult lockAsNamed(int descriptor, const QString &path,
                                     std::chrono::steady_clock::time_point deadline);

} // namespace lumadash
