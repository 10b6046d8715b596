/*
 * Runs a FileBrowser in a real window against a set of test drives and checks that its drive list,
 * directory list, file list and path box show what they should after each step. A test lays out
 * drives and files first and builds the host afterwards, because the browser opens at the working
 * directory as soon as it exists. It then acts as a user would, through mouse and keyboard
 * helpers, and reads the state back from the widgets. Where a step brings up a message, an
 * answerer is put in place before that step.
 */
#include "ui/programwindow.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "support/browseractions.h"
#include "support/messageboxanswerer.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lumadash;
using namespace lumadash::test;

// Makes PathForm known to Qt's meta-type system, so that the "form" column of a test table can
// carry it. The macro specializes a template of the global namespace, hence its place outside the
// namespaces and the full name.
Q_DECLARE_METATYPE(lumadash::PathForm)

namespace {

// A window holding one browser, as the file windows place it.
struct BrowserHost {
    explicit BrowserHost(PathForm form, const QString &pattern = QStringLiteral("*.qmt"))
        : window(QStringLiteral("host"), QSize(300, 260), QPoint(100, 100))
    {
        // The frame is a child of the window, so Qt deletes it together with the `window` member
        // and the host needs no destructor.
        auto *frame = new QGroupBox(QStringLiteral("Open file :"), &window);
        frame->setGeometry(0, 0, 290, 250);
        browser = new FileBrowser(frame, {pattern, form, true, QStringLiteral("lbldir")});
        browser->setDriveListGeometry({8, 16, 120, 21});
        browser->setDirectoryListGeometry({8, 40, 120, 167});
        browser->setFileListGeometry({136, 16, 140, 190});
        browser->setPathBoxGeometry({8, 216, 270, 19});
        window.show();
        // Key presses and focus need a window that is really on screen, so the tests start only
        // after it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    ProgramWindow window;
    // Borrowed: the host never deletes it, and it must not be used once the host is gone.
    FileBrowser *browser = nullptr;
};

// Creates an empty file, or empties one that exists. The directory must be there already, as QFile
// creates none: that is why a test calls mkpath("sub") before it touches "/sub/b.qmt".
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Expected paths are put together with "/", while the browser reports them with the platform's
// separator. On Unix this changes nothing.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of the one
// it is named after, which then runs once per row. Drives and host are locals of each test, so no
// state passes from one to the next.
class TestFileBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAtTheWorkingDirectoryWithAnEmptyPathBox()
    {
        TestDrives drives;
        touch(drives.working() + "/a.qmt");
        BrowserHost host(PathForm::SeparatorAlways);
        FileBrowser *browser = host.browser;
        QCOMPARE(browser->driveList()->count(), 3);
        QCOMPARE(browser->driveList()->currentIndex(), TestDrives::first);
        // The entry shows the root without its closing separator, followed by the label: a root
        // "/x/" reads "/x [FIRST]".
        QCOMPARE(browser->driveList()->currentText(), native(drives.root(TestDrives::first).chopped(1)) + " [FIRST]");
        QCOMPARE(browser->directory(), native(drives.working()));
        QCOMPARE(browser->fileList()->directory(), native(drives.working()));
        QCOMPARE(browser->fileList()->count(), 1);
        QVERIFY(browser->fileList()->selectedItems().isEmpty());
        // A listed file is not a picked one: the box stays empty until the user picks.
        QCOMPARE(browser->pathBoxText(), QString());
        QCOMPARE(browser->pathBox()->palette().color(QPalette::Base), QColor(192, 192, 192));
    }

    void theDirectoryListShowsThePathDownThenTheSubdirectories()
    {
        TestDrives drives;
        // Created in reverse order, so that the listing cannot pass by keeping the order of
        // creation.
        QDir(drives.working()).mkpath("zeta");
        QDir(drives.working()).mkpath("Alpha");
        BrowserHost host(PathForm::SeparatorAlways);
        DirectoryList *list = host.browser->directoryList();
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem *root = list->topLevelItem(0);
        // The top item carries the whole root path, the items below it only their own name.
        QCOMPARE(root->text(0), native(drives.root(TestDrives::first)));
        QCOMPARE(root->childCount(), 1);
        QTreeWidgetItem *work = root->child(0);
        QCOMPARE(work->text(0), QStringLiteral("work"));
        QCOMPARE(list->currentItem(), work);
        QCOMPARE(work->childCount(), 2);
        QCOMPARE(work->child(0)->text(0), QStringLiteral("Alpha"));
        QCOMPARE(work->child(1)->text(0), QStringLiteral("zeta"));
    }

