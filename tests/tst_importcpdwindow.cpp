/*
 * Exercises the CPD import dialog through its real user interface. The tests build temporary
 * drives, start the program on them, open the dialog by its menu entry, pick or type a path and
 * press a button, then read the item positions back from the layout. The expected positions come
 * from the same fileX and fileY formulas that cpdFile fills its table with, so one helper can
 * check a whole import. Drives are set up before the program in each test, and the files to be
 * picked from the list are written before the dialog opens. Failure cases compare the layout, the
 * directory and the dialog with their state before the attempt.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/layoutaccess.h"
#include "files/importcpdwindow.h"
#include "formats/itemtable.h"
#include "gp2exe/transferwindow.h"
#include "support/browseractions.h"
#include "support/cpdbytes.h"
#include "support/gp2exefixture.h"
#include "support/gp2exeprogram.h"
#include "support/messageboxanswerer.h"
#include "support/testdrives.h"
#include "support/transferwindows.h"
#include "support/useractions.h"
#include "support/windowactions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Compared as the whole text of the message box, so the wording here has to match the program's
// letter for letter.
const QString notAvailable = QStringLiteral("The CPD file is not available");

// The 58 values' bytes of a CPD file.
QList<qint64> valueBytes()
{
    // The LED table has the same shape in GP2.EXE and in a CPD file, only at another offset. The
    // places are therefore taken from the GP2.EXE entries and moved down by cpdShift, X and Y of
    // each entry in turn.
    QList<qint64> places;
    for (const LedEntryAt &entry : gp2LedEntries)
        places += int16Bytes({entry.xOffset - cpdShift, entry.yOffset() - cpdShift});
    return places;
}

// Returns null when the menu entry opens no window of that name, when the window has another type,
// or when it is not exposed in time. Callers therefore check the result with QVERIFY before they
// use it.
ImportCpdWindow *openImportCpd(MainWindow *main)
{
    chooseMenu(main, QStringLiteral("MNU_CPD"));
    auto *window = qobject_cast<ImportCpdWindow *>(main->windows().find(QStringLiteral("importcpd")));
    // Clicks and key presses follow at once in the tests, and they need a window that is really on
    // the screen.
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

using Positions = std::map<std::string, QPointF>;

// Takes a snapshot of left and top for each LED item. Two snapshots compare with a single
// QCOMPARE, which shows both that the right items moved and that no other LED item did.
Positions ledPositions(LayoutAccess &layout)
{
    Positions positions;
    for (std::string_view item : ledTransferOrder)
        positions[std::string(item)] = {layout.left(item), layout.top(item)};
    return positions;
}

// Joins left and top into one value, so that one comparison covers both coordinates.
QPointF placeOf(LayoutAccess &layout, std::string_view item)
{
    return {layout.left(item), layout.top(item)};
}

// The position the item table gives an item, which is where it stands in an editor that nothing
// has moved yet.
QPointF defaultOf(std::string_view item)
{
    const ItemSpec &spec = itemSpec(item);
    return QPointF(spec.left, spec.top);
}

// Expects entry i of the table at fileX(i), fileY(i). The index follows the order of
// gp2LedEntries, which is the order in the file. A failing QCOMPARE returns from this helper only,
// so the calling test is marked as failed but runs on.
void verifyFileLeds(LayoutAccess &layout)
{
    for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
        const char *item = gp2LedEntries[i].item;
        QCOMPARE(placeOf(layout, item), QPointF(fileX(i), fileY(i)));
    }
}

} // namespace

// Qt Test runs the private slots by name, and a slot ending in _data supplies the rows for the
// slot without that ending. Each test builds its own drives and program, so no test depends on
// another having run.
class TestImportCpdWindow : public QObject
{
    Q_OBJECT

private:
    // Picks the file in the file list and presses "Import", as a user does.
    static void importPicked(ImportCpdWindow *window, const QString &name)
    {
        // The pick has to come first, because Command1 imports whatever path the dialog holds when
        // it is pressed.
        pickFile(window->browser()->fileList(), name);
        clickNamed(window, QStringLiteral("Command1"));
    }

private Q_SLOTS:
    void opensWithItsControls()
    {
        // Declared before the program, so the drives exist when it starts and are destroyed after
        // it has gone.
        TestDrives drives;
        ProgramFixture program;
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Import LED from CPD file..."));
        QCOMPARE(window->size(), QSize(285, 246));
        auto *frame = window->findChild<QGroupBox *>(QStringLiteral("Frame1"));
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("Import file :"));
        QCOMPARE(frame->geometry(), QRect(0, 0, 209, 241));
        auto *import = window->findChild<QPushButton *>(QStringLiteral("Command1"));
        auto *cancel = window->findChild<QPushButton *>(QStringLiteral("Command2"));
        QVERIFY(import && cancel);
        QCOMPARE(import->text(), QStringLiteral("Import"));
        QCOMPARE(import->geometry(), QRect(216, 8, 65, 25));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(cancel->geometry(), QRect(216, 40, 65, 25));
        QCOMPARE(window->defaultButton(), import);
        QVERIFY(!window->cancelButton());

        const FileBrowser *browser = window->browser();
        QCOMPARE(browser->driveList()->geometry(), QRect(8, 16, 97, 21));
        QCOMPARE(browser->directoryList()->geometry(), QRect(8, 40, 97, 167));
        QCOMPARE(browser->fileList()->geometry(), QRect(112, 16, 89, 186));
        QCOMPARE(browser->pathBox()->geometry(), QRect(8, 216, 193, 19));
        QCOMPARE(browser->pathBox()->objectName(), QStringLiteral("lbldir"));
        // The dialog already stands in the working directory, but its path box stays empty until a
        // file is picked or a path is typed.
        QCOMPARE(browser->pathBoxText(), QString());
        QVERIFY(browser->fileList()->isEnabled());
        QCOMPARE(browser->directory(), QDir::toNativeSeparators(drives.working()));
    }

    void pickingAFileImportsItsTable()
    {
        TestDrives drives;
        writeFile(drives.working() + "/COCKPIT.CPD", cpdFile());
        ProgramFixture program;
        // A QPointer turns null if the window is deleted on closing, so the checks after the
        // import can still look at it. A plain pointer might dangle there.
        QPointer<ImportCpdWindow> window = openImportCpd(program.main());
        QVERIFY(window);
        pickFile(window->browser()->fileList(), "COCKPIT.CPD");
        // Picking alone fills in the full path with native separators; nothing is imported until
        // the button is pressed.
        QCOMPARE(window->browser()->pathBoxText(),
                 QDir::toNativeSeparators(drives.working() + "/COCKPIT.CPD"));
        MessageBoxAnswerer answerer;
        clickNamed(window, QStringLiteral("Command1"));
        QVERIFY(answerer.seen().isEmpty());
        // Accepts both ways of closing, a deleted window and a hidden one.
        QVERIFY(!window || !window->isVisible());
        verifyFileLeds(program.main()->layout());
    }

    void sameAsTheLedImportFromGp2Exe()
    {
        TestDrives drives;
        Gp2ExeProgram setup; // the pattern GP2.EXE: every value its own
        LayoutAccess &layout = setup.main()->layout();

        TransferWindow *import = openByMenu(setup.main(), "MNU_import", "importmenu");
        QVERIFY(import);
        // The click clears the box, so the first import leaves the data group out and reads just
        // the items that a CPD file holds as well.
        clickBox(checkBox(import, "Check1")); // the LED/gauge group alone
        clickNamed(import, "Command4");
        // Each item must have left its default place. Otherwise the comparison at the end could
        // succeed even if the CPD import had moved nothing.
        const Positions fromGp2Exe = ledPositions(layout);
        for (std::string_view item : ledTransferOrder)
            QVERIFY(placeOf(layout, item) != defaultOf(item));

        QByteArray cpd = cpdFile();
        // The table is 29 entries of 8 bytes, 232 bytes in all, and moves from 1285244 in GP2.EXE
        // to 244 here. Replacing 232 bytes by 232 keeps the length of the CPD file and the offsets
        // behind the table.
        cpd.replace(244, 232, setup.original().mid(1285244, 232));
        writeFile(drives.working() + "/game.cpd", cpd);
        // Closing the editor drops the positions of the first import, so the second one has to
        // bring them back by itself.
        layout.closeEditor();
        ImportCpdWindow *window = openImportCpd(setup.main());
        QVERIFY(window);
        importPicked(window, "game.cpd");
        // Asked before any position is read, so the answer depends on the import alone.
        QVERIFY(layout.existingEditor());
        QCOMPARE(ledPositions(layout), fromGp2Exe);
    }

    void bytesBesideTheValuesChangeNothing_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to"); // one past the last byte changed
        QTest::addColumn<qint64>("extra");
        QTest::newRow("before the table") << qint64(0) << qint64(244) << qint64(0);
        // The range covers the whole table, 244 up to 476. Each value takes two bytes and is
        // followed by two more that the import ignores; the loop in the test skips the value bytes
        // and changes the others.
        QTest::newRow("the two bytes after each value") << qint64(244) << qint64(476) << qint64(0);
        QTest::newRow("after the table") << qint64(476) << cpdLength << qint64(0);
        // A negative extra cuts bytes off the end. Here 476 bytes remain, the shortest file that
        // still holds the complete table.
        QTest::newRow("just the table") << qint64(0) << qint64(0) << qint64(476 - cpdLength);
        QTest::newRow("a longer file") << qint64(0) << qint64(0) << qint64(5000);
    }

    void bytesBesideTheValuesChangeNothing()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(qint64, extra);
        TestDrives drives;
        const QList<qint64> values = valueBytes();
        QByteArray changed = cpdFile();
        // Inverting all bits makes sure that a byte really changes, whatever it held. With from
        // and to both 0 the loop does nothing and only the length differs.
        for (qint64 offset = from; offset < to; ++offset) {
            if (!values.contains(offset))
                setByte(changed, offset, quint8(~byteAt(changed, offset)));
        }
        if (extra > 0)
            changed += patternBytes(extra);
        else
            changed.chop(-extra);
        writeFile(drives.working() + "/changed.cpd", changed);
        ProgramFixture program;
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        importPicked(window, "changed.cpd");
        verifyFileLeds(program.main()->layout());
    }

    void valuesAreTakenAsTheyAre_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("x");
        QTest::addColumn<QByteArray>("y");
        QTest::addColumn<QPointF>("place");
        // Values are signed 16 bit with the low byte first: 18 01 is 0x0118, which is 280, and FF
        // FF is -1.
        QTest::newRow("18 01 is 280, FF FF is -1") << "rev1" << QByteArray("\xff\xff", 2)
                                                   << QByteArray("\x18\x01", 2) << QPointF(-1, 280);
        QTest::newRow("the table's last entry") << "domageled" << QByteArray("\x18\x01", 2)
                                                << QByteArray("\xff\xff", 2) << QPointF(280, -1);
        // 00 80 is 0x8000, or -32768, and FF 7F is 0x7FFF, or 32767. The explicit length 2 is
        // needed because a QByteArray made from a literal alone would stop at the zero byte.
        QTest::newRow("the extremes") << "detail3" << QByteArray("\x00\x80", 2)
                                      << QByteArray("\xff\x7f", 2) << QPointF(-32768, 32767);
        QTest::newRow("zero") << "war4" << QByteArray("\x00\x00", 2) << QByteArray("\x00\x00", 2)
                              << QPointF(0, 0);
    }

    void valuesAreTakenAsTheyAre()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, x);
        QFETCH(QByteArray, y);
        QFETCH(QPointF, place);
        TestDrives drives;
        const QByteArray name = item.toLatin1();
        QByteArray content = cpdFile();
        // Two bytes replace two bytes, so the offset of Y stays valid after X has been written.
        content.replace(cpdX(name.constData()), 2, x);
        content.replace(cpdY(name.constData()), 2, y);
        writeFile(drives.working() + "/values.cpd", content);
        ProgramFixture program;
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        importPicked(window, "values.cpd");
        QCOMPARE(placeOf(program.main()->layout(), name.toStdString()), place);
    }

    void onlyTheLedItemsMoveAndHiddenOnesStayHidden()
    {
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.cpd", cpdFile());
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        // The data fields are moved off their defaults first. An import that reset them would
        // otherwise look the same as one that left them alone.
        for (std::string_view field : dataFieldOrder)
            layout.setLeft(field, layout.left(field) + 1.5f);
        // One hidden item is in the LED table and the other is a data field, so both a moved and
        // an unmoved item must keep their hidden state.
        layout.setShown("rev2", false);
        layout.setShown("car", false);
        LeftPanel &panel = main->panel();
        // Each box gets a text of its own that no number could produce, so a write to any of them
        // shows up below.
        for (int row = 1; row <= LeftPanel::rowCount; ++row) {
            panel.xd(row)->setText(QStringLiteral("x%1").arg(row));
            panel.yd(row)->setText(QStringLiteral("y%1").arg(row));
        }
        panel.y10()->setText(QStringLiteral("limit"));
        panel.selitem()->setText(QStringLiteral("chosen"));

        ImportCpdWindow *window = openImportCpd(main);
        QVERIFY(window);
        importPicked(window, "cockpit.cpd");

        verifyFileLeds(layout);
        for (std::string_view field : dataFieldOrder)
            QCOMPARE(placeOf(layout, field), defaultOf(field) + QPointF(1.5, 0));
        // Runs over the whole item table, so it also notices an import that hides an item or shows
        // one it should not touch.
        for (const ItemSpec &spec : itemTable) {
            const bool hidden = std::string_view(spec.name) == "rev2" || std::string_view(spec.name) == "car";
            QCOMPARE(layout.isShown(spec.name), !hidden);
        }
        for (int row = 1; row <= LeftPanel::rowCount; ++row) {
            QCOMPARE(panel.xd(row)->text(), QStringLiteral("x%1").arg(row));
            QCOMPARE(panel.yd(row)->text(), QStringLiteral("y%1").arg(row));
        }
        QCOMPARE(panel.y10()->text(), QStringLiteral("limit"));
        QCOMPARE(panel.selitem()->text(), QStringLiteral("chosen"));
    }

    void withTheEditorClosedItOpens()
    {
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.cpd", cpdFile());
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        // This move is lost with the editor. The data fields are expected at their defaults at the
        // end, so the newly opened editor must not bring the 3 back.
        layout.setLeft("car", 3.f);
        layout.closeEditor();
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        importPicked(window, "cockpit.cpd");
        QVERIFY(layout.existingEditor());
        verifyFileLeds(layout);
        for (std::string_view field : dataFieldOrder)
            QCOMPARE(placeOf(layout, field), defaultOf(field));
    }

    void theFileIsOnlyRead_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }

    void theFileIsOnlyRead()
    {
        QFETCH(bool, readOnly);
        TestDrives drives;
        const QString path = drives.working() + "/cockpit.cpd";
        writeFile(path, cpdFile());
        // An import that opened the file for writing as well would fail on this row.
        if (readOnly)
            makeReadOnly(path);
        ProgramFixture program;
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        importPicked(window, "cockpit.cpd");
        QVERIFY(answerer.seen().isEmpty());
        verifyFileLeds(program.main()->layout());
        QCOMPARE(readFile(path), cpdFile());
        // Hidden files are listed too, so a temporary or backup file left beside the CPD file
        // would be noticed.
        QCOMPARE(QDir(drives.working()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"cockpit.cpd"});
    }

    void aFileThatCannotBeReadMovesNothing_data()
    {
        QTest::addColumn<QString>("path"); // below the working directory; empty: nothing typed
        QTest::newRow("empty path box") << "";
        QTest::newRow("missing file") << "missing.cpd";
        QTest::newRow("missing directory") << "gone/missing.cpd";
        QTest::newRow("a directory") << "folder";
        QTest::newRow("empty file") << "empty.cpd";
        // 300 bytes hold the first seven entries whole, since 244 + 7 * 8 is 300. Even so nothing
        // is taken from them: a CPD table is imported completely or not at all.
        QTest::newRow("ends inside the table") << "part.cpd";
        // 475 bytes hold all 58 values, because the last one ends at 474. Only the final byte of
        // the table is absent, and the file is still refused.
        QTest::newRow("ends before the last entry's last two bytes") << "short.cpd";
    }

    void aFileThatCannotBeReadMovesNothing()
    {
        QFETCH(QString, path);
        TestDrives drives;
        QDir(drives.working()).mkpath("folder");
        writeFile(drives.working() + "/empty.cpd", {});
        writeFile(drives.working() + "/part.cpd", cpdFile(300));
        writeFile(drives.working() + "/short.cpd", cpdFile(475));
        // Taken after the test's own files are in place, so any later difference comes from the
        // import.
        const QStringList before = QDir(drives.working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        // A fractional position cannot come from the 16 bit whole numbers of a file, so rev1 shows
        // clearly whether it was left alone.
        layout.setLeft("rev1", 7.25f);
        const Positions positions = ledPositions(layout);
        QPointer<ImportCpdWindow> window = openImportCpd(program.main());
        QVERIFY(window);
        const QString typed = path.isEmpty() ? QString()
                                             : QDir::toNativeSeparators(drives.working() + "/" + path);
        if (!typed.isEmpty())
            typeInto(window->browser()->pathBox(), typed);
        {
            // Has to exist before the click that brings up the message box. The inner block ends
            // its life before the second import.
            MessageBoxAnswerer answerer;
            clickNamed(window, QStringLiteral("Command1"));
            QCOMPARE(answerer.onlyText(), notAvailable);
            QCOMPARE(answerer.seen().first().title, QStringLiteral("Lumadash"));
        }
        // Unlike a successful import, a refused one keeps the dialog open with the typed path,
        // ready to be corrected.
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->browser()->pathBoxText(), typed);
        QCOMPARE(ledPositions(layout), positions);
        QCOMPARE(QDir(drives.working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(readFile(drives.working() + "/short.cpd"), cpdFile(475));

        // The window is still usable: another file imports.
        writeFile(drives.working() + "/good.cpd", cpdFile());
        // The refused path is still in the box and has to go before the next one is typed.
        window->browser()->pathBox()->clear();
        typeInto(window->browser()->pathBox(), drives.working() + "/good.cpd");
        clickNamed(window, QStringLiteral("Command1"));
        QVERIFY(!window || !window->isVisible());
        verifyFileLeds(layout);
    }

    void aFailedImportCreatesNoEditor()
    {
        TestDrives drives;
        ProgramFixture program;
        // With no editor at the start, one that exists afterwards could only have been opened by
        // the failed import.
        program.main()->layout().closeEditor();
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        typeInto(window->browser()->pathBox(), drives.working() + "/missing.cpd");
        MessageBoxAnswerer answerer;
        clickNamed(window, QStringLiteral("Command1"));
        QCOMPARE(answerer.onlyText(), notAvailable);
        QVERIFY(!program.main()->layout().existingEditor());
    }

    void aTypedPathFindsTheFileInOtherLetters()
    {
        TestDrives drives;
        writeFile(drives.working() + "/COCKPIT.CPD", cpdFile());
        ProgramFixture program;
        ImportCpdWindow *window = openImportCpd(program.main());
        QVERIFY(window);
        // The names differ only in case. On a file system that tells cases apart, the import has
        // to search for the file without regard to case to find it.
        typeInto(window->browser()->pathBox(), drives.working() + "/cockpit.cpd");
        MessageBoxAnswerer answerer;
        clickNamed(window, QStringLiteral("Command1"));
        QVERIFY(answerer.seen().isEmpty());
        verifyFileLeds(program.main()->layout());
    }

    void enterImportsUnlessCancelHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("imports");
        QTest::newRow("Import") << "Command1" << true;
        QTest::newRow("path box") << "lbldir" << true;
        QTest::newRow("file list") << "File1" << true;
        QTest::newRow("drive list") << "Drive1" << true;
        // On Cancel, Return presses the focused button instead of the default one, so the window
        // closes with the picked file unread.
        QTest::newRow("Cancel") << "Command2" << false;
    }

    void enterImportsUnlessCancelHasTheFocus()
    {
        QFETCH(QString, focus);
        QFETCH(bool, imports);
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.cpd", cpdFile());
        ProgramFixture program;
        QPointer<ImportCpdWindow> window = openImportCpd(program.main());
        QVERIFY(window);
        pickFile(window->browser()->fileList(), "cockpit.cpd");
        // Walks the real tab order until the wanted control has the focus, six steps at most. The
        // comparison after the loop catches a control that was not reached.
        for (int tabs = 0; tabs < 6 && window->focusWidget()->objectName() != focus; ++tabs)
            pressKey(window, Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), focus);
        pressKey(window, Qt::Key_Return);
        QVERIFY(!window || !window->isVisible());
        LayoutAccess &layout = program.main()->layout();
        // The window closes in both cases, so only the positions tell an import from a cancel.
        if (imports) {
            verifyFileLeds(layout);
        } else {
            for (std::string_view item : ledTransferOrder)
                QCOMPARE(placeOf(layout, item), defaultOf(item));
        }
    }

    void cancelAndTheCloseBoxReadNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndTheCloseBoxReadNothing()
    {
        QFETCH(bool, closeBox);
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.cpd", cpdFile());
        ProgramFixture program;
        // An import opens an editor when there is none, so the absence of one at the end shows
        // that no import took place.
        program.main()->layout().closeEditor();
        QPointer<ImportCpdWindow> window = openImportCpd(program.main());
        QVERIFY(window);
        pickFile(window->browser()->fileList(), "cockpit.cpd");
        if (closeBox)
            closeFromTitleBar(window);
        else
            clickNamed(window, QStringLiteral("Command2"));
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!program.main()->layout().existingEditor());

        // Opened again, it starts empty.
        ImportCpdWindow *again = openImportCpd(program.main());
        QVERIFY(again);
        // The path picked before the cancel must not come back in the next dialog.
        QCOMPARE(again->browser()->pathBoxText(), QString());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code from there. Without it the program does not link.
QTEST_MAIN(TestImportCpdWindow)
#include "tst_importcpdwindow.moc"
