/*
 * Drives the configuration window as a user does: opens it from the menu, changes directory or
 * drive in its lists, and leaves by OK, Cancel, Enter or a close. The path moves in two stages
 * that the tests watch apart: a change in the lists rewrites the window's gp2dir box at once,
 * while the toolbar keeps the old path until OK. Each test constructs TestDrives before
 * ProgramFixture, so the drives are there when the program starts and outlive it.
 */
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "gp2exe/configwindow.h"
#include "support/browseractions.h"
#include "support/messageboxanswerer.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The path in force when the fixture's program starts, as the first test confirms. The tests that
// must change nothing compare the toolbar with it.
const QString startPath = QStringLiteral("c:\\gp2\\gp2.exe");

// Looks the open window up by name and waits until it is exposed, so that keys and clicks can
// reach it. Null if it is not open, is of another type or does not appear in time.
ConfigWindow *config(MainWindow *main)
{
    auto *window = qobject_cast<ConfigWindow *>(main->windows().find(QStringLiteral("config")));
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Goes through the menu entry, so the tests cover the way the window is opened too.
ConfigWindow *openConfig(MainWindow *main)
{
    chooseMenu(main, QStringLiteral("MNU_Config"));
    return config(main);
}

// The path in force, as against gp2dir() below, which reads the one still pending in the window.
QString toolbarPath(MainWindow *main)
{
    return main->toolbar().gp2dir()->text();
}

QString gp2dir(ConfigWindow *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("gp2dir"))->text();
}

} // namespace

class TestConfigWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheGp2PathAndTheFocusOnOk()
    {
        TestDrives drives;
        ProgramFixture program;
        QCOMPARE(toolbarPath(program.main()), startPath);
        ConfigWindow *window = openConfig(program.main());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Lumadash Configuration"));
        QCOMPARE(window->size(), QSize(227, 320));
        auto *box = window->findChild<QLineEdit *>("gp2dir");
        QCOMPARE(box->text(), startPath);
        QVERIFY(!box->isEnabled());
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->geometry(), QRect(8, 232, 209, 19));
        // The lists start at the working directory, not at the GP2 path's.
        QCOMPARE(window->browser()->directory(), QDir::toNativeSeparators(drives.working()));
        // The browser is used here without its list of files: only a directory is chosen, and the
        // file name is added to it.
        QVERIFY(!window->browser()->fileList());
        auto *ok = window->findChild<QPushButton *>("Command2");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(window->findChild<QPushButton *>("Command3")->text(), QStringLiteral("Cancel"));
        // This focus is what lets Enter right after opening act as OK in the next test.
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    void okWithoutAChangeOfDirectoryKeepsThePath_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("click") << false;
        QTest::newRow("Enter right after opening") << true;
    }

    void okWithoutAChangeOfDirectoryKeepsThePath()
    {
        QFETCH(bool, byEnter);
        TestDrives drives;
        ProgramFixture program;
        // Closing may delete the window or only hide it. QPointer turns null on deletion, so the
        // check below accepts either outcome without touching a dead object.
        QPointer<ConfigWindow> window = openConfig(program.main());
        if (byEnter)
            pressKey(window, Qt::Key_Return);
        else
            clickNamed(window, "Command2");
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(toolbarPath(program.main()), startPath);
    }

    void aDirectoryBelowTheRootIsAppliedByOk()
    {
        TestDrives drives;
        // Made before the window opens, so that the directory list finds it when it is filled.
        QDir(drives.working()).mkpath("Games");
        ProgramFixture program;
        QPointer<ConfigWindow> window = openConfig(program.main());
        openDirectory(window->browser()->directoryList(), "Games");
        const QString expected = QDir::toNativeSeparators(drives.working() + "/Games/Gp2.exe");
        QCOMPARE(gp2dir(window), expected);
        // The box already shows the new path, but nothing is applied before OK.
        QCOMPARE(toolbarPath(program.main()), startPath);
        clickNamed(window, "Command2");
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(toolbarPath(program.main()), expected);
        // The toolbar's text and the main window's own path must change together.
        QCOMPARE(program.main()->gp2Path(), expected);

        // The next opening starts from the path now in force.
        QCOMPARE(gp2dir(openConfig(program.main())), expected);
    }

    void aRootGivesTheSeparatorTwice()
    {
        TestDrives drives;
        ProgramFixture program;
        ConfigWindow *window = openConfig(program.main());
        const QString root = QDir::toNativeSeparators(drives.root(TestDrives::first));
        openDirectory(window->browser()->directoryList(), root);
        // A root already ends in a separator and one more is put before the file name, so a root
        // "x/" gives "x//Gp2.exe". Below a root, as with Games, there is just one.
        const QString expected = root + QDir::separator() + "Gp2.exe";
        QCOMPARE(gp2dir(window), expected);
        QVERIFY(expected.endsWith(QString(QDir::separator()) + QDir::separator() + "Gp2.exe"));
        clickNamed(window, "Command2");
        QCOMPARE(toolbarPath(program.main()), expected);
    }

    void aChangeOfDriveComposesThePathToo()
    {
        TestDrives drives;
        ProgramFixture program;
        ConfigWindow *window = openConfig(program.main());
        chooseDrive(window->browser()->driveList(), TestDrives::second);
        QCOMPARE(gp2dir(window),
                 QDir::toNativeSeparators(drives.root(TestDrives::second)) + QDir::separator() + "Gp2.exe");
        {
            // The answerer has to be in place before the choice, because the message box comes up
            // while the drive is being chosen. Exactly one box is expected.
            MessageBoxAnswerer answerer;
            chooseDrive(window->browser()->driveList(), TestDrives::unavailable);
            QCOMPARE(answerer.seen().size(), 1);
        }
        // Back on the second drive, the directory did not change: neither did the box.
        QCOMPARE(window->browser()->driveList()->currentIndex(), TestDrives::second);
        QCOMPARE(gp2dir(window),
                 QDir::toNativeSeparators(drives.root(TestDrives::second)) + QDir::separator() + "Gp2.exe");
    }

    void cancelAndTheTitleBarCloseChangeNothing_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title-bar close") << true;
    }

    void cancelAndTheTitleBarCloseChangeNothing()
    {
        QFETCH(bool, titleBar);
        TestDrives drives;
        QDir(drives.working()).mkpath("Games");
        ProgramFixture program;
        QPointer<ConfigWindow> window = openConfig(program.main());
        // Makes a pending change first; without one, an unchanged toolbar would prove nothing.
        openDirectory(window->browser()->directoryList(), "Games");
        if (titleBar)
            window->close();
        else
            clickNamed(window, "Command3");
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(toolbarPath(program.main()), startPath);
    }

    void escapeDoesNothingAndEnterPressesTheFocusedButton()
    {
        TestDrives drives;
        QDir(drives.working()).mkpath("Games");
        ProgramFixture program;
        QPointer<ConfigWindow> window = openConfig(program.main());
        openDirectory(window->browser()->directoryList(), "Games");
        // A plain QDialog would close on Escape; this window must stay open.
        pressKey(window, Qt::Key_Escape);
        QVERIFY(window && window->isVisible());
        // Enter on the drive list presses nothing.
        window->browser()->driveList()->setFocus();
        pressKey(window, Qt::Key_Return);
        QVERIFY(window && window->isVisible());
        // With the focus on Cancel, Enter must press Cancel. If it went to OK instead, the toolbar
        // would show the Games path that is pending.
        window->findChild<QPushButton *>("Command3")->setFocus();
        pressKey(window, Qt::Key_Return);
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(toolbarPath(program.main()), startPath);
    }
};

QTEST_MAIN(TestConfigWindow)
#include "tst_configwindow.moc"
