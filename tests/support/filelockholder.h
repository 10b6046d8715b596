#pragma once

#include <QString>

#include <sys/types.h>

namespace lumadash::test {

// Another copy of the program in the middle of a write: a child process that holds the exclusive
// lock on a file (flock, as every writer takes it) for as long as this object lives, however long
// a writer waits for it.
class FileLockHolder
{
public:
    explicit FileLockHolder(const QString &path);
    ~FileLockHolder(); // lets go, and waits for the child to end
    FileLockHolder(const FileLockHolder &) = delete;
    FileLockHolder &operator=(const FileLockHolder &) = delete;

    // True once the child holds the lock.
    bool holding() const { return m_holding; }

private:
    pid_t m_child = -1;
    int m_release = -1; // closed to let the child go
    bool m_holding = false;
};

} // namespace lumadash::test
