/*
 * Drives the window that loads a cockpit picture, as a user would, and checks the editor that
 * results. The tests write their files under TestDrives first, then start ProgramFixture, open the
 * window with the toolbar's Command2, pick or type a path and press a button or key. Pressing
 * "Open" closes the window and replaces the editor by a new one with the default layout, whether
 * or not the path gave a picture. Leaving by Cancel or the close box keeps the old editor with its
 * changes. The two tests of scarce memory do their work in a child process, as they limit the
 * whole process.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "files/picturewindow.h"
#include "formats/itemtable.h"
#include "support/browseractions.h"
#include "support/childrerun.h"
#include "support/gp2exefixture.h"
#include "support/messageboxanswerer.h"
#include "support/pcxwriter.h"
#include "support/picturecompare.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"
#include "support/windowactions.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

using namespace lumadash;
using namespace lumadash::test;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + name;
}

// A 13 x 7 picture of 64 colours and the pixels it must give.
const QString smallPcx = QStringLiteral("pal8-13x7.pcx");
// Reads the file at each call. A constant at namespace scope would be loaded before main has made
// the application object.
QImage smallPixels() { return QImage(fixture(QStringLiteral("pal8-13x7.png"))); }

// Gives null when no window of that name and class is found or when it is not exposed in time, so
// callers check the result before they use it. Waiting matters because the clicks and keys that
// follow need a window on screen.
PictureWindow *openPicture(MainWindow *main)
{
    click(main->toolbar().button("Command2"));
    auto *window = qobject_cast<PictureWindow *>(main->windows().find(QStringLiteral("openpicture")));
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Returns an empty string when the picture matches and otherwise tells the difference. Because it
// returns text instead of checking by itself, a failure is reported at the line of the calling
// test. The geometry comes first, so a wrong size is named as such and not as a difference in
// pixels.
QString verifyShows(EditorWindow *editor, const QImage &expected)
{
    CockpitPicture *picture = editor->picture();
    if (picture->geometry() != QRect(QPoint(0, 0), expected.size()))
        return QStringLiteral("the cockpit picture is not at (0, 0) in the picture's size");
    return differenceOutsideItems(picture, shownPixels(picture), expected);
}

// Uses the item's own left and top, which can hold fractions such as 12.5, and not the widget's
// geometry in whole pixels.
QPointF placeOf(LayoutItem *item)
{
    return {item->left(), item->top()};
}

// Every item at the default layout, shown, the LED/gauge items red.
void verifyDefaultLayout(EditorWindow *editor)
{
    // The expected places come from the same table that names the items, so an item added to the
    // table is checked too. A failed check returns from this function only; the calling test goes
    // on, but is counted as failed.
    for (const ItemSpec &spec : itemTable) {
        LayoutItem *item = editor->item(spec.name);
        QCOMPARE(placeOf(item), QPointF(spec.left, spec.top));
        // isHidden asks whether the item itself was hidden. It stays false for an item that merely
        // lies outside a small picture.
        QVERIFY(!item->isHidden());
        QCOMPARE(item->colour(), spec.group == ItemGroup::Data ? LayoutItem::fieldColour
                                                               : LayoutItem::restColour);
    }
}

} // namespace

// Only the private slots are run as tests; the static helpers above them are not slots. The
// windows are mostly held in QPointers, since a click may delete them.
class TestPictureWindow : public QObject
{
    Q_OBJECT

private:
    // Opens the window, picks `name` in its file list and presses "Open", as a user does.
    static void loadPicked(MainWindow *main, const QString &name)
    {
        PictureWindow *window = openPicture(main);
        QVERIFY(window);
        pickFile(window->browser()->fileList(), name);
        clickNamed(window, QStringLiteral("Command1"));
    }

    // Puts the text straight into the path box, so the path can be one that the file list does not
    // offer. A failed check ends this helper but not the calling test.
    static void loadTyped(MainWindow *main, const QString &text)
    {
        PictureWindow *window = openPicture(main);
        QVERIFY(window);
        typeInto(window->browser()->pathBox(), text);
        clickNamed(window, QStringLiteral("Command1"));
    }

    // Types `path` into the picture window, limits the address space to what is in use plus
    // `headroom` megabytes, where no thread can start, and presses "Open".
    static void openUnderLimit(MainWindow *main, const QString &path, int headroom)
    {
        // The window is opened and filled before the limit is set, so that only the load and what
        // follows it have to do with little memory.
        PictureWindow *window = openPicture(main);
        QVERIFY(window);
        typeInto(window->browser()->pathBox(), path);
        // Nothing here lifts the limit again, so it also holds for the checks after the load. Both
        // callers therefore first make sure that they run in the child process.
        QVERIFY(limitAddressSpace(headroom));
        // Makes sure the limit has its effect: if a thread could still start, the test would pass
        // without showing anything.
        QVERIFY(!threadCanStart());
        clickNamed(window, QStringLiteral("Command1"));
    }

private Q_SLOTS:
    void opensWithItsControls()
    {
        TestDrives drives;
        // The two names that end in pcx, in large or small letters, must be listed below, and
        // c.cpd must not.
        for (const char *name : {"COCKPIT.PCX", "b.pcx", "c.cpd"})
            writeFile(drives.working() + "/" + name, "x");
        ProgramFixture program;
        PictureWindow *window = openPicture(program.main());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Lumadash [Open PCX file]"));
        QCOMPARE(window->size(), QSize(366, 271));
        auto *frame = window->findChild<QGroupBox *>(QStringLiteral("Frame1"));
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("Open Cockpit"));
        QCOMPARE(frame->geometry(), QRect(0, 0, 273, 265));
        auto *open = window->findChild<QPushButton *>(QStringLiteral("Command1"));
        auto *cancel = window->findChild<QPushButton *>(QStringLiteral("Command2"));
        QVERIFY(open && cancel);
        QCOMPARE(open->text(), QStringLiteral("Open"));
        QCOMPARE(open->geometry(), QRect(280, 8, 81, 25));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(cancel->geometry(), QRect(280, 40, 81, 25));
        // With neither button set, Enter presses only a button that has the focus and Escape
        // presses none. The last two tests try this with real keys.
        QVERIFY(!window->defaultButton());
        QVERIFY(!window->cancelButton());

        const FileBrowser *browser = window->browser();
        QCOMPARE(browser->driveList()->geometry(), QRect(8, 24, 129, 21));
        QCOMPARE(browser->directoryList()->geometry(), QRect(8, 56, 129, 167));
        QCOMPARE(browser->fileList()->geometry(), QRect(144, 24, 121, 199));
        QCOMPARE(browser->pathBox()->geometry(), QRect(8, 232, 249, 19));
        QCOMPARE(browser->pathBox()->objectName(), QStringLiteral("lblpic"));
        QCOMPARE(browser->pathBoxText(), QString());
        QCOMPARE(browser->directory(), QDir::toNativeSeparators(drives.working()));
        QStringList listed;
        // Rows are counted below the list's root index, because the model's top level need not be
        // the directory shown.
        for (int row = 0; row < browser->fileList()->model()->rowCount(browser->fileList()->rootIndex()); ++row)
            listed << browser->fileList()->model()->index(row, 0, browser->fileList()->rootIndex()).data().toString();
        // The order in the list is not checked here. Ignoring case puts b.pcx before COCKPIT.PCX;
        // by character code the capital C would come first.
        listed.sort(Qt::CaseInsensitive);
        // The extra parentheses keep the macro from taking the comma between the two names for one
        // between its arguments.
        QCOMPARE(listed, (QStringList{"b.pcx", "COCKPIT.PCX"}));
    }

    // A click in the file list writes the directory, a separator only where the directory does
    // not already end in one (a drive's root does), and the name; "Open" loads that path.
    void aPickedFileGivesItsPath_data()
    {
        QTest::addColumn<bool>("atRoot");
        QTest::newRow("below a drive's root") << false;
        QTest::newRow("at a drive's root") << true;
    }

    void aPickedFileGivesItsPath()
    {
        QFETCH(bool, atRoot);
        TestDrives drives;
        const QString directory = atRoot ? drives.root(TestDrives::first) : drives.working() + "/";
        // Both rows need a directory that ends in a separator, since the expected path is made by
        // adding the name directly. At the root, a separator too many would show as a doubled one.
        QVERIFY(directory.endsWith(u'/'));
        const QImage pattern = patternPicture(640, 480);
        writeFile(directory + "x.pcx", pcxOf(pattern));
        ProgramFixture program;
        QPointer<PictureWindow> window = openPicture(program.main());
        QVERIFY(window);
        // The browser starts in the working directory, so only the root row has to move first.
        if (atRoot)
            openDirectory(window->browser()->directoryList(), QDir::toNativeSeparators(directory));
        pickFile(window->browser()->fileList(), "x.pcx");
        const QString path = QDir::toNativeSeparators(directory + "x.pcx");
        QCOMPARE(window->browser()->pathBoxText(), path);

        clickNamed(window, QStringLiteral("Command1"));
        EditorWindow *editor = program.main()->layout().existingEditor();
        QVERIFY(editor);
        QCOMPARE(editor->curpic()->text(), path);
        const QString difference = verifyShows(editor, pattern);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void aLoadedPictureLiesUnderTheLayoutPixelForPixel()
    {
        TestDrives drives;
        const QImage pattern = patternPicture(640, 480);
        writeFile(drives.working() + "/COCKPIT.PCX", pcxOf(pattern));
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        // These changes to the layout must be gone after the load, while the two texts in the
        // panel must survive it.
        layout.setLeft("rev1", 12.5f);
        layout.setTop("car", -4.f);
        layout.setShown("war2", false);
        layout.setShown("speed", false);
        main->panel().xd(1)->setText(QStringLiteral("x1"));
        main->panel().selitem()->setText(QStringLiteral("chosen"));
        // A QPointer turns null when the editor is deleted. A plain pointer could equal the new
        // editor if that were made at the same address, and the comparison below would then fail
        // wrongly.
        QPointer<EditorWindow> before = layout.editor();

        QPointer<PictureWindow> window = openPicture(main);
        QVERIFY(window);
        pickFile(window->browser()->fileList(), "COCKPIT.PCX");
        const QString path = QDir::toNativeSeparators(drives.working() + "/COCKPIT.PCX");
        QCOMPARE(window->browser()->pathBoxText(), path);
        // Made before the click, so that a message box opened during the load does not go
        // unnoticed.
        MessageBoxAnswerer answerer;
        clickNamed(window, QStringLiteral("Command1"));
        QVERIFY(answerer.seen().isEmpty());
        // Closing may hide the window or delete it; both count as closed.
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!before || !before->isVisible());

        EditorWindow *editor = layout.existingEditor();
        QVERIFY(editor && editor != before);
        QVERIFY(editor->isVisible());
        const QString difference = verifyShows(editor, pattern);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // rev1 at its default place lies over the picture's pixel (256, 280).
        LayoutItem *rev1 = editor->item("rev1");
        // A widget's geometry is relative to its parent. The place (256, 280) is a pixel of the
        // picture only because the cockpit picture is the parent.
        QCOMPARE(rev1->parentWidget(), editor->picture());
        QCOMPARE(rev1->geometry().topLeft(), QPoint(256, 280));
        verifyDefaultLayout(editor);
        QCOMPARE(editor->curpic()->text(), path);
        QCOMPARE(main->panel().xd(1)->text(), QStringLiteral("x1"));
        QCOMPARE(main->panel().selitem()->text(), QStringLiteral("chosen"));
    }

    void thePictureBoxTakesThePicturesSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("pixels");
        // The sizes lie below and above the default 640 x 480. The last two rows reach the
        // decoder's limit of 4096 in one direction and stay small in the other, which keeps them
        // quick.
        QTest::newRow("13 x 7, 256 colours") << smallPcx << smallPixels();
        QTest::newRow("700 x 500, 24 bits") << "large.pcx" << patternPicture(700, 500);
        QTest::newRow("a PNG picture") << "other.png" << patternPicture(321, 123);
        QTest::newRow("4096 wide, 24 bits") << "wide.pcx" << patternPicture(4096, 5);
        QTest::newRow("4096 high, 24 bits") << "high.pcx" << patternPicture(5, 4096);
    }

    void thePictureBoxTakesThePicturesSize()
    {
        QFETCH(QString, name);
        QFETCH(QImage, pixels);
        TestDrives drives;
        const QString path = drives.working() + "/" + name;
        // The name decides how the file is made: the fixture is copied, a PNG is saved by Qt and
        // any other name is written as a PCX of the given pixels.
        if (name == smallPcx)
            QVERIFY(QFile::copy(fixture(smallPcx), path));
        else if (name.endsWith(".png"))
            QVERIFY(pixels.save(path, "PNG"));
        else
            writeFile(path, pcxOf(pixels));
        ProgramFixture program;
        loadTyped(program.main(), path);
        EditorWindow *editor = program.main()->layout().existingEditor();
        QVERIFY(editor);
        QCOMPARE(editor->picture()->size(), pixels.size());
        const QString difference = verifyShows(editor, pixels);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(editor->curpic()->text(), path);
    }

    void aSmallPictureHidesTheItemsBeyondIt()
    {
        TestDrives drives;
        QVERIFY(QFile::copy(fixture(smallPcx), drives.working() + "/small.pcx"));
        ProgramFixture program;
        loadPicked(program.main(), "small.pcx");
        EditorWindow *editor = program.main()->layout().existingEditor();
        QVERIFY(editor);
        QCOMPARE(editor->picture()->size(), QSize(13, 7));
        // A child widget is clipped to its parent. The default place of rev1, (256, 280), is far
        // outside 13 x 7, so nothing of it is left to see although it is not hidden.
        QVERIFY(editor->item("rev1")->visibleRegion().isEmpty());
        // The two items on the window's own surface stay in sight.
        QVERIFY(!editor->item("war4")->visibleRegion().isEmpty());
        QVERIFY(!editor->item("sugestgear")->visibleRegion().isEmpty());
    }

    void aPathThatNamesNoPictureKeepsTheDefaultPicture_data()
    {
        QTest::addColumn<QString>("path"); // below the working directory; empty: nothing typed
        QTest::newRow("empty path box") << "";
        QTest::newRow("missing file") << "missing.pcx";
        QTest::newRow("missing directory") << "gone/missing.pcx";
        QTest::newRow("a directory") << "folder";
        QTest::newRow("no picture") << "text.pcx";
        QTest::newRow("a PCX cut short") << "cut.pcx";
        QTest::newRow("a PCX 4097 wide") << "huge.pcx";
        QTest::newRow("a FIFO") << "fifo.pcx";
        QTest::newRow("a device behind a link") << "zero.pcx";
    }

    void aPathThatNamesNoPictureKeepsTheDefaultPicture()
    {
        QFETCH(QString, path);
        TestDrives drives;
        QDir(drives.working()).mkpath("folder");
        writeFile(drives.working() + "/text.pcx", "no picture in here");
        // The header is whole and promises 640 x 480, but the data stop after 5000 bytes.
        writeFile(drives.working() + "/cut.pcx", pcxOf(patternPicture(640, 480)).left(5000));
        QByteArray huge = pcxOf(patternPicture(4, 4));
        setInt16(huge, 8, 4096); // xmax: 4097 pixels a side
        writeFile(drives.working() + "/huge.pcx", huge);
        // Opening a FIFO for reading waits until someone writes to it, and nobody does here. A
        // load that simply opened the path would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(drives.working() + "/fifo.pcx").constData(), 0600), 0);
        // Reading /dev/zero never comes to an end, so the load must not try to read the file
        // whole. The link gives it an ordinary name that ends in pcx.
        QVERIFY(QFile::link("/dev/zero", drives.working() + "/zero.pcx"));
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        // Moves an item away from its default place, so that the default layout found later proves
        // that the editor was made anew.
        layout.setLeft("rev1", 3.f);
        QPointer<EditorWindow> before = layout.editor();
        // For the first row nothing is typed, and the empty path box must lead to an empty curpic.
        const QString typed = path.isEmpty() ? QString()
                                             : QDir::toNativeSeparators(drives.working() + "/" + path);
        QPointer<PictureWindow> window = openPicture(program.main());
        QVERIFY(window);
        if (!typed.isEmpty())
            typeInto(window->browser()->pathBox(), typed);
        MessageBoxAnswerer answerer;
        clickNamed(window, QStringLiteral("Command1"));
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!window || !window->isVisible());

        EditorWindow *editor = layout.existingEditor();
        // A path without a picture still replaces the editor; only the picture falls back to the
        // default one.
        QVERIFY(editor && editor != before);
        verifyDefaultLayout(editor);
        QCOMPARE(editor->picture()->size(), QSize(640, 480));
        const QString difference = verifyShows(editor, CockpitPicture::defaultPicture());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The path is kept even though it gave no picture.
        QCOMPARE(editor->curpic()->text(), typed);
    }

    // Run in a child process whose address space is limited, once the program stands, to what
    // it uses plus a headroom; a 4096 x 4096 picture takes 64 MB in the library and as much
    // again in the cockpit picture. No thread can start under the limit, so nothing may wait
    // on one.
    void aPictureThatCannotBeHeldKeepsTheDefaultPicture_data()
    {
        QTest::addColumn<int>("headroom"); // megabytes
        // One 32-bit picture of 4096 x 4096 takes 4096 * 4096 * 4 bytes, 64 MB. With 40 MB even
        // the first does not fit; with 100 MB it does, but the 36 MB left are too few for the
        // second.
        QTest::newRow("no memory for the picture") << 40;
        QTest::newRow("no memory for the cockpit picture at its size") << 100;
    }

    void aPictureThatCannotBeHeldKeepsTheDefaultPicture()
    {
        // Where this is false the test ends at once, so the limit set further down does not touch
        // the process that runs the other tests.
        if (!runsInThreadlessChild())
            return;
        QFETCH(int, headroom);
        TestDrives drives;
        QImage plain(4096, 4096, QImage::Format_RGB32);
        // One colour throughout makes long runs, so the file stays small although the picture is
        // large.
        plain.fill(qRgb(10, 200, 30));
        const QString path = drives.working() + "/big.pcx";
        writeFile(path, pcxOf(plain));
        plain = QImage();
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        QPointer<EditorWindow> before = layout.editor();
        openUnderLimit(program.main(), path, headroom);

        EditorWindow *editor = layout.existingEditor();
        // Running out of memory must end like any other failed load: with a new editor, the
        // default layout and the default picture.
        QVERIFY(editor && editor != before);
        verifyDefaultLayout(editor);
        QCOMPARE(editor->picture()->size(), QSize(640, 480));
        const QString difference = verifyShows(editor, CockpitPicture::defaultPicture());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(editor->curpic()->text(), path);
    }

    // Run in a child process where, once the program stands, memory is left for the picture
    // and for showing it but no thread can start: work spread over a thread pool would wait
    // for ever on a thread that never comes, and the child would not end.
    void aLargePictureShowsWhereNoThreadCanStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("pixels");
        // These pictures are built before the test body runs, so they already count as memory in
        // use when the limit is set and take nothing from the headroom.
        QTest::newRow("4096 x 4096 PCX, 24 bits") << "big.pcx" << patternPicture(4096, 4096);
        QTest::newRow("2048 x 2048 PNG") << "big.png" << patternPicture(2048, 2048);
    }

    void aLargePictureShowsWhereNoThreadCanStart()
    {
        if (!runsInThreadlessChild())
            return;
        QFETCH(QString, name);
        QFETCH(QImage, pixels);
        TestDrives drives;
        const QString path = drives.working() + "/" + name;
        if (name.endsWith(".png"))
            QVERIFY(pixels.save(path, "PNG"));
        else
            writeFile(path, pcxOf(pixels));
        ProgramFixture program;
        // 600 MB hold the two copies of 64 MB each and leave room for the pictures that
        // verifyShows needs, which are made under the same limit.
        openUnderLimit(program.main(), path, 600);

        EditorWindow *editor = program.main()->layout().existingEditor();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->picture()->size(), pixels.size());
        const QString difference = verifyShows(editor, pixels);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(editor->curpic()->text(), path);
    }

    void curpicHoldsThePathBoxTextExactly_data()
    {
        QTest::addColumn<QString>("typed"); // appended to the working directory
        QTest::addColumn<bool>("loads");
        // The file is called COCKPIT.PCX. It is found in spite of the small letters, but curpic
        // must keep them as typed.
        QTest::newRow("the file in other letters") << "/cockpit.pcx" << true;
        // The blanks belong to the name and are not trimmed, so no file is found and the default
        // picture appears.
        QTest::newRow("blanks around a name") << "/ COCKPIT.PCX " << false;
        // The doubled separator still leads to the file, and curpic must show both.
        QTest::newRow("Qt separators") << "//COCKPIT.PCX" << true;
    }

    void curpicHoldsThePathBoxTextExactly()
    {
        QFETCH(QString, typed);
        QFETCH(bool, loads);
        TestDrives drives;
        const QImage pattern = patternPicture(640, 480);
        writeFile(drives.working() + "/COCKPIT.PCX", pcxOf(pattern));
        ProgramFixture program;
        loadTyped(program.main(), drives.working() + typed);
        EditorWindow *editor = program.main()->layout().existingEditor();
        QVERIFY(editor);
        // Compared with the typed text itself, not with a path that was tidied up or matched to
        // the file's real name.
        QCOMPARE(editor->curpic()->text(), drives.working() + typed);
        const QString difference = verifyShows(editor, loads ? pattern : CockpitPicture::defaultPicture());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void aSecondLoadDiscardsTheFirst()
    {
        TestDrives drives;
        writeFile(drives.working() + "/first.pcx", pcxOf(patternPicture(640, 480)));
        QVERIFY(QFile::copy(fixture(smallPcx), drives.working() + "/second.pcx"));
        ProgramFixture program;
        MainWindow *main = program.main();
        loadPicked(main, "first.pcx");
        // Changes made between two loads must not reach the second editor, which
        // verifyDefaultLayout checks below.
        main->layout().setLeft("rev1", 40.f);
        main->layout().setShown("car", false);

        loadPicked(main, "second.pcx");
        EditorWindow *editor = main->layout().existingEditor();
        QVERIFY(editor);
        QString difference = verifyShows(editor, smallPixels());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        verifyDefaultLayout(editor);
        QCOMPARE(editor->curpic()->text(), QDir::toNativeSeparators(drives.working() + "/second.pcx"));

        // A third load that finds no picture shows the default one, not any loaded before.
        loadTyped(main, drives.working() + "/none.pcx");
        // The editor has to be fetched again after each load: the old pointer belongs to an editor
        // that was replaced and may be gone.
        editor = main->layout().existingEditor();
        QVERIFY(editor);
        difference = verifyShows(editor, CockpitPicture::defaultPicture());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void withTheEditorClosedTheLoadOpensIt()
    {
        TestDrives drives;
        const QImage pattern = patternPicture(640, 480);
        writeFile(drives.working() + "/cockpit.pcx", pcxOf(pattern));
        ProgramFixture program;
        // There is no open editor to replace here, so the load has to bring one up by itself.
        program.main()->layout().closeEditor();
        loadPicked(program.main(), "cockpit.pcx");
        EditorWindow *editor = program.main()->layout().existingEditor();
        QVERIFY(editor && editor->isVisible());
        const QString difference = verifyShows(editor, pattern);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void cancelLeavesTheEditorAlone_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelLeavesTheEditorAlone()
    {
        QFETCH(bool, closeBox);
        TestDrives drives;
        const QImage pattern = patternPicture(640, 480);
        writeFile(drives.working() + "/first.pcx", pcxOf(pattern));
        QVERIFY(QFile::copy(fixture(smallPcx), drives.working() + "/second.pcx"));
        ProgramFixture program;
        MainWindow *main = program.main();
        loadPicked(main, "first.pcx");
        // The same object must still be there after leaving the window. Should it be deleted
        // meanwhile, the QPointer becomes null instead of dangling.
        QPointer<EditorWindow> editor = main->layout().existingEditor();
        QVERIFY(editor);
        // A moved item, a hidden one and the text of curpic serve as marks: a load would have
        // reset them.
        editor->item("rev1")->setLeft(40.f);
        editor->item("car")->hide();
        const QString curpic = editor->curpic()->text();

        QPointer<PictureWindow> window = openPicture(main);
        QVERIFY(window);
        // A file is picked before leaving, so a valid path stands in the box and it is the way of
        // leaving that prevents the load.
        pickFile(window->browser()->fileList(), "second.pcx");
        if (closeBox)
            closeFromTitleBar(window);
        else
            clickNamed(window, QStringLiteral("Command2"));
        QVERIFY(!window || !window->isVisible());

        // It must be the very same editor, not a new one that happens to show the same picture.
        QCOMPARE(main->layout().existingEditor(), editor.data());
        QCOMPARE(editor->item("rev1")->left(), 40.f);
        QVERIFY(editor->item("car")->isHidden());
        QCOMPARE(editor->curpic()->text(), curpic);
        const QString difference = verifyShows(editor, pattern);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // Opened again, it starts empty.
        PictureWindow *again = openPicture(main);
        QVERIFY(again);
        QCOMPARE(again->browser()->pathBoxText(), QString());
    }

    void enterPressesOnlyAFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("loads");
        // In the four rows of lists and path box Enter must do nothing, although a loadable path
        // is waiting in the box.
        QTest::newRow("drive list") << "Drive1" << false << false;
        QTest::newRow("directory list") << "Dir1" << false << false;
        QTest::newRow("file list") << "File1" << false << false;
        QTest::newRow("path box") << "lblpic" << false << false;
        QTest::newRow("Open") << "Command1" << true << true;
        // Cancel closes the window without loading, which is why closing and loading have separate
        // columns.
        QTest::newRow("Cancel") << "Command2" << true << false;
    }

    void enterPressesOnlyAFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        QFETCH(bool, loads);
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.pcx", pcxOf(patternPicture(640, 480)));
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        layout.setLeft("rev1", 40.f);
        QPointer<EditorWindow> editor = layout.editor();
        QPointer<PictureWindow> window = openPicture(program.main());
        QVERIFY(window);
        pickFile(window->browser()->fileList(), "cockpit.pcx");
        // Tab goes round the window's six controls until the wanted one has the focus. The bound
        // of 6 stops the loop if it is never reached, and the comparison below then names the
        // control that has it.
        for (int tabs = 0; tabs < 6 && window->focusWidget()->objectName() != focus; ++tabs)
            pressKey(window, Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), focus);
        MessageBoxAnswerer answerer;
        pressKey(window, Qt::Key_Return);
        QVERIFY(answerer.seen().isEmpty());
        // The window may have been deleted by the key, so the pointer is tested before it is used.
        QCOMPARE(!window || !window->isVisible(), closes);
        if (loads) {
            QVERIFY(layout.existingEditor() && layout.existingEditor() != editor);
            QVERIFY(!layout.existingEditor()->curpic()->text().isEmpty());
        } else {
            // This also covers Cancel: the old editor stays, with rev1 where it was moved to and
            // curpic still empty, as nothing has been loaded yet.
            QCOMPARE(layout.existingEditor(), editor.data());
            QCOMPARE(editor->item("rev1")->left(), 40.f);
            QCOMPARE(editor->curpic()->text(), QString());
        }
    }

    // Escape neither closes the window nor loads the picked file, as the window has no cancel
    // button set.
    void escapePressesNothing()
    {
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.pcx", pcxOf(patternPicture(640, 480)));
        ProgramFixture program;
        QPointer<EditorWindow> editor = program.main()->layout().editor();
        QPointer<PictureWindow> window = openPicture(program.main());
        QVERIFY(window);
        pickFile(window->browser()->fileList(), "cockpit.pcx");
        pressKey(window, Qt::Key_Escape);
        QVERIFY(window && window->isVisible());
        QCOMPARE(program.main()->layout().existingEditor(), editor.data());
    }
};

// Makes a full QApplication, which the widgets in these tests need.
QTEST_MAIN(TestPictureWindow)
#include "tst_picturewindow.moc"
