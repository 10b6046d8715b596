#pragma once

#include "platform/drives.h"

#include <QTemporaryDir>

namespace lumadash::test {

// Drives for a test and the working directory, made in a temporary directory and installed
// for the object's lifetime. Construct before the windows that use it.
class TestDrives final : public DriveProvider
{
public:
    // The plain drives: two available drives whose roots are directories of the temporary
    // directory, and one whose root is missing (not available). The working directory is "work"
    // on the first drive.
    static constexpr int first = 0;
    static constexpr int second = 1;
    static constexpr int unavailable = 2;
    TestDrives();

    // Drives mounted inside each other: the file system root "/", an outer drive (a directory
    // of the temporary directory) and an inner drive, the outer drive's directory "inner". The
    // working directory is `working`, made below the outer drive's root ("work", "inner/work").
    static constexpr int fileSystem = 0;
    static constexpr int outer = 1;
    static constexpr int inner = 2;
    struct Nested {
        QString working;
    };
    explicit TestDrives(const Nested &nested);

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

} // namespace lumadash::test
