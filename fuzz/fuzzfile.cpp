#include "fuzzfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumadash {

namespace {

bool isZero(std::span<const uchar> bytes)
{
    static const uchar zeros[4096] = {};
    for (std::size_t at = 0; at < bytes.size(); at += sizeof zeros) {
        const std::size_t n = std::min(sizeof zeros, bytes.size() - at);
        if (std::memcmp(bytes.data() + at, zeros, n) != 0)
            return false;
    }
    return true;
}

// The file's data from `from` on: where its next data range begins and where that ends. Without
// SEEK_DATA (a file system that does not keep holes) the whole rest counts as data.
ByteRange nextData(int fd, qint64 from, qint64 size)
{
    const off_t data = ::lseek(fd, off_t(from), SEEK_DATA);
    if (data < 0)
        return errno == ENXIO ? ByteRange{size, size} : ByteRange{from, size};
    const off_t hole = ::lseek(fd, data, SEEK_HOLE);
    return {qint64(data), hole < 0 ? size : std::min(qint64(hole), size)};
}

void writeAt(int fd, std::span<const uchar> bytes, qint64 offset)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   off_t(offset) + off_t(done));
        expect(n > 0, "cannot write the fuzz file");
        done += std::size_t(n);
    }
}

// In memory where the system keeps a tmpfs at /dev/shm: on a disk, truncating, renaming over and
// syncing a file (as writers do) can wait for the disk at every input.
QString fuzzDirectoryBase()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

} // namespace

FuzzFile::FuzzFile(const char *name)
    : m_dir(fuzzDirectoryBase() + QStringLiteral("/lumadash-fuzz-XXXXXX"))
{
    expect(m_dir.isValid(), "cannot create the temporary directory");
    m_path = m_dir.filePath(QString::fromLatin1(name));
    m_nativePath = QFile::encodeName(m_path);
}

void FuzzFile::write(std::span<const uchar> content, std::span<const ByteRange> data)
{
    // Opened anew each time: a writer under test may have put a new file in the old one's place.
    // Not truncated to nothing first, which some file systems answer by writing to the disk.
    const int fd = ::open(m_nativePath.constData(), O_WRONLY | O_CREAT, 0644);
    expect(fd >= 0, "cannot open the fuzz file");
    const qint64 size = qint64(content.size());
    expect(::ftruncate(fd, off_t(size)) == 0, "cannot set the fuzz file's length");
    qint64 at = 0;
    const auto zeroUpTo = [&](qint64 end) {
        if (at < end && ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(at),
                                    off_t(end - at))
                    != 0)
            writeAt(fd, std::vector<uchar>(std::size_t(end - at)), at);
    };
    for (const ByteRange &range : data) {
        const qint64 begin = std::clamp<qint64>(range.begin, at, size);
        const qint64 end = std::clamp<qint64>(range.end, begin, size);
        zeroUpTo(begin);
        writeAt(fd, content.subspan(std::size_t(begin), std::size_t(end - begin)), begin);
        at = end;
    }
    zeroUpTo(size);
    ::close(fd);
}

void FuzzFile::write(std::span<const uchar> content)
{
    const ByteRange all{0, qint64(content.size())};
    write(content, {&all, 1});
}

bool FuzzFile::holds(std::span<const uchar> content, std::span<const ByteRange> data)
{
    const int fd = ::open(m_nativePath.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    const qint64 size = qint64(content.size());
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == size;
    for (qint64 at = 0; same && at < size;) {
        const ByteRange fileData = nextData(fd, at, size);
        // A hole reads as zeros: where `content` may hold other bytes, it must hold zeros there.
        for (const ByteRange &range : data) {
            const qint64 begin = std::max(range.begin, at);
            const qint64 end = std::min(range.end, fileData.begin);
            if (begin < end && !isZero(content.subspan(std::size_t(begin), std::size_t(end - begin))))
                same = false;
        }
        m_readBuffer.resize(std::size_t(fileData.end - fileData.begin));
        qint64 done = 0;
        while (same && done < qint64(m_readBuffer.size())) {
            const ssize_t n = ::pread(fd, m_readBuffer.data() + done,
                                      m_readBuffer.size() - std::size_t(done),
                                      off_t(fileData.begin + done));
            if (n <= 0)
                same = false;
            done += n;
        }
        same = same
                && std::memcmp(m_readBuffer.data(), content.data() + fileData.begin,
                               m_readBuffer.size())
                        == 0;
        at = fileData.end;
    }
    ::close(fd);
    return same;
}

bool FuzzFile::holds(std::span<const uchar> content)
{
    const ByteRange all{0, qint64(content.size())};
    return holds(content, {&all, 1});
}

std::optional<quint8> byteAt(std::span<const uchar> content, qint64 offset)
{
    if (offset < 0 || offset >= qint64(content.size()))
        return std::nullopt;
    return content[std::size_t(offset)];
}

std::optional<qint16> int16At(std::span<const uchar> content, qint64 offset)
{
    const auto low = byteAt(content, offset);
    const auto high = byteAt(content, offset + 1);
    if (!low || !high)
        return std::nullopt;
    return qint16(quint16(*low | *high << 8));
}

void setInt16At(std::span<uchar> content, qint64 offset, qint16 value)
{
    content[std::size_t(offset)] = uchar(quint16(value) & 0xFF);
    content[std::size_t(offset) + 1] = uchar(quint16(value) >> 8);
}

void expect(bool holds, const char *what, qint64 offset)
{
    if (holds)
        return;
    if (offset >= 0)
        std::fprintf(stderr, "check failed: %s (offset %lld)\n", what, static_cast<long long>(offset));
    else
        std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

} // namespace lumadash