    void pickedPathsTakeTheFormOfTheirWindow_data()
    {
        QTest::addColumn<PathForm>("form");
        QTest::addColumn<bool>("atRoot");
        QTest::addColumn<QString>("between"); // what stands between the directory and the name
        const QString separator = QDir::separator();
        QTest::newRow("always, below the root") << PathForm::SeparatorAlways << false << separator;
        QTest::newRow("always, at the root") << PathForm::SeparatorAlways << true << separator;
        QTest::newRow("when missing, below the root") << PathForm::SeparatorWhenMissing << false << separator;
        // The one row with nothing in between: a root "/x/" and "top.qmt" give "/x/top.qmt", where
        // the "always" form gives "/x//top.qmt".
        QTest::newRow("when missing, at the root") << PathForm::SeparatorWhenMissing << true << QString();
    }

    void pickedPathsTakeTheFormOfTheirWindow()
    {
        QFETCH(PathForm, form);
        QFETCH(bool, atRoot);
        QFETCH(QString, between);
        TestDrives drives;
        touch(drives.working() + "/below.qmt");
        // No "/" is added here, unlike above: root() ends in a separator, working() does not.
        touch(drives.root(TestDrives::first) + "top.qmt");
        BrowserHost host(form);
        FileBrowser *browser = host.browser;
        // The browser starts in the working directory, so the root rows have to move up first.
        if (atRoot) {
            openDirectory(browser->directoryList(), native(drives.root(TestDrives::first)));
            QCOMPARE(browser->directory(), native(drives.root(TestDrives::first)));
        }
        const QString name = atRoot ? "top.qmt" : "below.qmt";
        pickFile(browser->fileList(), name);
        // At a root the directory already ends in the separator: "always" doubles it.
        QCOMPARE(browser->pathBoxText(), browser->directory() + between + name);
        // The comparison above relies on the directory the browser itself reports. This one
        // demands the two separators literally.
        if (atRoot && form == PathForm::SeparatorAlways)
            QVERIFY(browser->pathBoxText().endsWith(QDir::separator() + QString(QDir::separator()) + name));
    }

    void composedPathsAtADriveLetterRoot()
    {
        const QString separator = QDir::separator();
        QCOMPARE(composePath("C:" + separator, "a.cpd", PathForm::SeparatorAlways),
                 "C:" + separator + separator + "a.cpd");
        QCOMPARE(composePath("C:" + separator, "a.pcx", PathForm::SeparatorWhenMissing),
                 "C:" + separator + "a.pcx");
        QCOMPARE(composePath("C:" + separator + "GP2", "a.pcx", PathForm::SeparatorWhenMissing),
                 "C:" + separator + "GP2" + separator + "a.pcx");
    }

    void anotherDirectoryAfterAPickKeepsThePathBox()
    {
        TestDrives drives;
        touch(drives.working() + "/a.qmt");
        QDir(drives.working()).mkpath("sub");
        touch(drives.working() + "/sub/b.qmt");
        BrowserHost host(PathForm::SeparatorAlways);
        FileBrowser *browser = host.browser;
        pickFile(browser->fileList(), "a.qmt");
        const QString picked = native(drives.working() + "/a.qmt");
        QCOMPARE(browser->pathBoxText(), picked);

        openDirectory(browser->directoryList(), "sub");
        QCOMPARE(browser->directory(), native(drives.working() + "/sub"));
        QCOMPARE(browser->fileList()->count(), 1);
        // The selection goes with the old directory but the path box does not, so from here on the
        // box may name a file outside the directory shown.
        QVERIFY(browser->fileList()->selectedItems().isEmpty());
        QCOMPARE(browser->pathBoxText(), picked);

        chooseDrive(browser->driveList(), TestDrives::second);
        QCOMPARE(browser->directory(), native(drives.root(TestDrives::second)));
        QCOMPARE(browser->pathBoxText(), picked);
    }

    void theKeyboardOpensADirectory()
    {
        TestDrives drives;
        QDir(drives.working()).mkpath("sub");
        BrowserHost host(PathForm::SeparatorAlways);
        DirectoryList *list = host.browser->directoryList();
        // The keys below are sent to the window, so the list must hold the focus to receive them.
        list->setFocus();
        pressKey(&host.window, Qt::Key_Down);
        QCOMPARE(host.browser->directory(), native(drives.working())); // only the highlight moved
        pressKey(&host.window, Qt::Key_Return);
        QCOMPARE(host.browser->directory(), native(drives.working() + "/sub"));
        // Opening "sub" left the highlight on it, with its parent "work" just above, so a single
        // Up is enough.
        pressKey(&host.window, Qt::Key_Up);
        pressKey(&host.window, Qt::Key_Return);
        QCOMPARE(host.browser->directory(), native(drives.working()));
    }

