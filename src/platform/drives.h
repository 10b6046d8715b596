#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lumadash {

// Error codes of a failed change of drive.
inline constexpr int driveNotAvailableError = 68; // the drive's root cannot be read
inline constexpr int pathNotFoundError = 76;      // the drive's current directory cannot be read

// One drive of the machine as the drive list offers it.
struct Drive {
    QString root;  // Qt form, always ending in '/': "C:/", "/", "/media/usb/"
    QString label; // the volume label, empty where there is none

    // What the drive list shows: the root in native form ("c:", "/", "/media/usb") followed by the
    // label in brackets where there is one.
    QString displayName() const;
};

// Where the drives and the working directory come from. The program uses the system's; tests
// install their own with ScopedDriveProvider.
class DriveProvider
{
public:
    virtual ~DriveProvider() = default;
    virtual QList<Drive> drives() const = 0;
    // The process's working directory, in Qt form; where it was removed while the program runs,
    // the path it had (which no longer exists).
    virtual QString workingDirectory() const;
};

// The drives a user would pick. Windows: every drive letter with its volume name. Elsewhere:
// the root file system, home and removable media; no pseudo file systems.
class SystemDrives final : public DriveProvider
{
public:
    QList<Drive> drives() const override;
};

// The provider in force: the one a ScopedDriveProvider installed, else the system's.
const DriveProvider &driveProvider();

// Installs a provider for its own lifetime (tests only; they do not nest across threads).
class ScopedDriveProvider
{
public:
    explicit ScopedDriveProvider(const DriveProvider &provider);
    ~ScopedDriveProvider();
    ScopedDriveProvider(const ScopedDriveProvider &) = delete;
    ScopedDriveProvider &operator=(const ScopedDriveProvider &) = delete;

private:
    const DriveProvider *m_previous;
};

// The index of the drive a path (Qt or native form) lies on: the one with the longest root that
// contains it. nullopt when it lies on none.
std::optional<qsizetype> driveIndexOf(const QList<Drive> &drives, const QString &path);

// True when `path` lies on `drive` among `drives`: `drive` is the one with the longest root that
// contains it (a drive mounted inside another takes its paths from the outer one). `drive` counts
// as one of `drives` where the list lacks it.
bool liesOn(const QList<Drive> &drives, const Drive &drive, const QString &path);

// True when `path` is the root of `drive` itself.
bool isDriveRoot(const Drive &drive, const QString &path);

// Where a file window opens: the provider's working directory or, where that is gone (removed
// while the program runs) or cannot be read, its nearest parent that can; at the last the root of
// its file system. Qt form.
QString openingDirectory(const DriveProvider &provider);

// Where the directory list goes for a drive given alone: the working directory when it lies on
// that drive among the provider's drives, else the drive's root. errorCode is 0 on success, driveNotAvailableError when the
// root cannot be read, pathNotFoundError when the current directory cannot be read.
struct DriveDirectory {
    int errorCode = 0;
    QString directory; // Qt form; set only on success
};
DriveDirectory currentDirectoryOf(const DriveProvider &provider, const Drive &drive);

} // namespace lumadash
