#pragma once

#include "platform/drives.h"

#include <QTemporaryDir>

namespace lumadash::test {

// Drives for a test, installed for the object's lifetime: two available drives whose roots are
// directories of a temporary directory, and one whose root is missing (not available). The
// working directory is "work" on the first drive. Construct before the windows that use it.
class TestDrives final : public DriveProvider
{
public:
    static constexpr int first = 0;
    static constexpr int second = 1;
    static constexpr int unavailable = 2;

    TestDrives();

    QList<Drive> drives() const override { return m_drives; }
    QString workingDirectory() const override { return m_working; }

    // A drive's root, in Qt form ending in '/'.
    QString root(int drive) const { return m_drives.at(drive).root; }
    // The working directory, in Qt form.
    QString working() const { return m_working; }

private:
    QTemporaryDir m_dir;
    QList<Drive> m_drives;
    QString m_working;
    ScopedDriveProvider m_installed{*this};
};

// Drives mounted inside each other, installed for the object's lifetime: the file system root
// "/", an outer drive (a temporary directory) and an inner drive, the outer drive's directory
// "inner". The working directory is `working`, made below the outer drive's root ("work",
// "inner/work").
class NestedTestDrives final : public DriveProvider
{
public:
    static constexpr int fileSystem = 0;
    static constexpr int outer = 1;
    static constexpr int inner = 2;

    explicit NestedTestDrives(const QString &working);

    QList<Drive> drives() const override { return m_drives; }
    QString workingDirectory() const override { return m_working; }

    QString root(int drive) const { return m_drives.at(drive).root; }
    QString working() const { return m_working; }

private:
    QTemporaryDir m_dir;
    QList<Drive> m_drives;
    QString m_working;
    ScopedDriveProvider m_installed{*this};
};

} // namespace lumadash::test
