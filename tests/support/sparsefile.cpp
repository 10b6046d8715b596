/*
 * Works on files by path through POSIX calls and QFile, with nothing kept open or remembered
 * between calls. growSparse makes the hole, roomOnDisk measures what is really allocated, and
 * nonZeroByteFrom jumps from one data region to the next by asking the file system where data
 * lies.
 */
#include "support/sparsefile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumadash::test {

bool growSparse(const QString &path, qint64 length)
{
    // truncate needs an existing file, and a length below the current size cuts bytes off.
    return ::truncate(QFile::encodeName(path).constData(), off_t(length)) == 0;
}

qint64 roomOnDisk(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks are 4096
    // bytes.
    return qint64(status.st_blocks) * 512;
}

QByteArray readPart(const QString &path, qint64 offset, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.read(size);
}

QString nonZeroByteFrom(const QString &path, qint64 from)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("cannot open %1").arg(path);
    QString found;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    off_t offset = off_t(from);
    for (;;) {
        // A region reported as data may still hold zeros, so its bytes are checked below.
        const off_t data = ::lseek(fd, offset, SEEK_DATA);
        if (data < 0) {
            if (errno != ENXIO) // ENXIO: no data past `offset`
                found = QStringLiteral("cannot look for data: errno %1").arg(errno);
            break;
        }
        const ssize_t got = ::pread(fd, chunk.data(), std::size_t(chunk.size()), data);
        if (got <= 0) {
            if (got < 0)
                found = QStringLiteral("cannot read at %1").arg(qint64(data));
            break;
        }
        for (qsizetype i = 0; i < qsizetype(got) && found.isEmpty(); ++i) {
            if (chunk.at(i) != 0)
                found = QStringLiteral("byte %1: %2").arg(qint64(data) + i).arg(quint8(chunk.at(i)));
        }
        if (!found.isEmpty())
            break;
        // A short read loses nothing: 100 bytes got at 4096 make the next search start at 4196.
        offset = data + got;
    }
    ::close(fd);
    return found;
}

QString fileIdentity(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}

} // namespace lumadash::test