    void thePatternIgnoresLetterCase()
    {
        TestDrives drives;
        // ".QMT" matches because "*" also stands for no characters at all, and it is listed
        // although its leading dot hides it on Unix. "qmt" has no dot and does not match.
        for (const char *name : {"UPPER.QMT", "lower.qmt", "Mixed.Qmt", ".QMT", "other.txt", "qmt"})
            touch(drives.working() + "/" + name);
        // A directory whose name fits the pattern must still stay out of the file list.
        QDir(drives.working()).mkpath("folder.qmt");
        BrowserHost host(PathForm::SeparatorAlways);
        QStringList listed;
        for (int row = 0; row < host.browser->fileList()->count(); ++row)
            listed.append(host.browser->fileList()->item(row)->text());
        // The order ignores letter case too: sorting by character code would put "lower.qmt" last,
        // after "UPPER.QMT".
        QCOMPARE(listed, (QStringList{".QMT", "lower.qmt", "Mixed.Qmt", "UPPER.QMT"}));
    }

    void aDirectoryWithoutMatchingFilesListsNothing()
    {
        TestDrives drives;
        // Gives the first drive a match, so that the zero below shows the list was refilled and
        // not merely empty from the start.
        touch(drives.working() + "/a.qmt");
        touch(drives.root(TestDrives::second) + "b.txt");
        BrowserHost host(PathForm::SeparatorAlways);
        chooseDrive(host.browser->driveList(), TestDrives::second);
        QCOMPARE(host.browser->fileList()->count(), 0);
    }

