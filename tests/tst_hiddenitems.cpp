// Items hidden through the visibility windows, or one by one, are exported, saved, imported
// (from GP2.EXE or a CPD file) and opened like shown ones, and stay hidden.
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "browser/filebrowser.h"
#include "editor/layoutaccess.h"
#include "editor/viewoptions.h"
#include "files/openfilewindow.h"
#include "files/savewindow.h"
#include "support/browseractions.h"
#include "support/gp2exefixture.h"
#include "support/gp2exeprogram.h"
#include "support/layoutbytes.h"
#include "support/messageboxanswerer.h"
#include "support/testdrives.h"
#include "support/transferwindows.h"
#include "support/useractions.h"
#include "support/windowactions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/leftpanel.h"
#include "browser/filelist.h"
#include "formats/gp2exeaccess.h"
#include "formats/itemtable.h"
#include "formats/stockvalues.h"
#include "support/layoutstate.h"

#include <QTemporaryDir>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Hides a group as a user would: its box cleared in the view options.
void hideGroup(MainWindow *main, bool data)
{
    // A failing QVERIFY returns from this helper only and the caller goes on. The count of hidden
    // items checked by the test then shows that the group was not hidden.
    click(main->toolbar().button("Command7"));
    auto *options = qobject_cast<ViewOptions *>(main->windows().find(QStringLiteral("viewopt")));
    QVERIFY(options);
    QVERIFY(QTest::qWaitForWindowExposed(options));
    clickBox(data ? options->data() : options->led());
    clickNamed(options, QStringLiteral("Command1"));
}

// A place no item has by default: each item's default moved by (index + 1, 2 * index + 1).
QPoint movedPlace(std::string_view item)
{
    // The item must be in the item table, since the index is used unchecked. Index 0 moves by (1,
    // 1) and index 4 by (5, 9): neither shift is ever zero, so an item still at its default place
    // on either axis was missed.
    const int index = int(*itemIndex(item));
    return defaultPlace(item) + QPoint(index + 1, 2 * index + 1);
}

// The LED table values of the GP2.EXE that is imported, for entry i.
qint16 fileX(int i) { return qint16(7 * i - 30); }
// x rises by 7 and y falls by 11 per entry, so no two entries share a value on one axis and
// mixed-up entries are noticed. Entry 0 is (-30, 290), entry 5 is (5, 235). The first five x
// values are negative, so the sign has to survive the 16 bits.
qint16 fileY(int i) { return qint16(290 - 11 * i); }

// A GP2.EXE holding the stock LCD data and an LED table of fileX / fileY.
QByteArray importedGp2Exe()
{
    // writeDataGroup() works on a file, so the content goes to disk, receives the LCD data and is
    // read back. The LED table is then set in memory. All other bytes keep the pattern.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
    writeFile(path, patternBytes(gp2ExeLength));
    if (writeDataGroup(path, stockDataBytes()) != FileError::None)
        qFatal("cannot write the LCD data");
    QByteArray content = readFile(path);
    for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
        setInt16(content, gp2LedEntries[i].xOffset, fileX(i));
        setInt16(content, gp2LedEntries[i].yOffset(), fileY(i));
    }
    return content;
}

// A CPD file's LED table lies this many bytes before GP2.EXE's; its values are fileX / fileY.
constexpr qint64 cpdShift = 1285000;

QByteArray cpdFile()
{
    // The table offsets are those of GP2.EXE less cpdShift, so an entry at 1285100 there would lie
    // at 100 here. Every shifted offset has to fall within these 600 bytes.
    QByteArray content = patternBytes(600);
    for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
        setInt16(content, gp2LedEntries[i].xOffset - cpdShift, fileX(i));
        setInt16(content, gp2LedEntries[i].yOffset() - cpdShift, fileY(i));
    }
    return content;
}

// With every item off its default place, an operation that writes defaults for hidden items gives
// itself away. Call it before hiding, so that the items to be hidden are moved too.
void moveEveryItem(LayoutAccess &layout)
{
    for (const ItemSpec &spec : itemTable) {
        layout.setLeft(spec.name, float(movedPlace(spec.name).x()));
        layout.setTop(spec.name, float(movedPlace(spec.name).y()));
    }
}

// Every item's place and every box of the coordinate panel, as text.
QStringList layoutAndPanel(MainWindow *main)
{
    // The lines are compared between a run with everything shown and one with items hidden, so a
    // coordinate box that is left stale for a hidden item counts as a difference too. Rows count
    // from 1.
    QStringList state;
    LayoutAccess &layout = main->layout();
    for (const ItemSpec &spec : itemTable)
        state.append(QStringLiteral("%1 %2 %3").arg(spec.name).arg(layout.left(spec.name))
                             .arg(layout.top(spec.name)));
    for (int row = 1; row <= LeftPanel::rowCount; ++row)
        state.append(main->panel().xd(row)->text() + u' ' + main->panel().yd(row)->text());
    state.append(main->panel().y10()->text());
    return state;
}

} // namespace

