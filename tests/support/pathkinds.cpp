#include "support/pathkinds.h"

#include "support/filebytes.h"
#include "support/limitedchild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumadash::test {

namespace {

constexpr struct {
    PathKind kind;
    const char *name;
} kindNames[] = {
    {PathKind::Fifo,             "FIFO"},
    {PathKind::LinkToFifo,       "symbolic link to a FIFO"},
    {PathKind::Socket,           "socket"},
    {PathKind::Device,           "device"},
    {PathKind::LinkToDevice,     "symbolic link to a device"},
    {PathKind::LinkLoop,         "symbolic link to itself"},
    {PathKind::Directory,        "directory"},
    {PathKind::MissingFile,      "missing file"},
    {PathKind::MissingDirectory, "missing directory"},
    {PathKind::ReadOnlyFile,     "read-only file"},
    {PathKind::DrivePath,        "drive path"},
};

const QString systemDevice = QStringLiteral("/dev/zero");

// A device of the kind of /dev/zero at `path`, made where the tests run as root, so that a write
// that wrongly replaced it would replace only the test's own node, never the machine's /dev/zero;
// /dev/zero itself where no node can be made or opened there (no root, a file system mounted
// without devices).
QString makeDevice(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mknod(name.constData(), S_IFCHR | 0666, ::makedev(1, 5)) != 0)
        return systemDevice;
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) {
        ::close(descriptor);
        return path;
    }
    ::unlink(name.constData());
    return systemDevice;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool makeLink(const QString &target, const QString &path)
{
    return ::symlink(encoded(target).constData(), encoded(path).constData()) == 0;
}

// The socket file stays when the descriptor is closed; nobody listens on it.
bool makeSocket(const QString &path)
{
    const QByteArray name = encoded(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// What lies at a path, without following a link: "FIFO", "nothing", ...
QString typeAt(const QString &path)
{
    struct stat status {};
    if (::lstat(encoded(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    switch (status.st_mode & S_IFMT) {
    case S_IFIFO: return QStringLiteral("FIFO");
    case S_IFSOCK: return QStringLiteral("socket");
    case S_IFCHR: return QStringLiteral("character device");
    case S_IFLNK: return QStringLiteral("symbolic link");
    case S_IFDIR: return QStringLiteral("directory");
    case S_IFREG: return QStringLiteral("regular file");
    }
    return QStringLiteral("something else");
}

QString linkTarget(const QString &path)
{
    char target[4096];
    const ssize_t length = ::readlink(encoded(path).constData(), target, sizeof target);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, length));
}

bool writable(const QString &path)
{
    struct stat status {};
    return ::stat(encoded(path).constData(), &status) == 0 && (status.st_mode & 0222) != 0;
}

// Empty when `path` is of `type`, else what it is.
QString unlessOfType(const QString &path, const QString &type)
{
    const QString found = typeAt(path);
    return found == type ? QString() : QStringLiteral("%1 is now %2").arg(path, found);
}

QString unlessLinkTo(const QString &path, const QString &target)
{
    const QString type = unlessOfType(path, QStringLiteral("symbolic link"));
    if (!type.isEmpty())
        return type;
    const QString found = linkTarget(path);
    return found == target ? QString() : QStringLiteral("%1 now points at %2").arg(path, found);
}

} // namespace

const char *pathKindName(PathKind kind)
{
    for (const auto &entry : kindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    return "?";
}

QString MadePath::change() const
{
    switch (kind) {
    case PathKind::Fifo:
        return unlessOfType(path, QStringLiteral("FIFO"));
    case PathKind::LinkToFifo: {
        const QString link = unlessLinkTo(path, target);
        return link.isEmpty() ? unlessOfType(target, QStringLiteral("FIFO")) : link;
    }
    case PathKind::Socket:
        return unlessOfType(path, QStringLiteral("socket"));
    case PathKind::Device:
        return unlessOfType(path, QStringLiteral("character device"));
    case PathKind::LinkToDevice:
    case PathKind::LinkLoop:
        return unlessLinkTo(path, target);
    case PathKind::Directory: {
        const QString type = unlessOfType(path, QStringLiteral("directory"));
        if (!type.isEmpty() || directoryEntries(path).isEmpty())
            return type;
        return QStringLiteral("%1 now holds %2").arg(path, directoryEntries(path).join(u' '));
    }
    case PathKind::MissingFile:
    case PathKind::DrivePath:
        return unlessOfType(path, QStringLiteral("nothing"));
    case PathKind::MissingDirectory:
        return unlessOfType(QFileInfo(path).path(), QStringLiteral("nothing"));
    case PathKind::ReadOnlyFile: {
        const QString type = unlessOfType(path, QStringLiteral("regular file"));
        if (!type.isEmpty())
            return type;
        if (writable(path))
            return path + QStringLiteral(" may be written now");
        const QString difference = differenceOutside(readFile(path), content, {});
        return difference.isEmpty() ? QString() : path + QStringLiteral(": ") + difference;
    }
    }
    return QStringLiteral("an unknown kind");
}

MadePath makePath(PathKind kind, const QString &directory, const QString &name,
                  const QByteArray &content)
{
    MadePath made{kind, directory + u'/' + name, {}, {}};
    bool done = false;
    switch (kind) {
    case PathKind::Fifo:
        done = makeFifo(made.path);
        break;
    case PathKind::LinkToFifo:
        made.target = made.path + QStringLiteral(".fifo");
        done = makeFifo(made.target) && makeLink(made.target, made.path);
        break;
    case PathKind::Socket:
        done = makeSocket(made.path);
        break;
    case PathKind::Device:
        made.path = makeDevice(made.path);
        done = true;
        break;
    case PathKind::LinkToDevice:
        made.target = makeDevice(made.path + QStringLiteral(".zero"));
        done = makeLink(made.target, made.path);
        break;
    case PathKind::LinkLoop:
        made.target = name;
        done = makeLink(made.target, made.path);
        break;
    case PathKind::Directory:
        done = QDir().mkdir(made.path);
        break;
    case PathKind::MissingFile:
        done = typeAt(made.path) == u"nothing";
        break;
    case PathKind::MissingDirectory:
        made.path = directory + QStringLiteral("/nosuch/") + name;
        done = typeAt(QFileInfo(made.path).path()) == u"nothing";
        break;
    case PathKind::ReadOnlyFile:
        made.content = content;
        writeFile(made.path, content);
        makeReadOnly(made.path);
        done = !QTest::currentTestFailed();
        break;
    case PathKind::DrivePath:
        made.path = QStringLiteral("c:\\gp2\\gp2.exe");
        done = typeAt(made.path) == u"nothing";
        break;
    }
    if (!done)
        made.path.clear();
    return made;
}

void addPathKindRows(std::initializer_list<PathKind> kinds)
{
    QTest::addColumn<PathKind>("kind");
    for (PathKind kind : kinds)
        QTest::newRow(pathKindName(kind)) << kind;
}

} // namespace lumadash::test