    void anUnavailableDriveIsReportedOnceAndTheListGoesBack()
    {
        TestDrives drives;
        BrowserHost host(PathForm::SeparatorAlways);
        FileBrowser *browser = host.browser;
        chooseDrive(browser->driveList(), TestDrives::second);
        // Attached only after the move to the second drive, so that this move is not counted.
        QSignalSpy directoryChanges(browser, &FileBrowser::directoryChanged);
        {
            // Must exist before the drive is chosen, since the message appears during that call.
            MessageBoxAnswerer answerer;
            chooseDrive(browser->driveList(), TestDrives::unavailable);
            QCOMPARE(answerer.onlyText(),
                     QStringLiteral("The drive selected is not available. Please insert a disk in the drive"));
            QCOMPARE(answerer.seen().first().title, QStringLiteral("Lumadash"));
            QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
            QCOMPARE(answerer.seen().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(browser->driveList()->currentIndex(), TestDrives::second);
        QCOMPARE(browser->directory(), native(drives.root(TestDrives::second)));
        // The second drive opens at its root, where the browser already stood, so going back
        // changes no directory.
        QCOMPARE(directoryChanges.count(), 0);
        QVERIFY(host.window.isVisible());

        // The drive it went back to opens as a change of its own: the first drive at the
        // working directory, after it was away from it.
        chooseDrive(browser->driveList(), TestDrives::first);
        openDirectory(browser->directoryList(), native(drives.root(TestDrives::first)));
        {
            MessageBoxAnswerer answerer;
            chooseDrive(browser->driveList(), TestDrives::unavailable);
            // Going back to the previous drive brings no message of its own.
            QCOMPARE(answerer.seen().size(), 1);
        }
        QCOMPARE(browser->driveList()->currentIndex(), TestDrives::first);
        QCOMPARE(browser->directory(), native(drives.working()));
    }

    // Only the drive the working directory lies on (the longest root holding it) opens there;
    // the drives it merely lies below, "/" among them, open at their roots.
    void nestedDrivesOpenTheWorkingDirectoryOnlyOnItsOwnDrive_data()
    {
        QTest::addColumn<QString>("working"); // below the outer drive's root
        QTest::addColumn<int>("workingDrive");
        // "inner/work" lies below both roots, and the inner one wins as the longer.
        QTest::newRow("working directory in inner") << "inner/work" << TestDrives::inner;
        QTest::newRow("working directory in outer only") << "work" << TestDrives::outer;
    }

    void nestedDrivesOpenTheWorkingDirectoryOnlyOnItsOwnDrive()
    {
        QFETCH(QString, working);
        QFETCH(int, workingDrive);
        TestDrives drives(TestDrives::Nested{working});
        BrowserHost host(PathForm::SeparatorAlways);
        FileBrowser *browser = host.browser;
        QCOMPARE(browser->driveList()->currentIndex(), workingDrive);
        QCOMPARE(browser->directory(), native(drives.working()));
        QCOMPARE(browser->directoryList()->topLevelItem(0)->text(0), native(drives.root(workingDrive)));

        // The working drive is current at the start, so it is moved to the end: choosing it is
        // then a real change. With the working directory in inner the order is fileSystem, outer,
        // inner; with it in outer, fileSystem, inner, outer.
        QList<int> order{TestDrives::fileSystem, TestDrives::outer, TestDrives::inner};
        order.removeOne(workingDrive);
        order.append(workingDrive);
        for (const int drive : std::as_const(order)) {
            chooseDrive(browser->driveList(), drive);
            const QString expected = native(drive == workingDrive ? drives.working() : drives.root(drive));
            QCOMPARE(browser->driveList()->currentIndex(), drive);
            QCOMPARE(browser->directory(), expected);
            QCOMPARE(browser->fileList()->directory(), expected);
            QCOMPARE(browser->directoryList()->topLevelItemCount(), 1);
            QCOMPARE(browser->directoryList()->topLevelItem(0)->text(0), native(drives.root(drive)));
        }
    }

    // A directory opened in the list lies on the drive with the longest root holding it: opening
    // a drive mounted inside the one shown moves the list, and the drive list, to that drive.
    void openingAMountedDirectoryMovesToItsDrive()
    {
        TestDrives drives(TestDrives::Nested{"work"});
        touch(drives.root(TestDrives::inner) + "inside.qmt");
        BrowserHost host(PathForm::SeparatorAlways);
        FileBrowser *browser = host.browser;
        DirectoryList *list = browser->directoryList();
        // "inner" lies beside "work", not below it, so the list offers it only once the outer root
        // is open.
        openDirectory(list, native(drives.root(TestDrives::outer)));
        QCOMPARE(browser->directory(), native(drives.root(TestDrives::outer)));

        openDirectory(list, "inner");
        const QString inner = native(drives.root(TestDrives::inner));
        QCOMPARE(browser->directory(), inner);
        QCOMPARE(list->topLevelItemCount(), 1);
        // The tree now starts at the inner root, no longer at the outer one that led there.
        QCOMPARE(list->topLevelItem(0)->text(0), inner);
        QCOMPARE(browser->driveList()->currentIndex(), TestDrives::inner);
        QCOMPARE(browser->fileList()->directory(), inner);
        QCOMPARE(browser->fileList()->count(), 1);

        // The drive left behind is a change again, at its working directory.
        chooseDrive(browser->driveList(), TestDrives::outer);
        QCOMPARE(browser->directory(), native(drives.working()));
        QCOMPARE(list->topLevelItem(0)->text(0), native(drives.root(TestDrives::outer)));
    }

    void anotherDriveFailureRestoresNothing()
    {
        TestDrives drives;
        touch(drives.root(TestDrives::second) + "b.qmt");
        BrowserHost host(PathForm::SeparatorAlways);
        FileBrowser *browser = host.browser;
        // Leaves the first drive while its working directory still exists, so that choosing it
        // again later has to open that directory anew.
        chooseDrive(browser->driveList(), TestDrives::second);
        // The working directory vanishes: the first drive cannot open it.
        QVERIFY(QDir(drives.working()).removeRecursively());
        {
            MessageBoxAnswerer answerer;
            chooseDrive(browser->driveList(), TestDrives::first);
            QCOMPARE(answerer.onlyText(), QStringLiteral("Application error"));
            QCOMPARE(answerer.seen().first().title, QStringLiteral("Lumadash"));
            QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
        }
        // Unlike with an unavailable drive, the drive list keeps the new choice, while directory
        // and file list stay on the second drive. The one file counted below is its "b.qmt".
        QCOMPARE(browser->driveList()->currentIndex(), TestDrives::first);
        QCOMPARE(browser->directory(), native(drives.root(TestDrives::second)));
        QCOMPARE(browser->fileList()->directory(), native(drives.root(TestDrives::second)));
        QCOMPARE(browser->fileList()->count(), 1);
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestFileBrowser)
#include "tst_filebrowser.moc"