// Compares instead of listing expected results: run() performs an operation in a fresh program and
// returns what happened as lines of text, once with nothing hidden and once with a group or item
// hidden. The two lists must be equal. Before that, the first list is searched for complaints,
// because two runs that miss the same item would also be equal.
class TestHiddenItems : public QObject
{
    Q_OBJECT

private:
    // Hides what `hide` names in the running program: "data" or "led" (the whole group, through
    // the view options), an item's name (that item alone), or nothing; returns the hidden items.
    static QStringList hide(MainWindow *main, const QString &hide)
    {
        // "data" and "led" stand for groups; any other text must be an item's name. The result is
        // read back from the layout, so it tells what is really hidden and not what was asked for.
        if (hide == u"data" || hide == u"led")
            hideGroup(main, hide == u"data");
        else if (!hide.isEmpty())
            main->layout().setShown(hide.toStdString(), false);
        return hiddenItems(main->layout());
    }

    // Runs one operation with `hidden` hidden first; what it wrote or read, and checks that it
    // wrote or read every item and left the hidden ones hidden.
    static QStringList run(const QString &operation, const QString &hidden)
    {
        // QVERIFY cannot be used in a function that returns a value. A window that does not open
        // therefore ends the program with qFatal, and other findings become lines that the test
        // searches. An operation not known here gives an empty list, which the test rejects.
        QStringList outcome;
        if (operation == u"export") {
            Gp2ExeProgram program;
            MainWindow *main = program.main();
            moveEveryItem(main->layout());
            const QStringList before = hide(main, hidden);
            // Has to exist before the transfer starts, since the export reports its result in a
            // message box.
            MessageBoxAnswerer answerer;
            if (!runTransfer(main, "MNU_Export", "exportmenu"))
                qFatal("the export window did not open");
            const QByteArray content = program.content();
            if (answerer.onlyText() != QStringLiteral("Patch succefull"))
                qWarning("the export answered %s", qPrintable(answerer.onlyText()));
            outcome.append(answerer.onlyText());
            // Names each LED entry whose two numbers in the file are not the item's moved place.
            for (const LedEntryAt &entry : gp2LedEntries) {
                const QPoint place = movedPlace(entry.item);
                if (int16At(content, entry.xOffset) != place.x()
                    || int16At(content, entry.yOffset()) != place.y())
                    outcome.append(QStringLiteral("%1 not written").arg(entry.item));
            }
            // The whole file goes into the outcome, so any byte that differs between the two runs
            // is caught, the LCD data included, which the loop above does not look at.
            outcome.append(QString::fromLatin1(content.toHex()));
            outcome.append(hiddenItems(main->layout()) == before ? "stay hidden" : "shown");
        } else if (operation == u"import") {
            // Nothing is moved here: the items start at their default places and must end at the
            // values of the file.
            Gp2ExeProgram program(importedGp2Exe());
            MainWindow *main = program.main();
            const QStringList before = hide(main, hidden);
            if (!runTransfer(main, "MNU_import", "importmenu"))
                qFatal("the import window did not open");
            for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
                const char *item = gp2LedEntries[i].item;
                if (main->layout().left(item) != fileX(i) || main->layout().top(item) != fileY(i))
                    outcome.append(QStringLiteral("%1 not read").arg(item));
            }
            // For the LCD fields it is enough here that they left their default places, which the
            // stock data does for each of them. That hidden ones get the same values as shown ones
            // follows from the lines of layoutAndPanel().
            for (std::string_view field : dataFieldOrder) {
                if (QPointF(main->layout().left(field), main->layout().top(field))
                    == QPointF(defaultPlace(field)))
                    outcome.append(QStringLiteral("%1 not read").arg(field.data()));
            }
            outcome += layoutAndPanel(main);
            outcome.append(hiddenItems(main->layout()) == before ? "stay hidden" : "shown");
        } else if (operation == u"save") {
            TestDrives drives;
            ProgramFixture program;
            MainWindow *main = program.main();
            moveEveryItem(main->layout());
            const QStringList before = hide(main, hidden);
            click(main->toolbar().button("Command14"));
            auto *save = qobject_cast<SaveWindow *>(main->windows().find(QStringLiteral("save")));
            if (!save || !QTest::qWaitForWindowExposed(save))
                qFatal("the save window did not open");
            // Typed without an extension; the file is then read back as hidden.QMT.
            typeInto(save->findChild<QLineEdit *>(QStringLiteral("filename")), "hidden");
            clickNamed(save, QStringLiteral("Command1"));
            const QByteArray written = readFile(drives.working() + "/hidden.QMT");
            // Compares the complete file with the expected bytes. The failing text begins with
            // "not ", and that is what the test looks for, because it does not end in " not
            // written".
            outcome.append(written == layoutBytes(movedPlace) ? "every item written"
                                                              : "not every item written");
            outcome.append(QString::fromLatin1(written.toHex()));
            outcome.append(hiddenItems(main->layout()) == before ? "stay hidden" : "shown");
        } else if (operation == u"open") {
            TestDrives drives;
            const QString file = drives.working() + "/cockpit.qmt";
            // The file holds the moved places while the layout is at its defaults, so an item that
            // is not read stays visibly behind.
            writeFile(file, layoutBytes(movedPlace));
            ProgramFixture program;
            MainWindow *main = program.main();
            const QStringList before = hide(main, hidden);
            click(main->toolbar().button("Command3"));
            auto *open = qobject_cast<OpenFileWindow *>(
                    main->windows().find(QStringLiteral("openfile")));
            if (!open || !QTest::qWaitForWindowExposed(open))
                qFatal("the open window did not open");
            typeInto(open->browser()->pathBox(), file);
            clickNamed(open, QStringLiteral("Command1"));
            for (const ItemSpec &spec : itemTable) {
                if (QPointF(main->layout().left(spec.name), main->layout().top(spec.name))
                    != QPointF(movedPlace(spec.name)))
                    outcome.append(QStringLiteral("%1 not read").arg(spec.name));
            }
            outcome += layoutAndPanel(main);
            outcome.append(hiddenItems(main->layout()) == before ? "stay hidden" : "shown");
        } else if (operation == u"importcpd") {
            TestDrives drives;
            const QString file = drives.working() + "/cockpit.cpd";
            // This file carries only the LED table, so there is no check here that LCD fields were
            // read. Their places still enter the outcome through layoutAndPanel().
            writeFile(file, cpdFile());
            ProgramFixture program;
            MainWindow *main = program.main();
            const QStringList before = hide(main, hidden);
            chooseMenu(main, QStringLiteral("MNU_CPD"));
            QWidget *window = main->windows().find(QStringLiteral("importcpd"));
            if (!window || !QTest::qWaitForWindowExposed(window))
                qFatal("the CPD window did not open");
            pickFile(window->findChild<FileList *>(QStringLiteral("File1")), "cockpit.cpd");
            clickNamed(window, QStringLiteral("Command1"));
            for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
                const char *item = gp2LedEntries[i].item;
                if (main->layout().left(item) != fileX(i) || main->layout().top(item) != fileY(i))
                    outcome.append(QStringLiteral("%1 not read").arg(item));
            }
            outcome += layoutAndPanel(main);
            outcome.append(hiddenItems(main->layout()) == before ? "stay hidden" : "shown");
        }
        return outcome;
    }

