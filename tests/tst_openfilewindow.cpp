/*
 * Drives the window that opens a QMT layout file with simulated clicks and keys, then reads the
 * item places back from the running program's layout. The helpers open the window, find its tick
 * boxes and invent a place for each item that differs from its default, so a place tells whether
 * it came from the file or was left alone. Each test makes its own drives first and the program
 * second, so the program is torn down before the directories it works in. Files to be picked from
 * the list are on disk before the window opens.
 */
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/layoutaccess.h"
#include "files/openfilewindow.h"
#include "files/savewindow.h"
#include "formats/itemtable.h"
#include "support/browseractions.h"
#include "support/layoutbytes.h"
#include "support/messageboxanswerer.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"
#include "support/windowactions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <array>
#include <cmath>

using namespace lumadash;
using namespace lumadash::test;

namespace {

const QString openFailure =
        QStringLiteral("Error, You haven't selected a QMT file or the file is not available !");

// Returns null when the window is not found or does not become exposed in time, so a caller that
// needs it should check before using it. Some tests go straight on and rely on it having opened.
OpenFileWindow *openOpenFile(MainWindow *main)
{
    click(main->toolbar().button("Command3"));
    auto *window = qobject_cast<OpenFileWindow *>(main->windows().find(QStringLiteral("openfile")));
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Looks a tick box up by object name. A name with no such child gives null, and the callers use
// the result without a check.
QCheckBox *box(QWidget *window, const char *name)
{
    return window->findChild<QCheckBox *>(QString::fromLatin1(name));
}

// A place no item has by default: each item's default moved by (index + 1, 2 * index + 1).
QPoint filePlace(std::string_view item)
{
    // The item must be in the table, as the index is dereferenced unchecked. Index 0 moves by (1,
    // 1) and index 3 by (4, 7); the shift is never zero, so a place read from the file cannot be
    // mistaken for the default.
    const int index = int(*itemIndex(item));
    return defaultPlace(item) + QPoint(index + 1, 2 * index + 1);
}

// Converting to int drops any fraction toward zero, so 97.5 compares as 97. A test that cares
// whether a place is whole has to look at the float itself.
QPoint placeOf(LayoutAccess &layout, std::string_view item)
{
    return {int(layout.left(item)), int(layout.top(item))};
}

// Whatever is not in the Data group counts as belonging to the "led" box.
bool isData(std::string_view item)
{
    return itemSpec(item).group == ItemGroup::Data;
}

} // namespace

class TestOpenFileWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithItsControls()
    {
        TestDrives drives;
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        QVERIFY(window);
        // What a freshly opened window shows: all three boxes ticked, no path yet, and a file list
        // that can be used at once.
        QCOMPARE(window->windowTitle(), QStringLiteral("Lumadash [Open QMT file]"));
        QCOMPARE(window->size(), QSize(360, 241));
        for (const char *name : {"data", "led", "Check3"})
            QVERIFY(box(window, name)->isChecked());
        QCOMPARE(box(window, "data")->text(), QStringLiteral("LCD Data"));
        QCOMPARE(box(window, "led")->text(), QStringLiteral("LED/Gauges data"));
        QCOMPARE(window->browser()->pathBoxText(), QString());
        QVERIFY(window->browser()->fileList()->isEnabled());
        QCOMPARE(window->browser()->directoryList()->geometry(), QRect(8, 40, 89, 167));
    }

    void onlyTheTickedGroupsMove_data()
    {
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("led");
        QTest::newRow("both") << true << true;
        QTest::newRow("LCD Data only") << true << false;
        QTest::newRow("LED/Gauges data only") << false << true;
    }

    void onlyTheTickedGroupsMove()
    {
        QFETCH(bool, data);
        QFETCH(bool, led);
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.qmt", layoutBytes(filePlace));
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        QVERIFY(window);
        if (!data)
            clickBox(box(window, "data"));
        if (!led)
            clickBox(box(window, "led"));
        pickFile(window->browser()->fileList(), "cockpit.qmt");
        QCOMPARE(window->browser()->pathBoxText(),
                 QDir::toNativeSeparators(drives.working() + "/cockpit.qmt"));
        MessageBoxAnswerer answerer;
        // Closing may delete the window or only hide it. The guarded pointer turns null on
        // deletion, so both outcomes can be accepted below without touching a dead object.
        QPointer<OpenFileWindow> open = window;
        clickNamed(window, "Command1");
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!open || !open->isVisible());

