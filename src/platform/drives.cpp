/*
 * Lists the drives a user can pick and works out which of them a path lies on. The list and the
 * working directory come from a DriveProvider: the system's, unless a ScopedDriveProvider has put
 * another into a plain shared pointer. Paths are compared cleaned and ending in '/', and the
 * longest matching root wins; currentDirectoryOf() uses that to choose between a drive's root and
 * the working directory. A removed working directory keeps its last path, from which
 * openingDirectory() climbs to a parent it can read.
 */
#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <string_view>

#ifdef Q_OS_LINUX
#include <climits>
#include <unistd.h>
#endif

namespace lumadash {

namespace {

// Null stands for the system's provider. The pointer owns nothing, so an installed provider must
// outlive its scope.
const DriveProvider *installedProvider = nullptr;

constexpr Qt::CaseSensitivity pathCase =
#ifdef Q_OS_WIN
        Qt::CaseInsensitive;
#else
        Qt::CaseSensitive;
#endif

QString withTrailingSlash(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// A path in Qt form, cleaned, ending in '/' so that prefixes compare whole names.
QString comparable(const QString &path)
{
    // cleanPath() drops a trailing slash except on a root, so "/media/usb//a/.." and "/media/usb/"
    // both end up as "/media/usb/".
    return withTrailingSlash(QDir::cleanPath(QDir::fromNativeSeparators(path)));
}

#ifndef Q_OS_WIN
// File systems that hold no files of the user's.
constexpr std::array<std::string_view, 25> pseudoFileSystems{
    "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts",
    "devtmpfs", "efivarfs", "fuse.gvfsd-fuse", "fuse.portal", "fusectl", "hugetlbfs", "mqueue",
    "nsfs", "overlay", "proc", "pstore", "ramfs", "rpc_pipefs", "securityfs", "squashfs",
    "sysfs", "tracefs"};

bool isPseudo(const QByteArray &type)
{
    if (type == "tmpfs" || type == "selinuxfs")
        return true;
    // Whole names are compared: "fuse.portal" is pseudo, while a type such as "fuse.sshfs" is not.
    const std::string_view name(type.constData(), size_t(type.size()));
    return std::find(pseudoFileSystems.begin(), pseudoFileSystems.end(), name)
            != pseudoFileSystems.end();
}

// Home and removable media live under these.
bool isUserPlace(const QString &root)
{
    static const std::array<QString, 4> places{
        QStringLiteral("/home/"), QStringLiteral("/media/"), QStringLiteral("/run/media/"),
        QStringLiteral("/mnt/")};
    // With the slash added, a volume mounted at "/mnt" itself matches "/mnt/", and one at "/mnt2"
    // does not.
    const QString path = withTrailingSlash(root);
    // The volume that holds the home directory counts wherever it is mounted, such as "/data/" for
    // a home of "/data/me".
    if (path == withTrailingSlash(QStorageInfo(QDir::homePath()).rootPath()))
        return true;
    return std::any_of(places.begin(), places.end(),
                       [&](const QString &place) { return path.startsWith(place); });
}
#endif

// The path of the working directory after it was removed, from the kernel's link, which reads
// "<path> (deleted)" then; empty where there is no such link.
QString removedWorkingDirectory()
{
#ifdef Q_OS_LINUX
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/cwd", target, sizeof target);
    // readlink() cuts a long target silently and adds no terminating null, so a result that fills
    // the buffer counts as cut and is dropped.
    if (length <= 0 || size_t(length) >= sizeof target)
        return {};
    QString path = QFile::decodeName(QByteArray(target, length));
    const QLatin1String mark(" (deleted)");
    if (path.endsWith(mark))
        path.chop(mark.size());
    return path.startsWith(u'/') ? path : QString();
#else
    return {};
#endif
}

} // namespace

QString Drive::displayName() const
{
    QString shown = QDir::toNativeSeparators(root);
    // The size test keeps "/" from becoming empty; "/media/usb/" with the label "STICK" shows as
    // "/media/usb [STICK]".
    if (shown.size() > 1 && (shown.endsWith(u'/') || shown.endsWith(u'\\')))
        shown.chop(1);
#ifdef Q_OS_WIN
    shown = shown.toLower();
#endif
    if (!label.isEmpty())
        shown += QStringLiteral(" [%1]").arg(label);
    return shown;
}

QString DriveProvider::workingDirectory() const
{
    // One thread asks: the user interface's.
    static QString lastSeen;
    const QString current = QDir::currentPath();
    if (!current.isEmpty()) {
        lastSeen = current;
        return current;
    }
    // getcwd() names no directory once the working directory is removed; Linux still knows the
    // path it had.
    const QString removed = removedWorkingDirectory();
    // Without the kernel's link, the answer is the path seen by the last successful call, or empty
    // if there was none.
    return removed.isEmpty() ? lastSeen : removed;
}

QList<Drive> SystemDrives::drives() const
{
    QList<Drive> drives;
#ifdef Q_OS_WIN
    const auto roots = QDir::drives();
    for (const QFileInfo &root : roots) {
        const QString path = withTrailingSlash(root.absoluteFilePath());
        const QStorageInfo storage(path);
        // A drive without a readable medium stays in the list, just without a label.
        drives.append({path, storage.isReady() ? storage.name() : QString()});
    }
#else
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (!volume.isValid())
            continue;
        const QString root = volume.rootPath();
        // "/" is taken before its type is looked at, since in a container it can be an "overlay",
        // which counts as pseudo elsewhere.
        const bool wanted = root == u"/" || (!isPseudo(volume.fileSystemType()) && isUserPlace(root));
        if (!wanted)
            continue;
        const QString path = withTrailingSlash(root);
        // Several volumes can be mounted at one place; the first one listed gives the label.
        const bool known = std::any_of(drives.begin(), drives.end(),
                                       [&](const Drive &drive) { return drive.root == path; });
        if (!known)
            drives.append({path, volume.name()});
    }
    // The root file system is always a drive, also where the mount table does not name it (a
    // chroot or a container, whose "/" is no mount point of its own).
    if (std::none_of(drives.begin(), drives.end(), [](const Drive &drive) { return drive.root == u"/"; }))
        drives.append({QStringLiteral("/"), QStorageInfo::root().name()});
    // Sorting by root makes the order independent of the mount table and puts "/" first, as it is
    // a prefix of the others.
    std::sort(drives.begin(), drives.end(),
              [](const Drive &a, const Drive &b) { return a.root < b.root; });
#endif
    return drives;
}

const DriveProvider &driveProvider()
{
    static const SystemDrives system;
    return installedProvider ? *installedProvider : system;
}

// The previous provider is saved before the new one replaces it, so nested scopes unwind correctly
// only when destroyed in reverse order.
ScopedDriveProvider::ScopedDriveProvider(const DriveProvider &provider)
    : m_previous(installedProvider)
{
    installedProvider = &provider;
}

ScopedDriveProvider::~ScopedDriveProvider()
{
    installedProvider = m_previous;
}

std::optional<qsizetype> driveIndexOf(const QList<Drive> &drives, const QString &path)
{
    // comparable() would turn an empty path into "/", which would then match the root drive.
    if (path.isEmpty())
        return std::nullopt;
    const QString wanted = comparable(path);
    std::optional<qsizetype> best;
    qsizetype bestLength = 0;
    for (qsizetype i = 0; i < drives.size(); ++i) {
        // Whole names only: "/home/" holds "/home/me/", not "/homework/".
        const QString root = comparable(drives.at(i).root);
        if (!wanted.startsWith(root, pathCase))
            continue;
        // For "/home/me", the roots "/" and "/home/" both match with lengths 1 and 6, so "/home/"
        // wins. Of equally long roots the first is kept.
        if (!best || root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

bool liesOn(const QList<Drive> &drives, const Drive &drive, const QString &path)
{
    QList<Drive> all = drives;
    // Without this, a drive missing from the list could not be found, and its paths would be
    // credited to an outer drive such as "/".
    if (std::none_of(all.begin(), all.end(),
                     [&](const Drive &other) { return isDriveRoot(other, drive.root); }))
        all.append(drive);
    const auto found = driveIndexOf(all, path);
    return found && isDriveRoot(all.at(*found), drive.root);
}

bool isDriveRoot(const Drive &drive, const QString &path)
{
    // Only `path` is normalised here; `drive.root` must already be clean and end in '/'.
    return comparable(path).compare(drive.root, pathCase) == 0;
}

QString openingDirectory(const DriveProvider &provider)
{
    QString directory = QDir::cleanPath(QDir::fromNativeSeparators(provider.workingDirectory()));
    if (directory.isEmpty())
        return QDir::rootPath();
    // Each step drops the last name, from "/home/me/gone" to "/home/me". A root is its own parent,
    // which ends the loop even if it cannot be read.
    while (!QDir(directory).isReadable()) {
        const QString parent = QFileInfo(directory).path();
        if (parent == directory)
            break;
        directory = parent;
    }
    return directory;
}

DriveDirectory currentDirectoryOf(const DriveProvider &provider, const Drive &drive)
{
    // The root is tested first, so an unreadable drive gives this error wherever the working
    // directory lies.
    if (!QDir(drive.root).isReadable())
        return {driveNotAvailableError, {}};
    const QString working = provider.workingDirectory();
    // "/" and every drive mounted above it hold the working directory too; it lies on one.
    if (!liesOn(provider.drives(), drive, working))
        return {0, drive.root};
    const QString directory = QDir::cleanPath(QDir::fromNativeSeparators(working));
    // Reached when the working directory lies on this drive by its path but was removed or may not
    // be read.
    if (!QDir(directory).isReadable())
        return {pathNotFoundError, {}};
    // The cleaned path has lost its final slash, so the root is returned in its stored form:
    // "/media/usb/", but "/media/usb/pics".
    return {0, isDriveRoot(drive, directory) ? drive.root : directory};
}

} // namespace lumadash
