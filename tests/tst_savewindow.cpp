/*
 * Drives the save window as a user would: a toolbar click opens it, a typed name with a button or
 * key press starts the save, and the file is then read back and compared byte for byte. In the
 * tests the drives are built before the program, so the working directory exists when it starts
 * and is torn down after it. A MessageBoxAnswerer, where one is used, is created before the save
 * so that it sees the message box. Saves that need restricted conditions run inside runInChild(),
 * and the files left behind are then examined outside it.
 */
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/layoutaccess.h"
#include "files/savewindow.h"
#include "support/browseractions.h"
#include "support/layoutbytes.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Compared with the text of the message box character by character, so the wording and spelling
// here are part of what the tests demand.
const QString saveFailure = QStringLiteral("ERROR, please check the filename or no enought disk space");

// Opens the window by clicking its toolbar button, then looks it up by name. The result is null
// both when no such window is found and when it is not exposed before the wait times out.
SaveWindow *openSave(MainWindow *main)
{
    click(main->toolbar().button("Command14"));
    auto *window = qobject_cast<SaveWindow *>(main->windows().find(QStringLiteral("save")));
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Types the name and presses "Save".
void saveAs(SaveWindow *window, const QString &name)
{
    typeInto(window->findChild<QLineEdit *>(QStringLiteral("filename")), name);
    clickNamed(window, QStringLiteral("Command1"));
}

} // namespace

class TestSaveWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fixture starts from one empty layout file, so the list has something to show while the
    // name box and the path box must still be blank.
    void opensWithItsControlsAndAnEmptyBrowserAtTheWorkingDirectory()
    {
        TestDrives drives;
        writeFile(drives.working() + "/old.QMT", {});
        ProgramFixture program;
        SaveWindow *window = openSave(program.main());
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("save"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Lumadash [Save to file]"));
        QCOMPARE(window->size(), QSize(310, 285));
        QCOMPARE(window->findChild<QLineEdit *>("filename")->text(), QString());
        QCOMPARE(window->findChild<QLineEdit *>("filename")->geometry(), QRect(112, 48, 113, 19));
        QCOMPARE(window->findChild<QPushButton *>("Command1")->text(), QStringLiteral("Save"));
        QCOMPARE(window->findChild<QPushButton *>("Command2")->text(), QStringLiteral("Cancel"));
        FileBrowser *browser = window->browser();
        QCOMPARE(browser->directory(), QDir::toNativeSeparators(drives.working()));
        QCOMPARE(browser->pathBoxText(), QString());
        QCOMPARE(browser->fileList()->geometry(), QRect(112, 72, 113, 134));
        QCOMPARE(browser->pathBox()->objectName(), QStringLiteral("lbldir"));

        // The file list shows the layout files there but cannot be clicked.
        QVERIFY(!browser->fileList()->isEnabled());
        QCOMPARE(browser->fileList()->count(), 1);
        // Picking an entry in the disabled list must have no effect, which is seen by the path box
        // staying empty.
        pickFile(browser->fileList(), "old.QMT");
        QCOMPARE(browser->pathBoxText(), QString());
    }

    // Positions are floats in the editor but whole numbers in the file, and a half goes to the
    // even neighbour: 394.5 becomes 394 while 395.5 becomes 396. Rounding halves upwards would
    // pass for detail3 and fail for pos.
    void saveWritesTheLayoutRoundedAndCloses()
    {
        TestDrives drives;
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        layout.setLeft("pos", 395.4f);
        layout.setTop("pos", 394.5f);
        layout.setLeft("detail3", 395.5f);
        layout.setTop("detail3", -1.f);
        QPointer<SaveWindow> window = openSave(program.main());
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        saveAs(window, "layout");
        QVERIFY(answerer.seen().isEmpty());
        // The QPointer turns null if closing deletes the window, so both a deleted window and a
        // hidden one count as closed.
        QVERIFY(!window || !window->isVisible());

        // Only the two moved items differ from the default places; their coordinates are written
        // out here as already rounded integers.
        const QByteArray expected = layoutBytes([](std::string_view item) {
            if (item == "pos")
                return QPoint(395, 394);
            if (item == "detail3")
                return QPoint(396, -1);
            return defaultPlace(item);
        });
        QCOMPARE(readFile(drives.working() + "/layout.QMT"), expected);
        // Pins the byte order independently of layoutBytes(). The last four bytes of the 140
        // belong to detail3, top before left, each a little-endian 16-bit number: ff ff is -1 and
        // 8c 01 is 0x018c, which is 396.
        QCOMPARE(expected.mid(136, 4), QByteArray::fromHex("ffff8c01"));
    }

    // The extension is appended whatever was typed: an empty name gives a file called just ".QMT",
    // and "a.QMT" gets a second extension.
    void theNameIsTakenAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("empty") << "" << ".QMT";
        QTest::newRow("with the extension") << "a.QMT" << "a.QMT.QMT";
        QTest::newRow("with a blank") << "my cockpit" << "my cockpit.QMT";
    }

    void theNameIsTakenAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        TestDrives drives;
        ProgramFixture program;
        QPointer<SaveWindow> window = openSave(program.main());
        QVERIFY(window);
        // Closing may delete the path box along with the window, so its text is recorded by a spy
        // while the save runs instead of being read afterwards.
        QSignalSpy pathBox(window->browser()->pathBox(), &QLineEdit::textChanged);
        saveAs(window, name);
        const QString path = drives.working() + "/" + file;
        QCOMPARE(pathBox.count(), 1);
        QCOMPARE(pathBox.last().first().toString(), QDir::toNativeSeparators(path));
        QCOMPARE(readFile(path).size(), 140);
        // QDir::Hidden is needed for the empty name, since a file called ".QMT" starts with a dot
        // and would otherwise be left out of the listing on Unix.
        QCOMPARE(QDir(drives.working()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    }

    // A layout takes 140 bytes. Saving over 200 bytes replaces the first 140 and leaves the last
    // 60, so the size stays 200; over 100 bytes the file grows to 140.
    void anExistingFileIsOverwrittenInPlace_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sizeAfter");
        QTest::newRow("longer file keeps its tail") << 200 << 200;
        QTest::newRow("shorter file grows") << 100 << 140;
        QTest::newRow("exactly one layout") << 140 << 140;
    }

    void anExistingFileIsOverwrittenInPlace()
    {
        QFETCH(int, size);
        QFETCH(int, sizeAfter);
        TestDrives drives;
        const QString path = drives.working() + "/old.QMT";
        writeFile(path, patternBytes(size));
        ProgramFixture program;
        MessageBoxAnswerer answerer;
        saveAs(openSave(program.main()), "old");
        QVERIFY(answerer.seen().isEmpty());
        const QByteArray bytes = readFile(path);
        QCOMPARE(bytes.size(), sizeAfter);
        QCOMPARE(bytes.left(140), layoutBytes(defaultPlace));
        // For old sizes of 100 and 140 both sides are empty here, because mid(140) starts at or
        // past the end; only the 200-byte row compares a real tail of 60 bytes.
        QCOMPARE(bytes.mid(140), patternBytes(size).mid(140));
    }

    // The root path already ends in a separator and another is put before the file name. The path
    // box must show both, while the file still lands in the root because repeated separators name
    // the same place.
    void atADriveRootTheSeparatorIsDoubled()
    {
        TestDrives drives;
        ProgramFixture program;
        QPointer<SaveWindow> window = openSave(program.main());
        QVERIFY(window);
        const QString root = QDir::toNativeSeparators(drives.root(TestDrives::first));
        openDirectory(window->browser()->directoryList(), root);
        QCOMPARE(window->browser()->fileList()->directory(), root);
        QSignalSpy pathBox(window->browser()->pathBox(), &QLineEdit::textChanged);
        saveAs(window, "top");
        QCOMPARE(pathBox.count(), 1);
        const QString shown = pathBox.last().first().toString();
        QCOMPARE(shown, root + QDir::separator() + "top.QMT");
        QVERIFY(shown.endsWith(QString(QDir::separator()) + QDir::separator() + "top.QMT"));
        QCOMPARE(readFile(drives.root(TestDrives::first) + "top.QMT"), layoutBytes(defaultPlace));
    }

    void aPositionThatDoesNotFitWritesNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file") << true;
    }

    // 40000 is beyond 32767, the largest signed 16-bit number, so this position cannot be stored.
    // The save must then leave a missing file missing and an existing one with all of its 200
    // bytes.
    void aPositionThatDoesNotFitWritesNothing()
    {
        QFETCH(bool, existing);
        TestDrives drives;
        const QString path = drives.working() + "/big.QMT";
        if (existing)
            writeFile(path, patternBytes(200));
        ProgramFixture program;
        // The last value written is the one that does not fit: nothing before it may land.
        program.main()->layout().setLeft("detail3", 40000.f);
        QPointer<SaveWindow> window = openSave(program.main());
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        saveAs(window, "big");
        QCOMPARE(answerer.onlyText(), saveFailure);
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Lumadash"));
        QCOMPARE(answerer.seen().first().icon, QMessageBox::NoIcon);
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(QFile::exists(path), existing);
        if (existing)
            QCOMPARE(readFile(path), patternBytes(200));
    }

    void aFileThatCannotBeWrittenShowsTheMessageAndCloses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("read-only file") << "locked";
        QTest::newRow("a directory of that name") << "folder";
        QTest::newRow("a directory that is missing") << "missing/x";
    }

    // Three obstacles, one for each row: locked.QMT may only be read, folder.QMT is a directory,
    // and missing/x.QMT lies in a directory that does not exist. The locked file is made in every
    // row, so its bytes are checked in all three.
    void aFileThatCannotBeWrittenShowsTheMessageAndCloses()
    {
        QFETCH(QString, name);
        TestDrives drives;
        const QString locked = drives.working() + "/locked.QMT";
        writeFile(locked, patternBytes(140));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QDir(drives.working()).mkpath("folder.QMT");
        ProgramFixture program;
        QPointer<SaveWindow> window = openSave(program.main());
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        saveAs(window, name);
        QCOMPARE(answerer.onlyText(), saveFailure);
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(readFile(locked), patternBytes(140));
        // The save must not create the directory part of the typed name on its way to failing.
        QVERIFY(!QFile::exists(drives.working() + "/missing"));
    }

    void aFailedWriteLeavesTheOldFileOrNone_data()
    {
        QTest::addColumn<int>("size"); // 0: no file yet
        QTest::newRow("new file") << 0;
        QTest::newRow("existing file of 200 bytes") << 200;
    }

    void aFailedWriteLeavesTheOldFileOrNone()
    {
        // Under a file-size limit of 100 bytes the layout cannot be written whole: no empty or
        // partial file is left behind, an existing one keeps its bytes.
        QFETCH(int, size);
        TestDrives drives;
        const QString path = drives.working() + "/full.QMT";
        if (size > 0)
            writeFile(path, patternBytes(size));
        ProgramFixture program;
        // QVERIFY and QCOMPARE inside the lambda return from the lambda only; it is the outer
        // QVERIFY on the result of runInChild() that can end the test function.
        QVERIFY(runInChild({.fileSizeLimit = 100}, [&] {
            QPointer<SaveWindow> window = openSave(program.main());
            QVERIFY(window);
            MessageBoxAnswerer answerer;
            saveAs(window, "full");
            QCOMPARE(answerer.onlyText(), saveFailure);
            QVERIFY(!window || !window->isVisible());
        }));
        // Listing the directory, not just testing for full.QMT, also catches a temporary file left
        // beside it.
        QCOMPARE(directoryEntries(drives.working()), size > 0 ? QStringList{"full.QMT"} : QStringList{});
        if (size > 0)
            QCOMPARE(readFile(path), patternBytes(size));
    }

    void aLinkedFileIsWrittenAndTheLinkKept()
    {
        TestDrives drives;
        const QString target = drives.root(TestDrives::second) + "kept.QMT";
        writeFile(target, patternBytes(200));
        // Gives the target a mode without read access for others, so that a save which made a
        // fresh file with ordinary permissions would show up in the comparison below.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QString link = drives.working() + "/linked.QMT";
        QVERIFY(QFile::link(target, link));
        ProgramFixture program;
        MessageBoxAnswerer answerer;
        saveAs(openSave(program.main()), "linked");
        QVERIFY(answerer.seen().isEmpty());
        // If the save had replaced the link by a regular file, symLinkTarget() would be empty.
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(readFile(target), layoutBytes(defaultPlace) + patternBytes(200).mid(140));
        // Only these five bits are compared, because permissions() also reports the rights of the
        // current user in separate flags.
        QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                     | QFile::WriteGroup | QFile::ReadOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    void inAReadOnlyDirectoryAnExistingFileIsWrittenInPlace_data()
    {
        QTest::addColumn<int>("size"); // 0: no file yet
        QTest::addColumn<bool>("saved");
        QTest::newRow("shorter file grows") << 100 << true;
        QTest::newRow("longer file keeps its tail") << 200 << true;
        QTest::newRow("a new file cannot be made") << 0 << false;
    }

    // Writing to an existing file needs rights on the file, whereas making a new one needs rights
    // on the directory. That is why both rows with a file succeed and the row without one ends in
    // the failure message.
    void inAReadOnlyDirectoryAnExistingFileIsWrittenInPlace()
    {
        // Root may create files anywhere: the child runs as nobody then.
        QFETCH(int, size);
        QFETCH(bool, saved);
        TestDrives drives;
        const QString path = drives.working() + "/locked.QMT";
        if (size > 0) {
            writeFile(path, patternBytes(size));
            QVERIFY(letEveryoneWrite(path));
        }
        // The drives' temporary directory and the first drive, down to the working directory.
        const QString first = QFileInfo(drives.working()).path();
        QVERIFY(openToOthers(QFileInfo(first).path()));
        QVERIFY(openToOthers(first));
        ProgramFixture program;
        {
            // The inner block ends the lock's lifetime before the directory is listed and before
            // the drives are destroyed.
            DirectoryLock lock(drives.working());
            QVERIFY(lock.locked());
            QVERIFY(runInChild({.unprivileged = true}, [&] {
                MessageBoxAnswerer answerer;
                saveAs(openSave(program.main()), "locked");
                if (saved)
                    QVERIFY(answerer.seen().isEmpty());
                else
                    QCOMPARE(answerer.onlyText(), saveFailure);
            }));
        }
        QCOMPARE(directoryEntries(drives.working()), saved ? QStringList{"locked.QMT"} : QStringList{});
        if (saved)
            QCOMPARE(readFile(path), layoutBytes(defaultPlace) + patternBytes(size).mid(140));
    }

    // The changed position of car goes away with the editor. Saving brings an editor into being
    // again, as the last check shows, and what it writes are the default places, not the left of 1
    // set earlier.
    void withTheEditorClosedTheDefaultLayoutIsWritten()
    {
        TestDrives drives;
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        layout.setLeft("car", 1.f);
        layout.closeEditor();
        QVERIFY(!layout.existingEditor());
        saveAs(openSave(program.main()), "fresh");
        QCOMPARE(readFile(drives.working() + "/fresh.QMT"), layoutBytes(defaultPlace));
        QVERIFY(layout.existingEditor());
    }

    void enterSavesCancelClosesEscapeDoesNothing()
    {
        TestDrives drives;
        ProgramFixture program;
        QPointer<SaveWindow> window = openSave(program.main());
        QVERIFY(window);
        typeInto(window->findChild<QLineEdit *>("filename"), "keys");
        pressKey(window, Qt::Key_Escape);
        // Escape must neither close the window nor lose the typed name, since the Return that
        // follows saves under "keys".
        QVERIFY(window && window->isVisible());
        pressKey(window, Qt::Key_Return);
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(readFile(drives.working() + "/keys.QMT").size(), 140);

        window = openSave(program.main());
        QVERIFY(window);
        typeInto(window->findChild<QLineEdit *>("filename"), "cancelled");
        clickNamed(window, "Command2");
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!QFile::exists(drives.working() + "/cancelled.QMT"));
    }
    // The lengths count the four bytes of ".QMT". 255 bytes is the usual limit for one file name,
    // so the second row is the longest name that such a file system takes.
    void aLongFileNameIsSaved_data()
    {
        QTest::addColumn<int>("nameLength"); // of the file, in bytes
        QTest::addColumn<int>("size");       // 0: no file yet
        QTest::newRow("251 bytes, over a file of 200") << 251 << 200;
        QTest::newRow("255 bytes, over a file of 100") << 255 << 100;
        QTest::newRow("251 bytes, a new file") << 251 << 0;
    }

    void aLongFileNameIsSaved()
    {
        // Too long a name for QSaveFile's file beside it: the file is written in place instead.
        QFETCH(int, nameLength);
        QFETCH(int, size);
        TestDrives drives;
        // Each l is one byte, so 251 - 4 = 247 typed characters give a file name of exactly 251
        // bytes.
        const QString typed(nameLength - 4, u'l');
        const QString path = drives.working() + "/" + typed + ".QMT";
        if (size > 0)
            writeFile(path, patternBytes(size));
        ProgramFixture program;
        MessageBoxAnswerer answerer;
        saveAs(openSave(program.main()), typed);
        QVERIFY(answerer.seen().isEmpty());
        // With no earlier file patternBytes(0) adds nothing and the expected content is the bare
        // layout; with 200 bytes the last 60 follow it.
        QCOMPARE(readFile(path), layoutBytes(defaultPlace) + patternBytes(size).mid(140));
        QCOMPARE(directoryEntries(drives.working()), QStringList{typed + ".QMT"});
    }

    void aLinkLoopIsNotReplaced()
    {
        // A link to itself names no file: the save fails as for a FIFO, and the link stays.
        TestDrives drives;
        const QString path = drives.working() + "/loop.QMT";
        // A relative target is resolved from the link's own directory, so the link leads back to
        // itself.
        QVERIFY(QFile::link(QStringLiteral("loop.QMT"), path));
        ProgramFixture program;
        QVERIFY(runInChild({}, [&] {
            QPointer<SaveWindow> window = openSave(program.main());
            QVERIFY(window);
            MessageBoxAnswerer answerer;
            saveAs(window, "loop");
            QCOMPARE(answerer.onlyText(), saveFailure);
            QVERIFY(!window || !window->isVisible());
        }, 20000));
        // exists() follows links and would be false for a loop, so the link itself is asked for.
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), path);
        QCOMPARE(directoryEntries(drives.working()), QStringList{"loop.QMT"});
    }
};

QTEST_MAIN(TestSaveWindow)
#include "tst_savewindow.moc"