        LayoutAccess &layout = program.main()->layout();
        for (const ItemSpec &spec : itemTable) {
            // Every item is checked, not just the ticked group: one whose box is clear must still
            // be at its default place.
            const bool moves = isData(spec.name) ? data : led;
            QCOMPARE(placeOf(layout, spec.name), moves ? filePlace(spec.name) : defaultPlace(spec.name));
        }
    }

    void neitherGroupTouchesNoFileAndCloses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty path box") << "";
        QTest::newRow("missing file") << "missing.qmt";
    }

    void neitherGroupTouchesNoFileAndCloses()
    {
        QFETCH(QString, path);
        TestDrives drives;
        ProgramFixture program;
        // The editor is closed beforehand so that the check at the end can show that this Open did
        // not bring it back.
        program.main()->layout().closeEditor();
        QPointer<OpenFileWindow> window = openOpenFile(program.main());
        QVERIFY(window);
        if (!path.isEmpty())
            typeInto(window->browser()->pathBox(), drives.working() + "/" + path);
        // The box starts ticked, so one click clears it and both group boxes with it.
        clickBox(box(window, "Check3"));
        QVERIFY(!box(window, "data")->isChecked() && !box(window, "led")->isChecked());
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command1");
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!program.main()->layout().existingEditor());
        // Hidden files are listed too, so a file created under the missing name or as a temporary
        // would show up here.
        QCOMPARE(QDir(drives.working()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aFileThatCannotBeReadShowsTheMessageAndStaysOpen_data()
    {
        QTest::addColumn<QString>("path"); // below the working directory
        QTest::addColumn<bool>("data");
        QTest::newRow("empty path box") << "" << true;
        QTest::newRow("missing file") << "missing.qmt" << true;
        QTest::newRow("missing directory") << "gone/missing.qmt" << true;
        QTest::newRow("a directory") << "folder" << true;
        QTest::newRow("shorter than the LED group") << "short.qmt" << false;
        // The file holds enough for the data group, yet no item may move: a file too short for one
        // ticked group is refused as a whole.
        QTest::newRow("both groups, shorter than the LED group") << "short.qmt" << true;
        QTest::newRow("empty file") << "empty.qmt" << true;
    }

    void aFileThatCannotBeReadShowsTheMessageAndStaysOpen()
    {
        QFETCH(QString, path);
        QFETCH(bool, data);
        TestDrives drives;
        QDir(drives.working()).mkpath("folder");
        // A full layout is 140 bytes, four for each of 35 items, so 139 is one byte short.
        writeFile(drives.working() + "/short.qmt", layoutBytes(filePlace).left(139));
        writeFile(drives.working() + "/empty.qmt", {});
        // Taken after the test's own files are made, so a later difference can only come from the
        // program.
        const QStringList filesBefore = QDir(drives.working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ProgramFixture program;
        QPointer<OpenFileWindow> window = openOpenFile(program.main());
        QVERIFY(window);
        const QString typed = path.isEmpty() ? QString() : QDir::toNativeSeparators(drives.working() + "/" + path);
        if (!typed.isEmpty())
            typeInto(window->browser()->pathBox(), typed);
        if (!data)
            clickBox(box(window, "data"));
        {
            // In place before the click, because the message is expected while the click is
            // handled. It goes at the end of the block, so the second Open below runs without it.
            MessageBoxAnswerer answerer;
            clickNamed(window, "Command1");
            QCOMPARE(answerer.onlyText(), openFailure);
            QCOMPARE(answerer.seen().first().title, QStringLiteral("Lumadash"));
            QCOMPARE(answerer.seen().first().icon, QMessageBox::NoIcon);
        }
        QVERIFY(window && window->isVisible());
        // The refused path and the boxes stay as the user left them, so the path can be corrected
        // and tried again.
        QCOMPARE(window->browser()->pathBoxText(), typed);
        QCOMPARE(box(window, "data")->isChecked(), data);
        QVERIFY(box(window, "led")->isChecked());
        LayoutAccess &layout = program.main()->layout();
        for (const ItemSpec &spec : itemTable)
            QCOMPARE(placeOf(layout, spec.name), defaultPlace(spec.name));
        // Reading never creates anything.
        QCOMPARE(QDir(drives.working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);

        // The window is still usable: another file opens.
        writeFile(drives.working() + "/good.qmt", layoutBytes(filePlace));
        // Emptied first, so the result does not depend on whether typing replaces the refused path
        // or adds to it.
        window->browser()->pathBox()->clear();
        typeInto(window->browser()->pathBox(), drives.working() + "/good.qmt");
        clickNamed(window, "Command1");
        // rev1 belongs to the LED group, which is ticked in every row. An item of the data group
        // would stay put in the row that clears that box.
        QCOMPARE(placeOf(layout, "rev1"), filePlace("rev1"));
    }

    void theDataGroupAloneNeedsOnlyItsPlaces()
    {
        TestDrives drives;
        // At four bytes an item, 24 bytes hold six places. The LED box must be cleared below,
        // since with it ticked a file under 140 bytes is refused.
        writeFile(drives.working() + "/data.qmt", layoutBytes(filePlace).left(24));
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        clickBox(box(window, "led"));
        pickFile(window->browser()->fileList(), "data.qmt");
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command1");
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(placeOf(program.main()->layout(), "speed"), filePlace("speed"));
    }

    void aLongerFileReadsLikeItsFirst140Bytes()
    {
        TestDrives drives;
        const QString path = drives.working() + "/long.qmt";
        // 140 bytes of layout and 60 of filler make 200. The extra bytes must neither stop the
        // reading nor shift a place.
        writeFile(path, layoutBytes(filePlace) + patternBytes(60));
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        pickFile(window->browser()->fileList(), "long.qmt");
        clickNamed(window, "Command1");
        LayoutAccess &layout = program.main()->layout();
        for (const ItemSpec &spec : itemTable)
            QCOMPARE(placeOf(layout, spec.name), filePlace(spec.name));
        // Opening leaves the file as it was, with the surplus still on its end.
        QCOMPARE(readFile(path), layoutBytes(filePlace) + patternBytes(60));
    }

    void aReadOnlyFileOpens()
    {
        TestDrives drives;
        const QString path = drives.working() + "/locked.qmt";
        writeFile(path, layoutBytes(filePlace));
        // With no write permission for anyone, the file opens only if the program asks for reading
        // alone.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        pickFile(window->browser()->fileList(), "locked.qmt");
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command1");
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(placeOf(program.main()->layout(), "detail3"), filePlace("detail3"));
    }

    void aTypedPathIsUsedUnchanged()
    {
        TestDrives drives;
        // Not in the listed directory, and named in other letters than the file on disk.
        QDir(drives.root(TestDrives::second)).mkpath("elsewhere");
        // The root already ends in a slash, unlike the working directory, so none is added before
        // the name.
        writeFile(drives.root(TestDrives::second) + "elsewhere/TYPED.QMT", layoutBytes(filePlace));
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        typeInto(window->browser()->pathBox(), drives.root(TestDrives::second) + "elsewhere/typed.qmt");
        pressKey(window, Qt::Key_Return); // "Open" is the default button
        QCOMPARE(placeOf(program.main()->layout(), "car"), filePlace("car"));
    }

    void withTheEditorClosedItOpensWithTheDefaultLayoutFirst()
    {
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.qmt", layoutBytes(filePlace));
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        // A place that is neither rev1's default nor the file's. If the old layout survived the
        // closing, rev1 would still have its left at 5 at the end.
        layout.setLeft("rev1", 5.f);
        layout.closeEditor();
        OpenFileWindow *window = openOpenFile(program.main());
        // Keeps the file away from rev1, so its final place shows what the layout held before the
        // data group was read in.
        clickBox(box(window, "led"));
        pickFile(window->browser()->fileList(), "cockpit.qmt");
        clickNamed(window, "Command1");
        QVERIFY(layout.existingEditor());
        QCOMPARE(placeOf(layout, "car"), filePlace("car"));
        QCOMPARE(placeOf(layout, "rev1"), defaultPlace("rev1"));
    }

    void selectAllSetsBothBoxes()
    {
        TestDrives drives;
        ProgramFixture program;
        OpenFileWindow *window = openOpenFile(program.main());
        clickBox(box(window, "data"));
        QVERIFY(box(window, "Check3")->isChecked()); // a group box by hand leaves it alone
        clickBox(box(window, "Check3"));
        // The "data" box was clear already; "Check3" sets both boxes to its own new state and does
        // not flip each one.
        QVERIFY(!box(window, "data")->isChecked() && !box(window, "led")->isChecked());
        clickBox(box(window, "Check3"));
        QVERIFY(box(window, "data")->isChecked() && box(window, "led")->isChecked());
    }

    void cancelClosesAndEscapeDoesNothing()
    {
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.qmt", layoutBytes(filePlace));
        ProgramFixture program;
        QPointer<OpenFileWindow> window = openOpenFile(program.main());
        // With a file chosen, an Open set off by mistake would move car, which the last check
        // would catch.
        pickFile(window->browser()->fileList(), "cockpit.qmt");
        pressKey(window, Qt::Key_Escape);
        QVERIFY(window && window->isVisible());
        clickNamed(window, "Command2");
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(placeOf(program.main()->layout(), "car"), defaultPlace("car"));
    }

    void enterInTheDirectoryListOpensTheDirectoryNotTheFile()
    {
        TestDrives drives;
        QDir(drives.working()).mkpath("sub");
        ProgramFixture program;
        QPointer<OpenFileWindow> window = openOpenFile(program.main());
        MessageBoxAnswerer answerer;
        // Return would press the default button if the directory list did not take it. The path
        // box is empty, so that would bring up the failure message, and the answerer would have
        // seen it.
        window->browser()->directoryList()->setFocus();
        pressKey(window, Qt::Key_Down);
        pressKey(window, Qt::Key_Return);
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->browser()->directory(), QDir::toNativeSeparators(drives.working() + "/sub"));
    }

    void aSavedLayoutOpensBackRounded()
    {
        TestDrives drives;
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        for (const ItemSpec &spec : itemTable) {
            // Quarter and half steps, with tops mostly below zero, exercise rounding on both sides
            // of zero. A left of 100 with rank 4 gives 100 + 1 - 3.5 = 97.5; a top of 10 with rank
            // 3 gives -8.5.
            layout.setLeft(spec.name, float(spec.left) + 0.25f * float(spec.rank) - 3.5f);
            layout.setTop(spec.name, -float(spec.top) + 0.5f * float(spec.rank));
        }
        std::array<QPoint, 35> rounded;
        for (std::size_t i = 0; i < itemTable.size(); ++i) {
            const char *name = itemTable[i].name;
            // In the default rounding mode halves go to the even neighbour: 97.5 becomes 98 and
            // -8.5 becomes -8. Plain conversion to int would give 97 for the first.
            rounded[i] = {int(std::nearbyint(layout.left(name))), int(std::nearbyint(layout.top(name)))};
        }
        click(program.main()->toolbar().button("Command14"));
        QWidget *save = program.main()->windows().find("save");
        QVERIFY(save);
        typeInto(save->findChild<QLineEdit *>("filename"), "trip");
        clickNamed(save, "Command1");

        // The layout is changed after saving, so the comparison below depends on the file and not
        // on places still in memory.
        program.main()->newLayout();
        layout.setLeft("rev1", 0.f);
        OpenFileWindow *window = openOpenFile(program.main());
        pickFile(window->browser()->fileList(), "trip.QMT");
        clickNamed(window, "Command1");
        for (std::size_t i = 0; i < itemTable.size(); ++i)
            QCOMPARE(placeOf(layout, itemTable[i].name), rounded[i]);
        // Compared as a float, because placeOf would hide a leftover fraction. The array follows
        // the item table, so index 0 has to be car.
        QCOMPARE(layout.left("car"), float(rounded[0].x()));
    }
};

// Supplies a main that creates the QApplication the widgets need and runs the private slots as
// tests. The moc output is included after it because a class with Q_OBJECT is defined in this
// source file.
QTEST_MAIN(TestOpenFileWindow)
#include "tst_openfilewindow.moc"
