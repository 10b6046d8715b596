/*
 * Checks the import window that reads positions out of a GP2.EXE, against a file whose interesting
 * bytes the tests set themselves. The file is built in memory, handed to a program fixture and
 * imported through the window; the results are then read from the layout and from the boxes of the
 * coordinate panel. Two groups of values are covered, the LCD data with its digit pairs and Y
 * conversion, and the LED table of plain 16 bit numbers. Further tests shorten the file, replace
 * it by something unreadable, or export again to see which bytes survive the round trip.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "editor/layoutaccess.h"
#include "formats/itemtable.h"
#include "gp2exe/transferwindow.h"
#include "support/gp2exeprogram.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/pathkinds.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The game's stock LCD data bytes of car, lapdata, pos, fuel, run, speed (twice), in the order
// of dataGroupPlaces().
const QList<int> stockDataBytes{25, 20, 3, 5, 33, 19, 4, 5, 25, 19, 3, 5, 35, 17, 0, 5,
                                38, 20, 0, 5, 32, 16, 0, 5, 32, 16, 0, 5};

// The LED table values the test file holds for entry i, negative ones among them.
qint16 fileX(int i) { return qint16(7 * i - 50); }
// Entry 0 is at (-50, 300), entry 9 at (13, 201) and entry 28 at (146, -8). X and Y never agree
// within an entry, so swapped coordinates would be noticed.
qint16 fileY(int i) { return qint16(300 - 11 * i); }

// A GP2.EXE with the stock LCD data, rows 3, 8 and 9 holding "07" / "45", "123" / "2015" and
// "999" / "100", the Y limit 200 and the LED table of fileX / fileY.
QByteArray gameFile(qint64 length = gp2ExeLength)
{
    // The pattern fills everything first and the known values are written over it. With a short
    // length the same writes go to offsets past the end, so the helpers must neither fail there
    // nor make the array longer.
    QByteArray content = patternBytes(length);
    const QList<qint64> places = dataGroupPlaces();
    for (int i = 0; i < places.size(); ++i)
        setByte(content, places[i], quint8(stockDataBytes[i]));
    // The four bytes of a row are the front of X, the front of Y, the end of X and the end of Y.
    // The two parts of a number are put side by side, not added: row 8 holds 12 and 3 for "123",
    // and 20 and 15 for "2015".
    const QList<std::pair<qint64, int>> otherRows{
        {938145, 0}, {938152, 4}, {938159, 7}, {938166, 5},     // row 3
        {938809, 12}, {938816, 20}, {938823, 3}, {938830, 15},  // row 8
        {938749, 99}, {938756, 10}, {938763, 9}, {938770, 0}};  // row 9
    for (const auto &[offset, value] : otherRows)
        setByte(content, offset, quint8(value));
    setByte(content, 959394, 200);
    // Writes the table in the order of gp2LedEntries, so index i means the same entry here and in
    // the checks.
    for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
        setInt16(content, gp2LedEntries[i].xOffset, fileX(i));
        setInt16(content, gp2LedEntries[i].yOffset(), fileY(i));
    }
    return content;
}

// Ties a layout field to the panel row that shows it. The position is compared as a float and the
// texts exactly, with at most seven significant digits: Y 205 gives 27 * 205 / 14, shown as
// "395.3571".
struct FieldPosition {
    const char *field;
    int row;
    float left, top;
    const char *xText, *yText;
};

// What the stock LCD data give.
const FieldPosition stockPositions[] = {
    {"car", 1, 253, float(27.0 * 205 / 14), "253", "395.3571"},
    {"lapdata", 2, 334, float(27.0 * 195 / 14), "334", "376.0714"},
    {"pos", 4, 253, float(27.0 * 195 / 14), "253", "376.0714"},
    {"fuel", 5, 350, 337.5, "350", "337.5"},
    {"run", 6, 380, float(27.0 * 205 / 14), "380", "395.3571"},
    {"speed", 7, 320, float(27.0 * 165 / 14), "320", "318.2143"},
};

} // namespace

class TestImportWindow : public QObject
{
    Q_OBJECT

private:
    // Starts the program on a GP2.EXE with the given content. Building it neither opens the window
    // nor imports anything, so a test can mark the panel or close the editor first.
    struct Setup : Gp2ExeProgram {
        explicit Setup(const QByteArray &content = gameFile()) : Gp2ExeProgram(content) {}
        TransferWindow *open() { return openByMenu(main(), "MNU_import", "importmenu"); }
        LayoutAccess &layout() const { return main()->layout(); }
        // Marks every box of the coordinate panel, so a test sees which ones the import wrote.
        void markPanel()
        {
            // The marks are no numbers and differ from the initial "0", so an untouched box can be
            // told from one that was written with zero.
            for (int row = 1; row <= LeftPanel::rowCount; ++row) {
                main()->panel().xd(row)->setText(QStringLiteral("x%1").arg(row));
                main()->panel().yd(row)->setText(QStringLiteral("y%1").arg(row));
            }
            main()->panel().y10()->setText(QStringLiteral("limit"));
        }
    };

    // The casts bring the table's values to the type the layout returns, so both sides of the
    // comparison are rounded alike.
    static void verifyDefault(LayoutAccess &layout, std::string_view item)
    {
        const ItemSpec &spec = itemSpec(item);
        QCOMPARE(layout.left(item), float(spec.left));
        QCOMPARE(layout.top(item), float(spec.top));
    }

    // Checks each number twice, as a position in the layout and as text in the panel, because the
    // import has to write both.
    static void verifyStockData(Setup &setup)
    {
        for (const FieldPosition &stock : stockPositions) {
            QCOMPARE(setup.layout().left(stock.field), stock.left);
            QCOMPARE(setup.layout().top(stock.field), stock.top);
            QCOMPARE(setup.xd(stock.row), QString::fromLatin1(stock.xText));
            QCOMPARE(setup.yd(stock.row), QString::fromLatin1(stock.yText));
        }
    }

    // Checks just the first count entries in file order, which lets a test with a shortened file
    // name the part that was read.
    static void verifyFileLeds(LayoutAccess &layout, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const char *item = gp2LedEntries[i].item;
            QCOMPARE(layout.left(item), float(fileX(int(i))));
            QCOMPARE(layout.top(item), float(fileY(int(i))));
        }
    }

private Q_SLOTS:
    void importOfBothGroups()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(answerer.seen().isEmpty());
        // Asked by name through the main window, since the window pointer may no longer be valid
        // once the import has closed it.
        QVERIFY(!isOpen(setup.main(), "importmenu"));

        verifyStockData(setup);
        // Rows 3, 8 and 9 show the digits as they stand in the file, without conversion, so the
        // leading zero of "07" is kept.
        QCOMPARE(setup.xd(3), QStringLiteral("07"));
        QCOMPARE(setup.yd(3), QStringLiteral("45"));
        QCOMPARE(setup.xd(8), QStringLiteral("123"));
        QCOMPARE(setup.yd(8), QStringLiteral("2015"));
        QCOMPARE(setup.xd(9), QStringLiteral("999"));
        QCOMPARE(setup.yd(9), QStringLiteral("100"));
        QCOMPARE(setup.main()->panel().y10()->text(), QStringLiteral("200"));
        verifyFileLeds(setup.layout(), gp2LedEntries.size());
        QCOMPARE(setup.content(), setup.original()); // the import writes nothing
    }

    // One group alone: DATA or LEDS cleared before "Import", or both cleared by "Select all" and
    // "Import LED" pressed from the keyboard (it lies below the client area), which reads all
    // but the three detail items.
    void oneGroupAlone_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("dataTicked");
        QTest::addColumn<bool>("ledTicked");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("dataRead");
        QTest::addColumn<int>("ledsRead"); // the first of ledTransferOrder
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("DATA alone") << "Check2" << true << false << "Command4" << true << 0 << false;
        // Clearing Check1 leaves the LED group, and all 29 items are read. The row after it reads
        // only 26 and leaves the window open, because another button does the work.
        QTest::newRow("LEDS alone") << "Check1" << false << true << "Command4" << false << 29 << false;
        QTest::newRow("Import LED with both boxes cleared")
            << "Check5" << false << false << "Command2" << false << 26 << true;
    }
    void oneGroupAlone()
    {
        QFETCH(QString, clear);
        QFETCH(bool, dataTicked);
        QFETCH(bool, ledTicked);
        QFETCH(QString, press);
        QFETCH(bool, dataRead);
        QFETCH(int, ledsRead);
        QFETCH(bool, staysOpen);

        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        click(checkBox(window, clear));
        // Checks the boxes before importing, so a wrong click is not mistaken for a wrong import.
        QCOMPARE(checkBox(window, "Check1")->isChecked(), dataTicked);
        QCOMPARE(checkBox(window, "Check2")->isChecked(), ledTicked);
        MessageBoxAnswerer answerer;
        if (press == u"Command2") {
            // The button lies below the client area: only the keyboard reaches it.
            pressKey(window, Qt::Key_Tab);
            pressKey(window, Qt::Key_Tab);
            // Two tabs lead here from the check box just clicked. Without this check a changed tab
            // order would send the Space to another control.
            QCOMPARE(window->focusWidget()->objectName(), press);
            pressKey(window, Qt::Key_Space);
        } else {
            clickNamed(window, press);
        }

        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(isOpen(setup.main(), "importmenu"), staysOpen);
        for (int i = 0; i < int(ledTransferOrder.size()); ++i) {
            const std::string_view item = ledTransferOrder[i];
            const bool read = i < ledsRead;
            // Only the row with 26 items gets past this condition. There the three items that are
            // left out must be the detail items at the end of the transfer order, and nothing
            // else.
            if (ledsRead > 0 && ledsRead < int(ledTransferOrder.size()))
                QCOMPARE(item.starts_with("detail"), !read);
            if (read) {
                // The transfer order is not the order of the file, so the entry is looked up by
                // name. Passing data() requires the names to be null-terminated.
                const LedEntryAt &entry = gp2LedEntry(item.data());
                // The subtraction gives the index only because gp2LedEntry returns a reference
                // into gp2LedEntries itself; a copy would make it meaningless.
                const int index = int(&entry - gp2LedEntries.data());
                QCOMPARE(setup.layout().left(item), float(fileX(index)));
                QCOMPARE(setup.layout().top(item), float(fileY(index)));
            } else {
                verifyDefault(setup.layout(), item);
            }
        }
        if (dataRead) {
            verifyStockData(setup);
        } else {
            for (std::string_view field : dataFieldOrder)
                verifyDefault(setup.layout(), field);
            // Without the data group, the rows and the limit keep the "0" they start with.
            for (int row = 1; row <= LeftPanel::rowCount; ++row) {
                QCOMPARE(setup.xd(row), QStringLiteral("0"));
                QCOMPARE(setup.yd(row), QStringLiteral("0"));
            }
            QCOMPARE(setup.main()->panel().y10()->text(), QStringLiteral("0"));
        }
        QCOMPARE(setup.content(), setup.original()); // an import writes nothing
    }

    void oddBytes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("tensOffset");
        QTest::addColumn<qint64>("unitsOffset");
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("isY");
        QTest::addColumn<float>("position");
        QTest::addColumn<QString>("text");
        // The converted Y is twice the number made of its first three digits, less a fourteenth of
        // the whole number: 2 * 201 - 2015 / 14 is 258.0714. For a number of three digits this is
        // the same as 27 * Y / 14.
        QTest::newRow("Y 2015 on row 1: first three") << "car" << 1 << qint64(937189) << qint64(937202)
                << 20 << 15 << true << float(2.0 * 201 - 2015.0 / 14) << "258.0714";
        QTest::newRow("Y 2015 on row 4: first three") << "pos" << 4 << qint64(937444) << qint64(937458)
                << 20 << 15 << true << float(2.0 * 201 - 2015.0 / 14) << "258.0714";
        // Row 5 does not cut the number to three digits, so the same bytes give 2 * 2015 - 2015 /
        // 14, about 3886.07.
        QTest::newRow("Y 2015 on row 5: whole") << "fuel" << 5 << qint64(937700) << qint64(937714)
                << 20 << 15 << true << float(2.0 * 2015 - 2015.0 / 14) << "3886.072"; // as a float: 3886.0715
        // The digits "0" and "7" form the number 7, and this row shows the number. Row 3, which is
        // not converted, shows such bytes as "07".
        QTest::newRow("X 0, 7") << "car" << 1 << qint64(937174) << qint64(937176)
                << 0 << 7 << false << 7.f << "7";
    }

    void oddBytes()
    {
        QFETCH(QString, field);
        QFETCH(int, row);
        QFETCH(qint64, tensOffset);
        QFETCH(qint64, unitsOffset);
        QFETCH(int, tens);
        QFETCH(int, units);
        QFETCH(bool, isY);
        QFETCH(float, position);
        QFETCH(QString, text);
        QByteArray content = gameFile();
        // Only these two bytes differ from the stock file, so the other coordinate of the field
        // stays as it was.
        setByte(content, tensOffset, quint8(tens));
        setByte(content, unitsOffset, quint8(units));
        Setup setup{content};
        TransferWindow *window = setup.open();
        QVERIFY(window);
        clickNamed(window, "Command4");
        const std::string name = field.toStdString();
        // One row of data tests a single coordinate; isY chooses which one is compared, both in
        // the layout and in the panel.
        QCOMPARE(isY ? setup.layout().top(name) : setup.layout().left(name), position);
        QCOMPARE(isY ? setup.yd(row) : setup.xd(row), text);
    }

    void enterRightAfterOpeningPressesImportData()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // The focus is on Command1 after opening, so Return goes there and not to Command4. The
        // window stays open and nothing is imported.
        pressKey(window, Qt::Key_Return);
        QVERIFY(isOpen(setup.main(), "importmenu"));
        QCOMPARE(setup.main()->windows().find("importmenu"), window);
        // No editor has been opened up to here, which shows that the key press placed no item.
        QVERIFY(!setup.layout().existingEditor());
        QCOMPARE(setup.xd(1), QStringLiteral("0"));
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Command1"));
    }

    void aFileThatIsNotAvailableChangesNothing_data()
    {
        // Named gp2.exe beside GP2.EXE: a lookup in other letters must not take GP2.EXE instead.
        QTest::addColumn<PathKind>("kind");
        QTest::addColumn<QString>("name");
        for (PathKind kind : {PathKind::Fifo, PathKind::LinkToFifo, PathKind::Socket, PathKind::Device,
                              PathKind::LinkToDevice, PathKind::LinkLoop, PathKind::Directory})
            QTest::newRow(pathKindName(kind)) << kind << QStringLiteral("gp2.exe");
        // This name differs from GP2.EXE in more than its case, so no lookup that ignores case
        // could find a file for it.
        QTest::newRow("missing file") << PathKind::MissingFile << QStringLiteral("nosuch.exe");
    }

    void aFileThatIsNotAvailableChangesNothing()
    {
        // A FIFO is found not available without waiting for a writer: the child is killed, and
        // the test fails, if anything hangs.
        QFETCH(PathKind, kind);
        QFETCH(QString, name);
        Setup setup;
        const MadePath made = setup.pointAt(kind, name);
        QVERIFY(made.made());
        // The marks and the closed editor are prepared before the child runs, so it starts from a
        // state in which any change is visible.
        setup.markPanel();
        setup.layout().closeEditor();
        // The last argument limits the run to ten seconds. A failed check inside the lambda
        // returns from the lambda only, so the outer QVERIFY has to judge the run as a whole.
        QVERIFY(runInChild({}, [&] {
            TransferWindow *window = setup.open();
            QVERIFY(window);
            MessageBoxAnswerer answerer;

            // "Import LED" first: nothing moves, the window stays.
            window->findChild<QPushButton *>("Command2")->setFocus();
            pressKey(window, Qt::Key_Return);
            QVERIFY(isOpen(setup.main(), "importmenu"));

            // This button closes the window even though nothing could be read, and no message
            // appears. The button tried before leaves it open.
            clickNamed(window, "Command4");
            QVERIFY(answerer.seen().isEmpty());
            QVERIFY(!isOpen(setup.main(), "importmenu"));
            QVERIFY(!setup.layout().existingEditor());
            // One box belongs to a row with a layout field and one to a row without, so both kinds
            // are covered.
            QCOMPARE(setup.xd(1), QStringLiteral("x1"));
            QCOMPARE(setup.yd(3), QStringLiteral("y3"));
            QCOMPARE(setup.main()->panel().y10()->text(), QStringLiteral("limit"));
        }, 10000));
        // Checked after the child has ended, so it covers everything that both buttons did to the
        // path.
        QVERIFY2(made.change().isEmpty(), qPrintable(made.change()));
    }

    void aShortFileChangesOnlyWhatItHolds()
    {
        // 937400 bytes: rows 1 and 2 lie inside, row 6 only in part, the rest past the end.
        Setup setup{gameFile(937400)};
        // The marks tell a row that was skipped from one that was read, because a skipped row must
        // keep its own text.
        setup.markPanel();
        TransferWindow *window = setup.open();
        QVERIFY(window);
        clickNamed(window, "Command4");
        for (const FieldPosition &stock : stockPositions) {
            // A data row counts only as a whole. Row 6 has some of its bytes inside the file, but
            // neither its X nor its Y may change.
            const bool read = stock.row <= 2;
            if (read) {
                QCOMPARE(setup.layout().left(stock.field), stock.left);
                QCOMPARE(setup.layout().top(stock.field), stock.top);
                QCOMPARE(setup.xd(stock.row), QString::fromLatin1(stock.xText));
                QCOMPARE(setup.yd(stock.row), QString::fromLatin1(stock.yText));
            } else {
                verifyDefault(setup.layout(), stock.field);
                QCOMPARE(setup.xd(stock.row), QStringLiteral("x%1").arg(stock.row));
                QCOMPARE(setup.yd(stock.row), QStringLiteral("y%1").arg(stock.row));
            }
        }
        // These rows have no stock position in the layout, so only their panel texts can be
        // checked. Their bytes start at 938145, beyond the 937400 bytes of the file.
        for (int row : {3, 8, 9}) {
            QCOMPARE(setup.xd(row), QStringLiteral("x%1").arg(row));
            QCOMPARE(setup.yd(row), QStringLiteral("y%1").arg(row));
        }
        QCOMPARE(setup.main()->panel().y10()->text(), QStringLiteral("limit"));
        for (std::string_view item : ledTransferOrder)
            verifyDefault(setup.layout(), item);
        // The import must not lengthen the file when it looks for values past the end.
        QCOMPARE(QFileInfo(setup.path()).size(), qint64(937400));
    }

    void aFileEndingInsideTheLedTable()
    {
        // 1285320 bytes: the entries before rev1 whole, rev1's X but not its Y.
        Setup setup{gameFile(1285320)};
        // Nine entries of 8 bytes after 1285244 end at 1285316. The X of rev1 takes the next two
        // bytes, and its Y would begin at 1285320, exactly where the file ends.
        TransferWindow *window = setup.open();
        QVERIFY(window);
        clickNamed(window, "Command4");
        verifyStockData(setup);
        QCOMPARE(setup.main()->panel().y10()->text(), QStringLiteral("200"));
        verifyFileLeds(setup.layout(), 9); // hlp1 .. sugestgear
        // Unlike a data row, an LED entry is taken one coordinate at a time, so this X of 13
        // arrives without its Y.
        QCOMPARE(setup.layout().left("rev1"), float(fileX(9)));
        // The file formula would give 201 for this entry, so 280 shows that the old value was
        // kept.
        QCOMPARE(setup.layout().top("rev1"), 280.f);
        verifyDefault(setup.layout(), "rev2");
        verifyDefault(setup.layout(), "domageled");
    }

    void aReadOnlyFileIsImported()
    {
        Setup setup;
        // Fails if the import asks for write access, which it has no need for.
        makeReadOnly(setup.path());
        TransferWindow *window = setup.open();
        QVERIFY(window);
        clickNamed(window, "Command4");
        verifyStockData(setup);
        verifyFileLeds(setup.layout(), gp2LedEntries.size());
    }

    void dataWithTheEditorClosedOpensIt()
    {
        Setup setup;
        // The 10 goes away with the editor. All LED items are expected at their defaults below, so
        // the new editor must not remember it.
        setup.layout().setLeft("rev1", 10);
        setup.layout().closeEditor();
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // Leaves the data group alone, so opening the editor is the work of the data import and
        // not of the LED import.
        click(checkBox(window, "Check2"));
        clickNamed(window, "Command4");
        QVERIFY(setup.layout().existingEditor());
        verifyStockData(setup);
        for (std::string_view item : ledTransferOrder)
            verifyDefault(setup.layout(), item);
    }

    void backToMenuClosesWithoutImporting()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // The steps are counted from the control that has the focus in a newly opened window. The
        // check after the loop makes sure that Return is meant for Command3.
        for (int tab = 0; tab < 2; ++tab)
            pressKey(window, Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Command3"));
        pressKey(window, Qt::Key_Return);
        QVERIFY(!isOpen(setup.main(), "importmenu"));
        QVERIFY(!setup.layout().existingEditor());
        QCOMPARE(setup.xd(1), QStringLiteral("0"));
    }

    void importThenExportMovesOnlyTheConvertedYs()
    {
        Setup setup;
        // The import has to run first: the export writes what the layout and the panel hold, and
        // here that should be the file's own values.
        QVERIFY(runTransfer(setup.main(), "MNU_import", "importmenu"));
        MessageBoxAnswerer answerer;
        QVERIFY(runTransfer(setup.main(), "MNU_Export", "exportmenu"));
        QCOMPARE(answerer.onlyText(), QStringLiteral("Patch succefull"));

        // The X numbers come back; each Y number goes through 27 Y / 14 and back to Y / 2 + 6,
        // cut: car 205 becomes 203, lapdata and pos 195 become 194, fuel 175 174, run 205 203,
        // speed 165 stays.
        const QByteArray content = setup.content();
        QList<int> written;
        // Reads the bytes in the order of stockDataBytes, so the list can be compared with it. For
        // car, 25, 20, 3, 5 becomes 25, 20, 3, 3: X stays 253 and Y goes from 205 to 203.
        for (qint64 offset : dataGroupPlaces())
            written << byteAt(content, offset);
        QCOMPARE(written, (QList<int>{25, 20, 3, 3, 33, 19, 4, 4, 25, 19, 3, 4, 35, 17, 0, 4,
                                      38, 20, 0, 3, 32, 16, 0, 5, 32, 16, 0, 5}));
        QCOMPARE(int16At(content, 1285753), qint16(153));
        // Only the data bytes and the two bytes at 1285753 may differ. The digits of rows 3, 8 and
        // 9 and the limit at 959394 are not excepted, so they too must come back as they were.
        const QString difference = differenceOutside(content, setup.original(),
                                                     dataGroupPlaces() + int16Bytes({1285753}));
        QVERIFY2(difference.isEmpty(), qPrintable(difference)); // the LED table comes back whole
    }
};

// The generated .moc file needs the full class definition, so its include stays at the end.
QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
