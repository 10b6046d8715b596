#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "editor/layoutaccess.h"
#include "gp2exe/transferwindow.h"
#include "support/gp2exeprogram.h"
#include "support/limitedchild.h"
#include "support/messageboxanswerer.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The stock bytes in the order of dataGroupPlaces(): both places of speed get 32, 16, 0, 5.
const QList<int> stockDataBytes{25, 20, 3, 5, 33, 19, 4, 5, 25, 19, 3, 5, 35, 17, 0, 5,
                                38, 20, 0, 5, 32, 16, 0, 5, 32, 16, 0, 5};

struct StockLed {
    const char *item;
    qint16 x, y;
};

const StockLed stockLeds[] = {
    {"rev1", 237, 276}, {"rev2", 254, 271}, {"rev3", 271, 266}, {"rev4", 288, 261},
    {"gear", 307, 243}, {"sugestgear", 462, 337}, {"domageled", 512, 412}, {"pitled", 510, 463},
    {"war4", 334, 261}, {"war3", 351, 266}, {"war2", 368, 271}, {"war1", 385, 277},
    {"incar", 437, 314}, {"hlp1", 486, 380}, {"hlp2", 486, 394}, {"hlp3", 486, 408},
    {"hlp4", 486, 422}, {"hlp5", 486, 436}, {"hlp6", 486, 450}, {"hlp7", 486, 464},
    {"spread1", 140, 418}, {"spread2", 145, 401}, {"spread3", 150, 384}, {"spread4", 155, 367},
    {"spread5", 160, 350}, {"type1", 136, 442}, {"detail1", 128, 375}, {"detail2", 128, 380},
    {"detail3", 128, 385},
};

void verifyStockData(const QByteArray &content)
{
    const QList<qint64> places = dataGroupPlaces();
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(byteAt(content, places[i]), stockDataBytes[i]);
}

void verifyStockLeds(const QByteArray &content)
{
    for (const StockLed &stock : stockLeds) {
        const LedEntryAt &entry = gp2LedEntry(stock.item);
        QCOMPARE(int16At(content, entry.xOffset), stock.x);
        QCOMPARE(int16At(content, entry.yOffset()), stock.y);
    }
    QCOMPARE(byteAt(content, 1285753), 153);
    QCOMPARE(byteAt(content, 1285754), 0);
}

void verifyStock(const QByteArray &content)
{
    verifyStockData(content);
    verifyStockLeds(content);
}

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
    struct Setup : Gp2ExeProgram {
        TransferWindow *open() { return openByMenu(main(), "MNU_Restaure", "restore"); }
        bool run() { return runTransfer(main(), "MNU_Restaure", "restore"); }
    };

private Q_SLOTS:
    void restoreBothGroups()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!isOpen(setup.main(), "restore"));
        const QByteArray content = setup.content();
        verifyStock(content);
        verifyOnlyChanged(content, setup.original(), dataGroupPlaces() + ledGroupPlaces());
    }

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
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("missing file") << "missing file";
        QTest::newRow("missing directory") << "missing directory";
        QTest::newRow("directory as the path") << "directory";
    }

    void aFileThatCannotBeWritten()
    {
        QFETCH(QString, kind);
        Setup setup;
        QString path = setup.path();
        if (kind == u"read-only") {
            makeReadOnly(path);
        } else if (kind == u"missing file") {
            path = setup.filePath(QStringLiteral("other.exe"));
        } else if (kind == u"missing directory") {
            path = setup.filePath(QStringLiteral("nosuch/GP2.EXE"));
        } else {
            path = setup.filePath(QStringLiteral("dir"));
            QVERIFY(QDir().mkdir(path));
        }
        setup.main()->setGp2Path(path);
        const QStringList before = QDir(setup.directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        TransferWindow *window = setup.open();
        QVERIFY(window);
        MessageBoxAnswerer answerer;
        clickNamed(window, "Command4");
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!isOpen(setup.main(), "restore"));
        QCOMPARE(setup.content(), setup.original());
        QCOMPARE(QDir(setup.directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void aShortFileIsNotExtended_data() { addShortGp2ExeRows(); }

    void aShortFileIsNotExtended()
    {
        // A group that does not fit is skipped; the other one is still written.
        QFETCH(qint64, length);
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
        QVERIFY(openToOthers(top.path()));
        QVERIFY(letEveryoneWrite(path));
        {
            std::optional<DirectoryLock> lock;
            if (inPlace)
                QVERIFY(lock.emplace(directory).locked());
            QVERIFY(runInChild({.fileSizeLimit = 937400, .unprivileged = inPlace}, [&] {
                MessageBoxAnswerer answerer;
                QVERIFY(setup.run());
                QVERIFY(answerer.seen().isEmpty());
                QVERIFY(!isOpen(setup.main(), "restore"));
            }));
        }
        const QByteArray content = readFile(path);
        const QList<qint64> landed = inPlace ? dataGroupPlaces().mid(0, 8) : QList<qint64>{};
        verifyOnlyChanged(content, setup.original(), landed);
        for (int i = 0; i < landed.size(); ++i)
            QCOMPARE(byteAt(content, landed[i]), stockDataBytes[i]);
        QCOMPARE(directoryEntries(directory), QStringList{"GP2.EXE"});
    }

    void aPathThatNamesNoRegularFileIsSkipped_data() { addNonRegularFileRows(); }

    void aPathThatNamesNoRegularFileIsSkipped()
    {
        QFETCH(QString, kind);
        Setup setup;
        const QString path = setup.pointAtNonRegularFile(kind);
        QVERIFY(!path.isEmpty());
        const QStringList before = directoryEntries(setup.directory());
        QVERIFY(runInChild({}, [&] {
            MessageBoxAnswerer answerer;
            QVERIFY(setup.run());
            QVERIFY(answerer.seen().isEmpty());
            QVERIFY(!isOpen(setup.main(), "restore"));
        }, 10000));
        if (kind != u"zero")
            QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
        QCOMPARE(directoryEntries(setup.directory()), before);
        QCOMPARE(setup.content(), setup.original());
    }

    void enterRightAfterOpeningRestoresBoth()
    {
        Setup setup;
        TransferWindow *window = setup.open();
        QVERIFY(window);
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Check5"));
        pressKey(window, Qt::Key_Return);
        QVERIFY(!isOpen(setup.main(), "restore"));
        verifyStock(setup.content());
    }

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
};

QTEST_MAIN(TestRestoreWindow)
#include "tst_restorewindow.moc"
