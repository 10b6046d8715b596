/*
 * Drives the restore window with clicks and key presses and then compares the executable with its
 * earlier content. The stock values are typed out here apart from the program's own tables, and
 * the first test holds the two against each other. A restore is judged from two sides: the bytes
 * of the chosen group must hold stock values, and no byte outside its places may differ. Where a
 * file-size limit or a foreign lock is involved, the restore runs in a child process and the
 * parent examines the file afterwards.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "editor/layoutaccess.h"
#include "formats/positionmap.h"
#include "formats/stockvalues.h"
#include "gp2exe/transferwindow.h"
#include "support/filelockholder.h"
#include "support/gp2exeprogram.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/pathkinds.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The stock bytes in the order of dataGroupPlaces(): both places of speed get 32, 16, 0, 5.
const QList<int> stockBytes{25, 20, 3, 5, 33, 19, 4, 5, 25, 19, 3, 5, 35, 17, 0, 5,
                                38, 20, 0, 5, 32, 16, 0, 5, 32, 16, 0, 5};

// The game's stock LED/gauge positions in writing order, with the places of the item's LED table
// entry in GP2.EXE.
struct StockLed {
    const char *item;
    qint16 x, y;
    qint64 xAt, yAt;
};

// Row order matters, since the first test compares it index by index with stockLedValues. The
// offsets do not rise with it: gear, fifth here, lies at 1285300, before rev1 at 1285316.
const StockLed stockLeds[] = {
    {"rev1",       237, 276, 1285316, 1285320},
    {"rev2",       254, 271, 1285324, 1285328},
    {"rev3",       271, 266, 1285332, 1285336},
    {"rev4",       288, 261, 1285340, 1285344},
    {"gear",       307, 243, 1285300, 1285304},
    {"sugestgear", 462, 337, 1285308, 1285312},
    {"domageled",  512, 412, 1285468, 1285472},
    {"pitled",     510, 463, 1285436, 1285440},
    {"war4",       334, 261, 1285348, 1285352},
    {"war3",       351, 266, 1285356, 1285360},
    {"war2",       368, 271, 1285364, 1285368},
    {"war1",       385, 277, 1285372, 1285376},
    {"incar",      437, 314, 1285420, 1285424},
    {"hlp1",       486, 380, 1285244, 1285248},
    {"hlp2",       486, 394, 1285252, 1285256},
    {"hlp3",       486, 408, 1285260, 1285264},
    {"hlp4",       486, 422, 1285268, 1285272},
    {"hlp5",       486, 436, 1285276, 1285280},
    {"hlp6",       486, 450, 1285284, 1285288},
    {"hlp7",       486, 464, 1285292, 1285296},
    {"spread1",    140, 418, 1285412, 1285416},
    {"spread2",    145, 401, 1285404, 1285408},
    {"spread3",    150, 384, 1285396, 1285400},
    {"spread4",    155, 367, 1285388, 1285392},
    {"spread5",    160, 350, 1285380, 1285384},
    {"type1",      136, 442, 1285428, 1285432},
    {"detail1",    128, 375, 1285444, 1285448},
    {"detail2",    128, 380, 1285452, 1285456},
    {"detail3",    128, 385, 1285460, 1285464},
};

// The stock GP2 numbers of car, lapdata, pos, fuel, run and speed.
const QList<std::pair<int, int>> stockNumbers{{253, 205}, {334, 195}, {253, 195},
                                              {350, 175}, {380, 205}, {320, 165}};

// Both lists run in the same order, so a byte is paired with its place by index alone; car 253,
// 205 is 25, 20, 3, 5. A failed QCOMPARE marks the test as failed but returns from this helper
// only, and the caller goes on.
void verifyStockData(const QByteArray &content)
{
    const QList<qint64> places = dataGroupPlaces();
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(byteAt(content, places[i]), stockBytes[i]);
}

void verifyStockLeds(const QByteArray &content)
{
    for (const StockLed &stock : stockLeds) {
        QCOMPARE(int16At(content, stock.xAt), stock.x);
        QCOMPARE(int16At(content, stock.yAt), stock.y);
    }
    // These two bytes are the 16-bit fixed value 153, low byte first. It is written together with
    // the LED group although it has no row in the table above.
    QCOMPARE(byteAt(content, 1285753), 153);
    QCOMPARE(byteAt(content, 1285754), 0);
}

void verifyStock(const QByteArray &content)
{
    verifyStockData(content);
    verifyStockLeds(content);
}

// The counterpart of the checks above: they show that the right bytes arrived, this one that
// nothing else moved. The text from differenceOutside is empty when all is equal and otherwise
// becomes the failure message.
void verifyOnlyChanged(const QByteArray &content, const QByteArray &original,
                       const QList<qint64> &places)
{
    const QString difference = differenceOutside(content, original, places);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

} // namespace

class TestRestoreWindow : public QObject
{
    Q_OBJECT

private:
    // open() leaves the window up so that a test can change check boxes or press keys first; run()
    // goes through the whole transfer in one call.
    struct Setup : Gp2ExeProgram {
        TransferWindow *open() { return openByMenu(main(), "MNU_Restaure", "restore"); }
        bool run() { return runTransfer(main(), "MNU_Restaure", "restore"); }
    };

private Q_SLOTS:
    void theProgramHoldsTheStockValues()
    {
        // Equal sizes come first, because the loop indexes both tables with one counter and
        // QCOMPARE leaves the function on a difference.
        QCOMPARE(std::size(stockLeds), stockLedValues.size());
        for (std::size_t i = 0; i < stockLedValues.size(); ++i) {
            const StockLed &stock = stockLeds[i];
            QCOMPARE(stockLedValues[i].item, std::string_view(stock.item));
            QCOMPARE(stockLedValues[i].x, stock.x);
            QCOMPARE(stockLedValues[i].y, stock.y);
            QCOMPARE(ledXOffset(stock.item), stock.xAt);
            QCOMPARE(ledYOffset(stock.item), stock.yAt);
        }
        const DataGroupBytes bytes = stockDataBytes();
        QCOMPARE(qsizetype(stockDataValues.size()), stockNumbers.size());
        for (std::size_t i = 0; i < stockDataValues.size(); ++i) {
            const auto [x, y] = stockNumbers[qsizetype(i)];
            QCOMPARE(stockDataValues[i].x, x);
            QCOMPARE(stockDataValues[i].y, y);
            // The order within a place is X tens, Y tens, X units, Y units, and field i starts at
            // 4 * i: pos, i = 2, covers bytes 8 to 11, which are 25, 19, 3, 5. Six fields use the
            // first 24 bytes; the last four repeat speed for its second place.
            const QList<int> written{bytes[i].x.tens, bytes[i].y.tens, bytes[i].x.units, bytes[i].y.units};
            QCOMPARE(written, stockBytes.mid(qsizetype(4 * i), 4));
        }
    }

    void restoreBothGroups()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // Created before the click, so that it is in place for a message box raised while the
        // click is handled.
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!isOpen(setup.main(), "restore"));
        const QByteArray content = setup.content();
        verifyStock(content);
        verifyOnlyChanged(content, setup.original(), dataGroupPlaces() + ledGroupPlaces());
    }

    // The first column names the box to clear, not the group to write: Check1 stands for DATA and
    // Check2 for LED and gauges, so clearing Check2 leaves DATA alone.
    void oneGroup_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("data");
        QTest::newRow("DATA alone") << "Check2" << true;
        QTest::newRow("LED, Gauges ... alone") << "Check1" << false;
    }

    void oneGroup()
    {
        QFETCH(QString, clear);
        QFETCH(bool, data);
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        click(checkBox(window, clear));
        clickNamed(window, "Command4");
        QVERIFY(!isOpen(setup.main(), "restore"));
        const QByteArray content = setup.content();
        if (data)
            verifyStockData(content);
        else
            verifyStockLeds(content);
        verifyOnlyChanged(content, setup.original(), data ? dataGroupPlaces() : ledGroupPlaces());
    }

    // With nothing chosen the window still closes as usual, and the file stays identical.
    void bothGroupsClearedWriteNothing()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        click(checkBox(window, "Check1"));
        click(checkBox(window, "Check2"));
        clickNamed(window, "Command4");
        QVERIFY(!isOpen(setup.main(), "restore"));
        QCOMPARE(setup.content(), setup.original());
    }

    // The restore writes fixed values that do not depend on what the file held, so a second run
    // has nothing to change.
    void aSecondRestoreLeavesTheFileAsTheFirst()
    {
        Setup setup;
        QVERIFY(setup.run());
        const QByteArray first = setup.content();
        QVERIFY(setup.run());
        QCOMPARE(setup.content(), first);
    }

    void aFileThatCannotBeWritten_data()
    {
        QTest::addColumn<PathKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("read-only file") << PathKind::ReadOnlyFile << "GP2.EXE";
        QTest::newRow("missing file") << PathKind::MissingFile << "other.exe";
        QTest::newRow("missing directory") << PathKind::MissingDirectory << "GP2.EXE";
        QTest::newRow("directory as the path") << PathKind::Directory << "dir";
    }

    void aFileThatCannotBeWritten()
    {
        QFETCH(PathKind, kind);
        QFETCH(QString, name);
        Setup setup;
        const MadePath made = makePath(kind, setup.directory(), name, setup.original());
        QVERIFY(made.made());
        setup.main()->setGp2Path(made.path);
        // Listed after makePath, so that whatever it made counts as already there. The same
        // listing at the end then shows any file the restore left behind.
        const QStringList before = QDir(setup.directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!isOpen(setup.main(), "restore"));
        QVERIFY2(made.change().isEmpty(), qPrintable(made.change()));
        QCOMPARE(setup.content(), setup.original());
        QCOMPARE(QDir(setup.directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void aShortFileIsNotExtended_data() { addShortGp2ExeRows(); }

    void aShortFileIsNotExtended()
    {
        // A group that does not fit is skipped; the other one is still written.
        QFETCH(qint64, length);
        // In no row is the LED group expected, as its last byte is at 1285754. DATA needs the file
        // to reach 937714, the Y units of fuel.
        QFETCH(bool, dataFits);
        Setup setup;
        writeFile(setup.path(), patternBytes(length));
        QVERIFY(setup.run());
        const QByteArray content = setup.content();
        verifyOnlyChanged(content, patternBytes(length), dataFits ? dataGroupPlaces() : QList<qint64>{});
        if (dataFits)
            verifyStockData(content);
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }

    void aFailedWriteLeavesNoGroupHalfWritten_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("beside the file") << false;
        QTest::newRow("in place, in a read-only directory") << true;
    }

    void aFailedWriteLeavesNoGroupHalfWritten()
    {
        // A file-size limit at 937400, inside the LCD data bytes. Written beside the file, each
        // group is left out whole. Written in place, the DATA group stops at its first failed
        // value (pos, after car and lapdata); the LED/gauge group fails at its first value. No
        // byte lands anywhere but at its own place.
        QFETCH(bool, inPlace);
        QTemporaryDir top;
        const QString directory = top.filePath(QStringLiteral("gp2"));
        QVERIFY(QDir().mkdir(directory));
        Setup setup;
        const QString path = directory + QStringLiteral("/GP2.EXE");
        writeFile(path, setup.original());
        setup.main()->setGp2Path(path);
        // The in-place case runs unprivileged, so the child needs a way into the directory and
        // write access to the file itself.
        QVERIFY(openToOthers(top.path()));
        QVERIFY(letEveryoneWrite(path));
        {
            // The optional carries the lock past the if and drops it at the end of this block,
            // before the file is read and the temporary directory removed.
            std::optional<DirectoryLock> lock;
            if (inPlace)
                QVERIFY(lock.emplace(directory).locked());
            // The limit applies to a whole process, so a child takes it. The window is closed in
            // the child's memory, which is why isOpen is asked there, while the file on disk can
            // be read by the parent.
            QVERIFY(runInChild({.fileSizeLimit = 937400, .unprivileged = inPlace}, [&] {
                MessageBoxAnswerer answerer;
                QVERIFY(setup.run());
                QVERIFY(answerer.seen().isEmpty());
                QVERIFY(!isOpen(setup.main(), "restore"));
            }));
        }
        const QByteArray content = readFile(path);
        // The eight bytes are car and lapdata, the highest at 937262. Next comes pos at 937437,
        // beyond the limit of 937400. The first byte of run, 937391, lies below the limit but
        // comes later in the writing order and is not reached.
        const QList<qint64> landed = inPlace ? dataGroupPlaces().mid(0, 8) : QList<qint64>{};
        verifyOnlyChanged(content, setup.original(), landed);
        for (int i = 0; i < landed.size(); ++i)
            QCOMPARE(byteAt(content, landed[i]), stockBytes[i]);
        QCOMPARE(directoryEntries(directory), QStringList{"GP2.EXE"});
    }

    void enterRightAfterOpeningRestoresBoth()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        // The key press below acts on whatever has the focus, so the test first pins down that it
        // starts on Check5.
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Check5"));
        pressKey(window, Qt::Key_Return);
        QVERIFY(!isOpen(setup.main(), "restore"));
        verifyStock(setup.content());
    }

    // Clearing Check5 does not clear Check1 and Check2, so both groups are still written. The
    // check in between makes sure that the click really changed the box.
    void clearingSelectAllStillRestoresBoth()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        click(checkBox(window, "Check5"));
        QVERIFY(!checkBox(window, "Check5")->isChecked());
        clickNamed(window, "Command4");
        verifyStock(setup.content());
    }

    // Ties two windows together: the import has to read the bytes the restore wrote. LCD tops
    // become 27 * y / 14, so car at 205 gives 395.357 and fuel at 175 gives 337.5; LED positions
    // come back unscaled.
    void restoreThenImportGivesTheStockPositions()
    {
        Setup setup;
        QVERIFY(setup.run());
        QVERIFY(runTransfer(setup.main(), "MNU_import", "importmenu"));

        LayoutAccess &layout = setup.main()->layout();
        QCOMPARE(layout.left("car"), 253.f);
        QCOMPARE(layout.top("car"), float(27.0 * 205 / 14));
        QCOMPARE(layout.left("lapdata"), 334.f);
        QCOMPARE(layout.top("lapdata"), float(27.0 * 195 / 14));
        QCOMPARE(layout.top("fuel"), 337.5f);
        QCOMPARE(layout.top("speed"), float(27.0 * 165 / 14));
        QCOMPARE(setup.yd(1), QStringLiteral("395.3571"));
        for (const StockLed &stock : stockLeds) {
            QCOMPARE(layout.left(stock.item), float(stock.x));
            QCOMPARE(layout.top(stock.item), float(stock.y));
        }
    }

    // The restore goes to the file alone. The values set first differ from the stock ones (rev1
    // gets -4 instead of 276), so a restore that also moved the layout would show.
    void theLayoutAndThePanelStayAsTheyWere()
    {
        Setup setup;
        LayoutAccess &layout = setup.main()->layout();
        layout.setLeft("car", 111.5f);
        layout.setTop("rev1", -4);
        setup.main()->panel().xd(1)->setText(QStringLiteral("111.5"));
        QVERIFY(setup.run());
        QCOMPARE(layout.left("car"), 111.5f);
        QCOMPARE(layout.top("car"), 400.f);
        QCOMPARE(layout.top("rev1"), -4.f);
        QCOMPARE(setup.xd(1), QStringLiteral("111.5"));
        QCOMPARE(setup.yd(1), QStringLiteral("0"));

        // With the editor closed the restore does not bring it up.
        layout.closeEditor();
        QVERIFY(setup.run());
        QVERIFY(!layout.existingEditor());
    }
    void aFileHeldByAnotherCopyIsSkipped()
    {
        // Another copy of the program is writing GP2.EXE and does not let go: each group gives up
        // after a short wait and writes nothing; the window closes without a message.
        Setup setup;
        FileLockHolder other(setup.path());
        // If the lock were not really held, the restore would go through and the test would no
        // longer cover the waiting case.
        QVERIFY(other.holding());
        QVERIFY(runInChild({}, [&] {
            MessageBoxAnswerer answerer;
            QVERIFY(setup.run());
            QVERIFY(answerer.seen().isEmpty());
            QVERIFY(!isOpen(setup.main(), "restore"));
        }, 60000));
        QCOMPARE(setup.content(), setup.original());
        QCOMPARE(directoryEntries(setup.directory()), QStringList{"GP2.EXE"});
    }
};

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestRestoreWindow)
#include "tst_restorewindow.moc"
