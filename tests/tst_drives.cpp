/*
 * Checks how the drive helpers list mounted file systems, name them, find the drive a path lies on
 * and choose the directory a drive opens at. Data rows hold paths and positions in a drive list,
 * and the test bodies compare the helpers' results with them. The opening tests run on a
 * TestDrives object built anew in each, and read the error code (0 for success) before the
 * directory.
 */
#include "platform/drives.h"
#include "support/testdrives.h"

#include <QDir>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

class TestDrives_ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
#ifndef Q_OS_WIN
    // The real mounts differ from machine to machine, so this checks only what must be present or
    // absent, not a full list.
    void systemDrivesHoldTheRootAndNoPseudoFileSystems()
    {
        const QList<Drive> drives = SystemDrives().drives();
        QStringList roots;
        for (const Drive &drive : drives)
            roots.append(drive.root);
        QVERIFY(roots.contains(QStringLiteral("/")));
        for (const QString &root : roots) {
            // The closing slash keeps prefix tests exact: "/media/usb/" is no prefix of
            // "/media/usbstick". The check below needs it too, since a root "/proc" would slip
            // past "/proc/".
            QVERIFY2(root.endsWith(u'/'), qPrintable(root));
            for (const char *pseudo : {"/proc/", "/sys/", "/dev/", "/run/", "/sys/fs/cgroup/"})
                QVERIFY2(!root.startsWith(QLatin1String(pseudo)), qPrintable(root));
        }
    }
#endif

    void displayNameIsTheRootThenTheLabel_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // The file system root keeps its slash, as nothing would be left without it; the other
        // rows lose theirs.
        QTest::newRow("file system root") << "/" << "" << QDir::toNativeSeparators("/");
        QTest::newRow("mount with label") << "/media/usb/" << "STICK"
                                          << QDir::toNativeSeparators("/media/usb") + " [STICK]";
        QTest::newRow("mount without label") << "/home/" << "" << QDir::toNativeSeparators("/home");
    }

    void displayNameIsTheRootThenTheLabel()
    {
        QFETCH(QString, root);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        // The extra parentheses stop the macro from taking the comma inside the braces as an
        // argument separator.
        QCOMPARE((Drive{root, label}.displayName()), shown);
    }

    void aPathLiesOnTheDriveWithTheLongestRoot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("drive");
        QTest::newRow("below the root drive") << "/usr/lib" << 0;
        // The path has no closing slash but the drive's root has one, so a bare startsWith on the
        // root would miss this mount and answer 0.
        QTest::newRow("the mount itself") << "/media/usb" << 1;
        QTest::newRow("below the mount") << "/media/usb/games" << 1;
        QTest::newRow("a name that only starts like the mount") << "/media/usbstick" << 0;
        QTest::newRow("the root") << "/" << 0;
    }

    void aPathLiesOnTheDriveWithTheLongestRoot()
    {
        QFETCH(QString, path);
        QFETCH(int, drive);
        // The rows' numbers are positions in this list. "/media/usb/games" lies below both roots,
        // so the longer one must win and give 1.
        const QList<Drive> drives{{"/", {}}, {"/media/usb/", {}}};
        QCOMPARE(driveIndexOf(drives, path), std::optional<qsizetype>(drive));
    }

    void aDriveOpensAtTheWorkingDirectoryWhenItLiesThereElseAtItsRoot()
    {
        TestDrives drives;
        // The working directory lies on the first drive only, so one list gives both outcomes.
        const DriveDirectory first = currentDirectoryOf(drives, drives.drives().at(TestDrives::first));
        QCOMPARE(first.errorCode, 0);
        QCOMPARE(first.directory, drives.working());
        const DriveDirectory second = currentDirectoryOf(drives, drives.drives().at(TestDrives::second));
        QCOMPARE(second.errorCode, 0);
        QCOMPARE(second.directory, drives.root(TestDrives::second));
    }

    // The working directory lies on one drive only, the one with the longest root that holds
    // it; a drive it merely lies below opens at its root. "/" holds every path.
    void nestedDrivesOpenTheWorkingDirectoryOnlyOnTheDriveItLiesOn_data()
    {
        QTest::addColumn<QString>("working"); // below the outer drive's root
        QTest::addColumn<int>("drive");
        QTest::addColumn<bool>("atWorking"); // else at the drive's root
        // A row accepts a value only if its type is the column's, so the positions go in as plain
        // ints.
        const int fileSystem = TestDrives::fileSystem;
        const int outer = TestDrives::outer;
        const int inner = TestDrives::inner;
        QTest::newRow("in inner: the file system") << "inner/work" << fileSystem << false;
        QTest::newRow("in inner: outer") << "inner/work" << outer << false;
        QTest::newRow("in inner: inner") << "inner/work" << inner << true;
        QTest::newRow("in outer: the file system") << "work" << fileSystem << false;
        QTest::newRow("in outer: outer") << "work" << outer << true;
        QTest::newRow("in outer: inner") << "work" << inner << false;
        QTest::newRow("inner's own root: outer") << "inner" << outer << false;
        // Here the working directory and the drive's root are one place, and the expected path is
        // taken from root().
        QTest::newRow("inner's own root: inner") << "inner" << inner << false;
        QTest::newRow("a name that only starts like inner: outer") << "innerwork" << outer << true;
        QTest::newRow("a name that only starts like inner: inner") << "innerwork" << inner << false;
    }

    void nestedDrivesOpenTheWorkingDirectoryOnlyOnTheDriveItLiesOn()
    {
        QFETCH(QString, working);
        QFETCH(int, drive);
        QFETCH(bool, atWorking);
        TestDrives drives(TestDrives::Nested{working});
        const DriveDirectory opened = currentDirectoryOf(drives, drives.drives().at(drive));
        QCOMPARE(opened.errorCode, 0);
        QCOMPARE(opened.directory, atWorking ? drives.working() : drives.root(drive));
    }

    void aDriveWithoutReadableRootIsNotAvailable()
    {
        TestDrives drives;
        const DriveDirectory opened =
                currentDirectoryOf(drives, drives.drives().at(TestDrives::unavailable));
        QCOMPARE(opened.errorCode, driveNotAvailableError);
    }

    void aVanishedWorkingDirectoryIsAnotherError()
    {
        TestDrives drives;
        // The removal must succeed before the drive is opened, or the checks below would test a
        // directory that still exists.
        QVERIFY(QDir(drives.working()).removeRecursively());
        const DriveDirectory opened = currentDirectoryOf(drives, drives.drives().at(TestDrives::first));
        QVERIFY(opened.errorCode != 0);
        // The exact code is left open; it only has to differ from the one for an unavailable
        // drive.
        QVERIFY(opened.errorCode != driveNotAvailableError);
    }
};

QTEST_MAIN(TestDrives_)
#include "tst_drives.moc"