private Q_SLOTS:
    // Each operation on each group: an item hidden with its group in the view options, or alone,
    // is written or read exactly as when it is shown, and stays hidden.
    void aHiddenItemIsTreatedLikeAShownOne_data()
    {
        // Five operations with four rows each. The counts, 6 and 29 for the groups and 1 for a
        // single item, guard against a row that hides too little or too much.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<int>("hiddenCount");
        for (const char *operation : {"export", "import", "save", "open", "importcpd"}) {
            QTest::addRow("%s, LCD data hidden", operation) << operation << "data" << 6;
            QTest::addRow("%s, LEDs and gauges hidden", operation) << operation << "led" << 29;
            QTest::addRow("%s, car alone hidden", operation) << operation << "car" << 1;
            QTest::addRow("%s, rev2 alone hidden", operation) << operation << "rev2" << 1;
        }
    }
    void aHiddenItemIsTreatedLikeAShownOne()
    {
        QFETCH(QString, operation);
        QFETCH(QString, hidden);
        QFETCH(int, hiddenCount);

        // The run with nothing hidden is the reference and must be free of complaints itself.
        const QStringList shown = run(operation, QString());
        QVERIFY(!shown.isEmpty());
        for (const QString &line : shown)
            QVERIFY2(!line.endsWith(" not written") && !line.endsWith(" not read")
                             && !line.startsWith("not "),
                     qPrintable(line));
        {
            // The row really hides what it says.
            Gp2ExeProgram program;
            // run() does not report how many items were hidden, and its "stay hidden" would also
            // be true if none were. The count is therefore checked in a program of its own.
            QCOMPARE(hide(program.main(), hidden).size(), hiddenCount);
        }
        // Equal lists mean equal bytes or places, equal messages and an unchanged set of hidden
        // items.
        QCOMPARE(run(operation, hidden), shown);
    }
};

QTEST_MAIN(TestHiddenItems)
#include "tst_hiddenitems.moc"
