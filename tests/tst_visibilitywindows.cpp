/*
 * Drives the data manager and the view options through the main window, as a user would, and
 * checks which layout items end up hidden. Helpers open a window from its menu item or toolbar
 * button, click its boxes and press OK; the outcome is read back through LayoutAccess. The data
 * manager works on single fields and the view options on two whole groups, but both change the
 * same shown state, so several tests prepare with one window what they check in the other. The
 * last tests check what hiding means for drawing, for the mouse and for stored positions.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "ui/windowopener.h"
#include "editor/cockpitpicture.h"
#include "editor/datamanager.h"
#include "editor/editorwindow.h"
#include "formats/itemtable.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "editor/viewoptions.h"
#include "support/programfixture.h"
#include "support/useractions.h"
#include "support/windowactions.h"
#include "support/layoutstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The six items of the Data group. The order is not that of the box numbers, so lists built from
// it are sorted before they are compared.
const QStringList allFields{"car", "lapdata", "pos", "fuel", "run", "speed"};

// Collects the names from the item table instead of listing them here, so an item added to the
// LedGauge group is expected in the hidden lists without a change. The fixed counts 35 and 29
// further down would still need adjusting.
QStringList ledGaugeItems()
{
    QStringList names;
    for (const ItemSpec &spec : itemTable) {
        if (spec.group == LedGauge)
            names.append(QString::fromLatin1(spec.name));
    }
    return names;
}

// Every item's position, in item-table order.
QList<QPointF> positions(LayoutAccess &layout)
{
    // Hidden items get an entry too, so two lists taken at different times match index by index.
    QList<QPointF> places;
    for (const ItemSpec &spec : itemTable)
        places.append(QPointF(layout.left(spec.name), layout.top(spec.name)));
    return places;
}

// The data manager's item boxes and the other four, ticked or not, by number.
QList<bool> managerTicks(DataManager *manager)
{
    // Boxes count from 1 and the list from 0: box 5, which drives `fuel`, is found at index 4.
    QList<bool> ticks;
    for (int number = 1; number <= DataManager::boxCount; ++number)
        ticks.append(manager->box(number)->isChecked());
    return ticks;
}

// The box numbers of the six item boxes, and the items they drive.
const QList<QPair<int, QString>> itemBoxes{
    {1, "car"}, {2, "run"}, {4, "pos"}, {5, "fuel"}, {6, "lapdata"}, {7, "speed"}};

// Changes just the six entries that belong to items; the entries of boxes 3, 8, 9 and 10 keep what
// the caller put there. The list must already hold at least seven entries, since box 7 is written
// at index 6.
void setItemTicks(QList<bool> &ticks, bool ticked)
{
    for (const auto &pair : itemBoxes)
        ticks[pair.first - 1] = ticked;
}

// A caption, a fixed border and no minimise or maximise button.
void verifyFixedWindow(QWidget *window, const QString &caption)
{
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // A window that cannot be resized has the same smallest and largest size.
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

} // namespace

// The static helpers are private but not slots, so Qt Test does not run them as tests. A slot
// whose name ends in `_data` fills the table for the slot of the same name, which then runs once
// for each row.
class TestVisibilityWindows : public QObject
{
    Q_OBJECT

private:
    // Returns null when no data manager is registered after the menu choice. QVERIFY cannot be
    // used here, as it returns without a value, so callers check the pointer themselves. A window
    // that is slow to appear gives a warning and is still returned.
    static DataManager *openManager(MainWindow *main)
    {
        chooseMenu(main, QStringLiteral("MNU_Data"));
        auto *manager = qobject_cast<DataManager *>(main->windows().find(QStringLiteral("manager")));
        if (manager && !QTest::qWaitForWindowExposed(manager))
            qWarning("manager not exposed");
        return manager;
    }

    // The counterpart of openManager for the view options, reached by toolbar button instead of
    // menu. Callers must check for null here as well.
    static ViewOptions *openViewOptions(MainWindow *main)
    {
        click(main->toolbar().button("Command7"));
        auto *options = qobject_cast<ViewOptions *>(main->windows().find(QStringLiteral("viewopt")));
        if (options && !QTest::qWaitForWindowExposed(options))
            qWarning("viewopt not exposed");
        return options;
    }

    // Hides one LCD data field as a user would: its box cleared in the data manager, then "OK".
    static void hideThroughManager(MainWindow *main, const QString &field)
    {
        // The field must be shown on entry, because a click toggles the box: for a hidden field it
        // would tick the box and OK would show the item. A failing QVERIFY leaves just this
        // helper, so the calling test runs on with the failure already recorded.
        DataManager *manager = openManager(main);
        QVERIFY(manager);
        for (const auto &pair : itemBoxes) {
            if (pair.second == field)
                clickBox(manager->box(pair.first));
        }
        clickNamed(manager, QStringLiteral("Command1"));
        // OK has to close the window. Were it still open, the next openManager would get the same
        // window with its old ticks.
        QVERIFY(!main->windows().find(QStringLiteral("manager")));
    }

    // The view options confirmed with their two group boxes as given.
    static void applyViewOptions(MainWindow *main, bool data, bool led)
    {
        // OK acts on both groups, whatever was hidden before: a ticked box shows its whole group
        // again, including a field that the data manager had hidden.
        ViewOptions *options = openViewOptions(main);
        QVERIFY(options);
        // The window opens with both boxes ticked, so a click is needed only for a group that is
        // to be hidden. The comparisons below catch a window that opened in another state.
        if (!data)
            clickBox(options->data());
        if (!led)
            clickBox(options->led());
        QCOMPARE(options->data()->isChecked(), data);
        QCOMPARE(options->led()->isChecked(), led);
        clickNamed(options, QStringLiteral("Command1"));
        QVERIFY(!main->windows().find(QStringLiteral("viewopt")));
    }

private Q_SLOTS:
    // The data manager

    void managerShowsItsControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");

        QTest::newRow("Label1") << "Label1" << "Select/Unselect the data to insert/delete it" << QRect(8, 0, 233, 17);
        QTest::newRow("Check1") << "Check1" << QString::fromUtf8("Car n\u00b0 ") << QRect(0, 24, 81, 17);
        QTest::newRow("Check2") << "Check2" << "Current driv in race" << QRect(0, 48, 113, 17);
        QTest::newRow("Check3") << "Check3" << "Current lap time" << QRect(0, 72, 113, 17);
        QTest::newRow("Check4") << "Check4" << "Driver position" << QRect(0, 96, 89, 17);
        QTest::newRow("Check5") << "Check5" << "Fuel data" << QRect(0, 120, 89, 17);
        QTest::newRow("Check6") << "Check6" << "Nbr of lap in race" << QRect(120, 24, 105, 17);
        QTest::newRow("Check7") << "Check7" << "Speed" << QRect(120, 48, 113, 17);
        QTest::newRow("Check8") << "Check8" << "Split (best) +/-" << QRect(120, 72, 105, 17);
        QTest::newRow("Check9") << "Check9" << "Split time" << QRect(120, 96, 113, 17);
        QTest::newRow("Check10") << "Check10" << "Select all" << QRect(120, 128, 129, 17);
        QTest::newRow("Command1") << "Command1" << "OK" << QRect(8, 160, 89, 25);
        QTest::newRow("Command2") << "Command2" << "Cancel" << QRect(136, 160, 89, 25);
        QTest::newRow("Label2") << "Label2"
                                << "WARNING : If you unselect a data, you will not be able see it in "
                                   "the editor screen. To re-view it, re-select it in this data "
                                   "manager and click on OK"
                                << QRect(0, 192, 233, 41);
    }

    void managerShowsItsControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);

        ProgramFixture program;
        DataManager *manager = openManager(program.main());
        QVERIFY(manager);
        verifyFixedWindow(manager, QStringLiteral("Lumadash DATA manager"));

        QWidget *control = manager->findChild<QWidget *>(name);
        QVERIFY(control);
        // A label and a button share no base class with a text() method, so each kind is cast
        // separately. QAbstractButton covers both the check boxes and the push buttons.
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QAbstractButton *>(control)->text(), text);
        QCOMPARE(control->geometry(), place);
    }

    void managerCarCaptionEndsInDegreeSignAndBlank()
    {
        ProgramFixture program;
        DataManager *manager = openManager(program.main());
        QVERIFY(manager);
        const QString text = manager->box(1)->text();
        // Counted out: C, a, r, blank and n take indexes 0 to 4, the degree sign is at 5 and the
        // closing blank at 6, which makes 7 characters.
        QCOMPARE(text.size(), 7);
        QCOMPARE(text.at(5), QChar(0xb0));
        QCOMPARE(text.at(6), QChar(u' '));
    }

    void managerDrawsItsRulesAndTheSelectAllBox()
    {
        ProgramFixture program;
        DataManager *manager = openManager(program.main());
        QVERIFY(manager);
        const QImage image = manager->grab().toImage();
        const QRgb ink = manager->palette().color(QPalette::WindowText).rgb();
        // The rules are one colour without smoothing at these points, so pixels are compared
        // exactly. Both horizontal rules start at x 0 and are still there at x 232.
        const QList<QPoint> onLines{{0, 16}, {4, 16}, {232, 16},     // under the heading
                                    {0, 152}, {60, 152}, {232, 152}, // above the buttons
                                    {104, 120}, {170, 120}, {232, 120}, // the box's top
                                    {104, 130}, {104, 150}};          // its left side
        for (const QPoint &point : onLines)
            QVERIFY2(image.pixel(point) == ink, qPrintable(QStringLiteral("no line at %1,%2")
                                                                   .arg(point.x()).arg(point.y())));
        // Points just outside the lines: x 233 is one past the end of both rules, (103, 119) lies
        // diagonally outside the box's corner at (104, 120), and the last two lie two pixels above
        // the lower rule and the box's top.
        const QList<QPoint> offLines{{233, 16}, {233, 152}, {103, 119}, {50, 150}, {150, 118}};
        for (const QPoint &point : offLines)
            QVERIFY2(image.pixel(point) != ink, qPrintable(QStringLiteral("a line at %1,%2")
                                                                   .arg(point.x()).arg(point.y())));
    }

    void managerOkAtOnceChangesNothing()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        // A mixed start: two fields that have a box in the manager, one item that has none, and a
        // moved item. OK writes the ticks back, so this shows that the boxes were filled from the
        // layout and that positions are left alone.
        layout.setShown("pos", false);
        layout.setShown("speed", false);
        layout.setShown("rev1", false);
        layout.setLeft("car", 12.25f);
        const QStringList hidden = hiddenItems(layout);
        const QList<QPointF> places = positions(layout);

        DataManager *manager = openManager(main);
        QVERIFY(manager);
        clickNamed(manager, QStringLiteral("Command1"));
        QVERIFY(!program.windows().find(QStringLiteral("manager")));
        QCOMPARE(hiddenItems(layout), hidden);
        QCOMPARE(positions(layout), places);
    }

    void managerOpenedWithoutEditorCreatesOneWithDefaults()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        // Without this check, the editor found below could have been there before the manager was
        // opened.
        QVERIFY(!main->layout().existingEditor());
        DataManager *manager = openManager(main);
        QVERIFY(manager);
        EditorWindow *editor = main->layout().existingEditor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(hiddenItems(main->layout()).isEmpty());
        QCOMPARE(main->layout().left("car"), 256.f);
        QCOMPARE(main->layout().top("car"), 400.f);
        // Boxes 1, 2, 4, 5, 6 and 7 follow their shown items. Boxes 3, 8 and 9 drive no item and
        // box 10 is "Select all"; these four open clear.
        const QList<bool> expected{true, true, false, true, true, true, true, false, false, false};
        QCOMPARE(managerTicks(manager), expected);
    }

    void managerShowsExactlyTheHiddenFieldClear_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("field");
        for (const auto &pair : itemBoxes)
            QTest::newRow(qPrintable(pair.second)) << pair.first << pair.second;
    }

    void managerShowsExactlyTheHiddenFieldClear()
    {
        QFETCH(int, number);
        QFETCH(QString, field);

        ProgramFixture program;
        MainWindow *main = program.main();
        hideThroughManager(main, field);
        QCOMPARE(hiddenItems(main->layout()), QStringList{field});

        DataManager *manager = openManager(main);
        QVERIFY(manager);
        // For `fuel`, number is 5: the six item entries are ticked, then index 4 is cleared,
        // leaving indexes 0, 1, 3, 5 and 6 ticked.
        QList<bool> expected(DataManager::boxCount, false);
        setItemTicks(expected, true);
        expected[number - 1] = false;
        QCOMPARE(managerTicks(manager), expected);
    }

    void managerSelectAll_data()
    {
        // The box numbers to click, in order; 10 is "Select all". The second column tells whether
        // the six fields are shown after OK. Clicks on 3, 8 and 9 must make no difference to that.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("shown");

        QTest::newRow("ticked") << QList<int>{10} << true;
        QTest::newRow("ticked, then cleared") << QList<int>{10, 10} << false;
        QTest::newRow("cleared, then the boxes without items ticked")
                << QList<int>{10, 10, 3, 8, 9} << false;
        QTest::newRow("ticked, then the boxes without items cleared")
                << QList<int>{10, 3, 8, 9} << true;
    }

    void managerSelectAll()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(bool, shown);

        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        // Two fields start hidden, so the boxes open in a mixed state and "Select all" has
        // something to change both ways. `war2` has no box and must stay hidden in every row.
        layout.setShown("car", false);
        layout.setShown("fuel", false);
        layout.setShown("war2", false);
        const QStringList hiddenBefore = hiddenItems(layout);
        const QString xd3 = main->panel().xd(3)->text();

        DataManager *manager = openManager(main);
        QVERIFY(manager);
        for (int number : clicks)
            clickBox(manager->box(number));
        // Only the boxes changed so far.
        QCOMPARE(hiddenItems(layout), hiddenBefore);
        // An odd number of clicks on box 10 leaves it ticked, and the other nine boxes take its
        // state at each click.
        const bool allTicked = clicks.count(10) % 2 == 1;
        for (int number = 1; number < 10; ++number) {
            // A box clicked after the last click on 10 has the opposite state. In {10, 10, 3, 8,
            // 9} the last 10 is at index 1 and box 3 at index 2, so box 3 ends ticked while box 1
            // is clear. A box that was not clicked gives -1, which is never greater.
            const bool toggledAfter = clicks.lastIndexOf(number) > clicks.lastIndexOf(10);
            QCOMPARE(manager->box(number)->isChecked(), allTicked != toggledAfter);
        }

        clickNamed(manager, QStringLiteral("Command1"));
        QVERIFY(!program.windows().find(QStringLiteral("manager")));
        // With all fields ticked, `car` and `fuel` come back and `war2` alone remains hidden.
        // Otherwise the six fields join it, seven names in all.
        QStringList expected{QStringLiteral("war2")};
        if (!shown)
            expected = QStringList(allFields) << QStringLiteral("war2");
        QStringList hidden = hiddenItems(layout);
        hidden.sort();
        expected.sort();
        QCOMPARE(hidden, expected);
        QCOMPARE(main->panel().xd(3)->text(), xd3);
    }

    // "Select all" passes its state on to the other boxes but does not follow them: clearing box 1
    // afterwards leaves box 10 ticked.
    void managerSelectAllKeepsItsTickWhenABoxIsCleared()
    {
        ProgramFixture program;
        DataManager *manager = openManager(program.main());
        QVERIFY(manager);
        clickBox(manager->box(10));
        clickBox(manager->box(1));
        QVERIFY(manager->box(10)->isChecked());
        QVERIFY(!manager->box(1)->isChecked());
        QVERIFY(manager->box(2)->isChecked());
    }

    void managerOpenedAgainIsRaisedWithoutRefilling()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        DataManager *manager = openManager(main);
        QVERIFY(manager);
        clickBox(manager->box(1));
        // Hidden directly in the layout while the manager is open. A refill at the second opening
        // would clear box 2 and tick box 1 again; both must keep their state. `car` is still shown
        // because OK was not pressed.
        main->layout().setShown("run", false);
        QCOMPARE(openManager(main), manager);
        QVERIFY(!manager->box(1)->isChecked());
        QVERIFY(manager->box(2)->isChecked());
        QVERIFY(main->layout().isShown("car"));
    }

    // The view options

    void viewOptionsShowItsControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ticked");

        QTest::newRow("data") << "data" << "DATAS" << QRect(8, 24, 121, 17) << true << true;
        QTest::newRow("led") << "led" << "LEDS, GAUGES .." << QRect(8, 48, 121, 17) << true << true;
        // "FIXED TEXTS" and "MISC. TEXTS" are present but disabled and clear. The push buttons
        // below are not checkable, so false is what isChecked gives for them.
        QTest::newRow("Check3") << "Check3" << "FIXED TEXTS" << QRect(8, 72, 121, 17) << false << false;
        QTest::newRow("Check4") << "Check4" << "MISC. TEXTS" << QRect(8, 96, 121, 17) << false << false;
        QTest::newRow("Command1") << "Command1" << "OK" << QRect(0, 136, 65, 25) << true << false;
        QTest::newRow("Command2") << "Command2" << "Cancel" << QRect(72, 136, 65, 25) << true << false;
    }

    void viewOptionsShowItsControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(bool, enabled);
        QFETCH(bool, ticked);

        ProgramFixture program;
        ViewOptions *options = openViewOptions(program.main());
        QVERIFY(options);
        verifyFixedWindow(options, QStringLiteral("Viewing opt"));
        auto *frame = options->findChild<QGroupBox *>();
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("View options"));
        QCOMPARE(frame->geometry(), QRect(0, 0, 137, 129));

        auto *control = options->findChild<QAbstractButton *>(name);
        QVERIFY(control);
        QCOMPARE(control->text(), text);
        // geometry() is relative to a control's parent, which may be the group box or the window.
        // Mapping the corner to the window gives one coordinate system for all rows.
        QCOMPARE(QRect(control->mapTo(options, QPoint(0, 0)), control->size()), place);
        QCOMPARE(control->isEnabled(), enabled);
        QCOMPARE(control->isChecked(), ticked);
    }

    void viewOptionsTickBothGroupsAtEveryOpening()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        applyViewOptions(main, false, false);
        // The six data fields and the 29 LED and gauge items. All are hidden here, so the ticks
        // seen next do not come from the layout, unlike those of the data manager.
        QCOMPARE(hiddenItems(main->layout()).size(), 35);
        ViewOptions *options = openViewOptions(main);
        QVERIFY(options);
        QVERIFY(options->data()->isChecked());
        QVERIFY(options->led()->isChecked());
    }

    void viewOptionsShowAndHideTheGroups_data()
    {
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("led");
        QTest::newRow("as they come") << true << true;
        QTest::newRow("LEDS, GAUGES cleared") << true << false;
        QTest::newRow("DATAS cleared") << false << true;
        QTest::newRow("both cleared") << false << false;
    }

    // Before: the LEDs and gauges hidden by an earlier run of the view options, then `fuel` by the
    // data manager, so that a ticked group box is seen to show what was hidden.
    void viewOptionsShowAndHideTheGroups()
    {
        QFETCH(bool, data);
        QFETCH(bool, led);

        ProgramFixture program;
        MainWindow *main = program.main();
        // The order matters: the view options run with DATAS ticked, which shows every data field,
        // so hiding `fuel` first would be undone.
        applyViewOptions(main, true, false);
        hideThroughManager(main, QStringLiteral("fuel"));
        QCOMPARE(hiddenItems(main->layout()).size(), 29 + 1);

        applyViewOptions(main, data, led);
        QStringList expected;
        if (!data)
            expected << allFields;
        if (!led)
            expected << ledGaugeItems();
        QStringList hidden = hiddenItems(main->layout());
        hidden.sort();
        expected.sort();
        QCOMPARE(hidden, expected);

        // The data manager then opens with the matching boxes.
        DataManager *manager = openManager(main);
        QVERIFY(manager);
        QList<bool> ticks(DataManager::boxCount, false);
        // When DATAS was ticked, all six boxes are expected, `fuel` included, because the view
        // options showed it again.
        setItemTicks(ticks, data);
        QCOMPARE(managerTicks(manager), ticks);
    }

    void viewOptionsOpenedWithoutEditorCreateOneAtOk()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        ViewOptions *options = openViewOptions(main);
        QVERIFY(options);
        // Unlike the data manager, this window opens without creating an editor; only OK does so.
        QVERIFY(!main->layout().existingEditor());
        clickNamed(options, QStringLiteral("Command1"));
        QVERIFY(main->layout().existingEditor());
        QVERIFY(hiddenItems(main->layout()).isEmpty());
    }

    void cancelAndCloseBoxApplyNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("closeBox");
        for (const char *window : {"manager", "viewopt"}) {
            QTest::addRow("%s Cancel", window) << window << false;
            QTest::addRow("%s close box", window) << window << true;
        }
    }

    void cancelAndCloseBoxApplyNothing()
    {
        QFETCH(QString, window);
        QFETCH(bool, closeBox);

        ProgramFixture program;
        MainWindow *main = program.main();
        // One hidden field is the state that must survive. It differs from what either window
        // would leave after OK with the clicks below.
        main->layout().setShown("fuel", false);
        QWidget *opened = nullptr;
        if (window == u"manager") {
            DataManager *manager = openManager(main);
            QVERIFY(manager);
            clickBox(manager->box(1)); // clears `car`
            clickBox(manager->box(5)); // ticks `fuel`
            // Ticks every box, `car` included, so if anything were applied `fuel` would be shown
            // and the hidden list would be empty.
            clickBox(manager->box(10));
            opened = manager;
        } else {
            ViewOptions *options = openViewOptions(main);
            QVERIFY(options);
            clickBox(options->data());
            clickBox(options->led());
            opened = options;
        }
        if (closeBox)
            closeFromTitleBar(opened);
        else
            clickNamed(opened, QStringLiteral("Command2"));
        QVERIFY(!program.windows().find(window));
        QCOMPARE(hiddenItems(main->layout()), QStringList{QStringLiteral("fuel")});
    }

    // Hidden items

    void hiddenItemsAreNotDrawn()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        EditorWindow *editor = main->layout().editor();
        QWidget *surface = editor->client();
        // A point inside `rev1` at its default place; it has the rest colour for as long as the
        // item is shown.
        const QPoint rev1Centre(261, 285);
        QCOMPARE(surface->grab().toImage().pixel(rev1Centre), LayoutItem::restColour.rgb());

        applyViewOptions(main, false, false);
        // With every item hidden, what is seen is the cockpit picture alone.
        const QImage seen = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // QImage also compares the pixel format, hence the same conversion on both sides. The copy
        // starts at the picture's top left corner and has the size of the visible surface.
        const QImage picture = editor->picture()->surface().copy(QRect(QPoint(0, 0), seen.size()))
                                       .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(seen, picture);

        applyViewOptions(main, true, true);
        QCOMPARE(surface->grab().toImage().pixel(rev1Centre), LayoutItem::restColour.rgb());
    }

    void hiddenItemCannotBeHoveredOrDragged_data()
    {
        // The item below is first moved under the point. `car` at (366, 278) has the point (373,
        // 285) 7 pixels in from its left and top; `fuel` at (352, 336) has (352, 343) on its left
        // edge, 7 pixels down. The empty row expects the marker text "before" to stay.
        QTest::addColumn<QString>("hiddenItem");
        QTest::addColumn<QString>("itemBelow"); // empty: the cockpit picture
        QTest::addColumn<QPointF>("itemBelowPlace");
        QTest::addColumn<QPoint>("point");     // on the editor window's surface
        QTest::addColumn<QString>("hoverText"); // `selitem` after a move to `point`

        // `war4` lies on the window's own surface, over everything on the picture.
        QTest::newRow("war4 hidden over car") << "war4" << "car" << QPointF(366, 278) << QPoint(373, 285)
                                              << "Car number data";
        // `speed` is drawn over `fuel` at the column they share.
        QTest::newRow("speed hidden over fuel") << "speed" << "fuel" << QPointF(352, 336) << QPoint(352, 343)
                                                << "Fuel data";
        QTest::newRow("rev1 hidden over the picture") << "rev1" << "" << QPointF() << QPoint(261, 285)
                                                      << "before";
    }

    void hiddenItemCannotBeHoveredOrDragged()
    {
        QFETCH(QString, hiddenItem);
        QFETCH(QString, itemBelow);
        QFETCH(QPointF, itemBelowPlace);
        QFETCH(QPoint, point);
        QFETCH(QString, hoverText);

        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        QWidget *surface = layout.editor()->client();
        QLineEdit *selitem = main->panel().selitem();
        // The layout calls take plain character pointers, so these byte arrays must live as long
        // as the pointers taken from them are used.
        const QByteArray hidden = hiddenItem.toLatin1();
        const QByteArray below = itemBelow.toLatin1();
        if (!below.isEmpty()) {
            layout.setLeft(below.data(), float(itemBelowPlace.x()));
            layout.setTop(below.data(), float(itemBelowPlace.y()));
        }

        // Shown, the item takes the pointer at that point.
        moveMouse(surface, point);
        QCOMPARE(selitem->text(), QString::fromLatin1(itemSpec(hidden.data()).itemText));

        // Either way the item below stays shown: the manager hides one field alone, and the view
        // options hide just the LED group while `car` belongs to Data.
        if (itemSpec(hidden.data()).group == Data)
            hideThroughManager(main, hiddenItem);
        else
            applyViewOptions(main, true, false);
        QVERIFY(!layout.isShown(hidden.data()));
        const QPointF hiddenPlace(layout.left(hidden.data()), layout.top(hidden.data()));
        LayoutItem *hiddenWidget = layout.item(hidden.data());
        const QColor hiddenColour = hiddenWidget->colour();

        // A marker replaces the text left by the first hover. The pointer then leaves the spot and
        // returns, so that the second move enters it afresh. For `rev1` the marker must still be
        // there after both moves.
        selitem->setText(QStringLiteral("before"));
        moveMouse(surface, QPoint(600, 20));
        moveMouse(surface, point);
        QCOMPARE(selitem->text(), hoverText);

        pressMouse(surface, point);
        // Compared while the button is still down, so a reaction of the hidden item to the press
        // would show.
        QCOMPARE(hiddenWidget->colour(), hiddenColour);
        moveMouse(surface, point + QPoint(10, 7));
        releaseMouse(surface, point + QPoint(10, 7));
        QCOMPARE(QPointF(layout.left(hidden.data()), layout.top(hidden.data())), hiddenPlace);
        if (!below.isEmpty()) {
            // The item below took the drag: its inner corner went under the pointer.
            const QPointF moved(layout.left(below.data()), layout.top(below.data()));
            // Only a change of place is required, so the test does not depend on where exactly the
            // drag leaves the item.
            QVERIFY(moved != itemBelowPlace);
        }
    }

    void hiddenItemKeepsItsPositionAndIsReadAndSetLikeAShownOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("rev1") << "rev1";
        QTest::newRow("war4") << "war4";
        QTest::newRow("car") << "car";
    }

    void hiddenItemKeepsItsPositionAndIsReadAndSetLikeAShownOne()
    {
        QFETCH(QString, name);
        const QByteArray item = name.toLatin1();
        const ItemSpec &spec = itemSpec(item.data());

        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        if (spec.group == Data)
            hideThroughManager(main, name);
        else
            applyViewOptions(main, true, false);
        QVERIFY(!layout.isShown(item.data()));

        // The imports, the layout file and the CPD import read and set it as for a shown one.
        QCOMPARE(layout.left(item.data()), float(spec.left));
        QCOMPARE(layout.top(item.data()), float(spec.top));
        // Both fractions can be held exactly in a float, and a negative left edge is allowed, so
        // the values must come back unrounded.
        layout.setTop(item.data(), 100.375f);
        layout.setLeft(item.data(), -20.25f);
        QCOMPARE(layout.left(item.data()), -20.25f);
        QCOMPARE(layout.top(item.data()), 100.375f);
        QVERIFY(!layout.isShown(item.data()));

        // Shown again, it is drawn where it was last set.
        applyViewOptions(main, true, true);
        QVERIFY(layout.isShown(item.data()));
        // The widget sits on whole pixels, -20 and 100, while the layout still returns -20.25. The
        // exact value is therefore not read back from the widget's position.
        QCOMPARE(layout.item(item.data())->pos(), QPoint(-20, 100));
        QCOMPARE(layout.left(item.data()), -20.25f);
    }
};

// Creates the application object and runs the slots. The class is defined in this source file, so
// the generated moc code has to be included after it.
QTEST_MAIN(TestVisibilityWindows)
#include "tst_visibilitywindows.moc"
