/*
 * Drives the layout editor with simulated mouse and key events inside a running program, then
 * checks item positions, colours, stacking, focus and the texts in the left panel. Each test
 * builds its own ProgramFixture, so the expected numbers start from the default layout. Input goes
 * in at points local to a widget, and results are read back from the items, the layout access
 * object or the panel. A drag is a move, a press, further moves and a release, in that order, and
 * the item's position changes during the moves.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "support/programfixture.h"
#include "support/useractions.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace lumadash;
using namespace lumadash::test;

// A point given to the mouse helpers is local to the widget where it lies at that moment. Once a
// drag has moved an item, the same local point means another spot in the window, so several tests
// use the parent's or the client's coordinates instead.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private:
    // These read the panel as the user sees it, so coordinates are compared as text such as "262".
    // Rows are counted from 1.
    static QString selitem(MainWindow *main) { return main->panel().selitem()->text(); }
    static QString xd(MainWindow *main, int row) { return main->panel().xd(row)->text(); }
    static QString yd(MainWindow *main, int row) { return main->panel().yd(row)->text(); }

private Q_SLOTS:
    void theWindowIsAFixedChildOfTheWorkspace()
    {
        ProgramFixture program;
        EditorWindow *editor = program.main()->layout().editor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Lumadash V 0.95"));
        QCOMPARE(editor->mdiArea(), program.main()->workspace());
        // The client area inside the frame, not only the inner widget, is 631 x 480.
        QCOMPARE(editor->contentsRect().size(), QSize(631, 480));
        // The inner widget fills the contents rectangle exactly, so its point (0, 0) is the first
        // pixel inside the frame.
        QCOMPARE(editor->client()->geometry(), editor->contentsRect());
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(editor->minimumSize(), editor->maximumSize());
        QVERIFY(!(editor->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(editor->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The picture is wider than the 631 pixel client area, so its last nine columns are cut
        // off.
        QCOMPARE(editor->picture()->geometry(), QRect(0, 0, 640, 480));
        QCOMPARE(editor->curpic()->text(), QString());
        QVERIFY(editor->curpic()->geometry().top() >= 480); // below the visible area
    }

    void hoverNamesTheItemWithoutMovingIt()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *rev1 = main->layout().item("rev1");
        moveMouse(rev1, {3, 3});
        QCOMPARE(selitem(main), QStringLiteral("1st REV LED"));
        QCOMPARE(rev1->left(), 256.f);
        QCOMPARE(rev1->top(), 280.f);

        // Over the picture nothing changes; a click there writes "NO ITEM".
        CockpitPicture *picture = main->layout().editor()->picture();
        moveMouse(picture, {20, 20});
        QCOMPARE(selitem(main), QStringLiteral("1st REV LED"));
        // The click is sent to the top-level window, so Qt itself finds the widget under the
        // point, as it does for a real click.
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, inWindow(picture, {20, 20}));
        QCOMPARE(selitem(main), QStringLiteral("NO ITEM"));
        // Hovering puts the item's name back first; otherwise the "NO ITEM" left by the left click
        // would satisfy the check for the right click.
        moveMouse(rev1, {3, 3});
        QTest::mouseClick(main->windowHandle(), Qt::RightButton, {}, inWindow(picture, {20, 20}));
        QCOMPARE(selitem(main), QStringLiteral("NO ITEM"));
    }

    // Hovering a field names it and echoes its place into its own panel row alone, without
    // moving it.
    void everyFieldEchoesIntoItsOwnRow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("at"); // in the field
        QTest::newRow("car") << "car" << 1 << "256" << "400" << "Car number data" << QPoint(4, 4);
        QTest::newRow("lapdata") << "lapdata" << 2 << "336" << "376" << "Current lap data"
                                 << QPoint(8, 4);
        QTest::newRow("pos") << "pos" << 4 << "256" << "376" << "Drv position data" << QPoint(8, 4);
        QTest::newRow("fuel") << "fuel" << 5 << "352" << "336" << "Fuel data" << QPoint(8, 4);
        QTest::newRow("run") << "run" << 6 << "376" << "400" << "Runner in race data"
                             << QPoint(8, 4);
        QTest::newRow("speed") << "speed" << 7 << "320" << "336" << "Speed data" << QPoint(8, 4);
    }
    void everyFieldEchoesIntoItsOwnRow()
    {
        QFETCH(QString, field);
        QFETCH(int, row);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, caption);
        QFETCH(QPoint, at);
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *item = main->layout().item(field.toStdString());
        // Taken before the hover, so that the comparison at the end shows the hover moved nothing.
        const QPointF place(item->left(), item->top());
        moveMouse(item, at);
        QCOMPARE(selitem(main), caption);
        // The loop covers all nine rows, also 3, 8 and 9, which no field in the table uses; they
        // must stay at "0".
        for (int other = 1; other <= 9; ++other) {
            QCOMPARE(xd(main, other), other == row ? x : QStringLiteral("0"));
            QCOMPARE(yd(main, other), other == row ? y : QStringLiteral("0"));
        }
        QCOMPARE(QPointF(item->left(), item->top()), place);
        // The text in the panel and the item's own position must agree: "256" against 256.
        QCOMPARE(item->left(), x.toFloat());
        QCOMPARE(item->top(), y.toFloat());
    }

    void dragPutsTheInnerCornerUnderThePointer()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *rev1 = main->layout().item("rev1");
        moveMouse(rev1, {5, 5});
        pressMouse(rev1, {5, 5});
        QCOMPARE(rev1->colour(), LayoutItem::pressedColour);
        moveMouse(rev1, {6, 5});
        // The item's corner jumps to the pointer and the grab offset is dropped: 256 + 6 = 262 and
        // 280 + 5 = 285. A drag that kept the offset of 5 would have given 257 and 280.
        QCOMPARE(rev1->left(), 262.f);
        QCOMPARE(rev1->top(), 285.f);
        QCOMPARE(rev1->colour(), LayoutItem::pressedColour);
        // The corner now lies under the pointer, so local (0, 0) is the spot of the last move and
        // the release adds no movement.
        releaseMouse(rev1, {0, 0});
        QCOMPARE(rev1->colour(), LayoutItem::restColour);
        QCOMPARE(rev1->left(), 262.f);
        QCOMPARE(rev1->top(), 285.f);
    }

    void aFieldDragEchoesEveryMoveInsideItsBorder()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *car = main->layout().item("car");
        const QPoint grab(6, 6); // the field's inner corner is at (1, 1)
        moveMouse(car, grab);
        pressMouse(car, grab);
        // A field keeps its colour while pressed, unlike the LED items, which change to
        // pressedColour.
        QCOMPARE(car->colour(), LayoutItem::fieldColour);
        moveMouse(car, grab + QPoint(1, 0));
        // The pointer is at (7, 6) in the field. Less the border of 1 on each axis that leaves (6,
        // 5), which is added to the old place: 256 + 6 and 400 + 5.
        QCOMPARE(car->left(), 256.f + 6);
        QCOMPARE(car->top(), 400.f + 5);
        QCOMPARE(xd(main, 1), QStringLiteral("262"));
        QCOMPARE(yd(main, 1), QStringLiteral("405"));
        // The field now lies with its inner corner under the pointer; the next move follows it.
        moveMouse(car, {1 + 10, 1 + 0});
        // Local (11, 1) less the border is (10, 0), so the field moves from 262 to 272 and its top
        // stays at 405.
        QCOMPARE(car->left(), 272.f);
        QCOMPARE(car->top(), 405.f);
        QCOMPARE(xd(main, 1), QStringLiteral("272"));
        releaseMouse(car, {11, 1});
        QCOMPARE(car->colour(), LayoutItem::fieldColour);
    }

    void bothButtonsHeldDoNotDrag()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *rev2 = main->layout().item("rev2");
        moveMouse(rev2, {5, 5});
        pressMouse(rev2, {5, 5}, Qt::LeftButton);
        pressMouse(rev2, {5, 5}, Qt::RightButton);
        QCOMPARE(rev2->colour(), LayoutItem::pressedColour);
        // Both buttons are down, so this move must not drag even though the left one is held; a
        // drag would put the item at 281, 289.
        moveMouse(rev2, {9, 9});
        QCOMPARE(rev2->left(), 272.f);
        QCOMPARE(rev2->top(), 280.f);
        QCOMPARE(selitem(main), QStringLiteral("2nd REV LED"));
        releaseMouse(rev2, {9, 9}, Qt::RightButton); // the first release turns it red
        QCOMPARE(rev2->colour(), LayoutItem::restColour);
        // The position is checked once more after the last release, since letting go must not move
        // the item either.
        releaseMouse(rev2, {9, 9}, Qt::LeftButton);
        QCOMPARE(rev2->left(), 272.f);
    }

    void theRightButtonOnlyChangesTheColour()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *gear = main->layout().item("gear");
        moveMouse(gear, {5, 5});
        pressMouse(gear, {5, 5}, Qt::RightButton);
        QCOMPARE(gear->colour(), LayoutItem::pressedColour);
        moveMouse(gear, {15, 20});
        // A drag by this move would have ended at 312 + 15 = 327 and 240 + 20 = 260; with the
        // right button the item stays put.
        QCOMPARE(gear->left(), 312.f);
        QCOMPARE(gear->top(), 240.f);
        releaseMouse(gear, {15, 20}, Qt::RightButton);
        QCOMPARE(gear->colour(), LayoutItem::restColour);
    }

    void theDraggedItemKeepsThePointerUntilTheRelease()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutItem *spread1 = main->layout().item("spread1");
        LayoutItem *type1 = main->layout().item("type1");
        moveMouse(spread1, {0, 0});
        pressMouse(spread1, {0, 0});
        // Past the left edge of the picture and across another item: spread1 follows.
        const QPoint overType1 = type1->mapTo(spread1->parentWidget(), QPoint(2, 2));
        // The target is given in the parent's coordinates because spread1 moves during the drag,
        // while its parent stays where it is.
        moveMouse(spread1->parentWidget(), overType1);
        QCOMPARE(spread1->left(), float(overType1.x()));
        // The pointer is over type1, but the pressed item still receives the events, so the name
        // does not change.
        QCOMPARE(selitem(main), QStringLiteral("Opposition spread LED : 1"));
        moveMouse(spread1->parentWidget(), {-30, 200});
        // Nothing clamps the position to the picture: a pointer 30 pixels left of its edge gives a
        // left of -30.
        QCOMPARE(spread1->left(), -30.f);
        QCOMPARE(spread1->top(), 200.f);
        releaseMouse(spread1->parentWidget(), {-30, 200});
        QCOMPARE(spread1->left(), -30.f);
        // The item that was crossed must be untouched.
        QCOMPARE(type1->left(), 136.f);
        QCOMPARE(type1->top(), 440.f);
    }

    void aPressOnThePictureKeepsThePointerFromTheItems()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        CockpitPicture *picture = main->layout().editor()->picture();
        LayoutItem *rev1 = main->layout().item("rev1");
        moveMouse(picture, {10, 10});
        pressMouse(picture, {10, 10});
        // The point is 2 pixels inside rev1, whose corner is at (256, 280), yet the picture was
        // pressed and keeps receiving the moves.
        moveMouse(picture, {258, 282}); // over rev1
        QCOMPARE(selitem(main), QStringLiteral("NO ITEM"));
        QCOMPARE(rev1->left(), 256.f);
        releaseMouse(picture, {258, 282});
        QCOMPARE(rev1->left(), 256.f);
    }

    void theWindowSurfaceSaysNoWhereThePictureLeavesItUncovered()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        EditorWindow *editor = main->layout().editor();
        // Shrinking the picture bares the client widget at (400, 300). That surface writes "NO" on
        // a mere move, while the picture writes "NO ITEM" and only on a press.
        editor->picture()->setPictureSize(200, 100);
        moveMouse(editor->client(), {400, 300});
        QCOMPARE(selitem(main), QStringLiteral("NO"));
        moveMouse(main->layout().item("war4"), {2, 2}); // on the window surface, still reachable
        QCOMPARE(selitem(main), QStringLiteral("Warning 4 LED"));
    }

    void anItemOverAnotherReceivesThePointerAndIsDrawnOnTop()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        EditorWindow *editor = main->layout().editor();
        LayoutItem *war4 = main->layout().item("war4");
        LayoutItem *rev1 = main->layout().item("rev1");
        // Drag war4 (on the window's surface) onto rev1 (on the picture).
        moveMouse(war4, {0, 0});
        pressMouse(war4, {0, 0});
        // The picture sits at (0, 0) in the client widget, so places on the two can be compared
        // directly although the items have different parents. The pointer goes 4 pixels into rev1
        // on both axes.
        moveMouse(editor->client(), {256 + 4, 280 + 4});
        QCOMPARE(war4->left(), 260.f);
        QCOMPARE(war4->top(), 284.f);
        // Held, war4 is green; over the overlap the green of war4 is what is seen.
        const QImage seen = editor->client()->grab().toImage();
        // (262, 286) lies inside both items, war4 starting at (260, 284) and rev1 at (256, 280).
        // The grab shows which is painted last.
        QCOMPARE(QColor(seen.pixel(262, 286)), LayoutItem::pressedColour);
        QCOMPARE(QColor(seen.pixel(257, 281)), LayoutItem::restColour); // rev1 outside the overlap
        // The button must be up before the next move, or that move would drag war4 on instead of
        // hovering.
        releaseMouse(editor->client(), {260, 284});
        moveMouse(editor->client(), {263, 287});
        QCOMPARE(selitem(main), QStringLiteral("Warning 4 LED"));
        // Local (1, 1) of rev1 is (257, 281), left of and above war4, so rev1 still gets the
        // pointer there.
        moveMouse(rev1, {1, 1});
        QCOMPARE(selitem(main), QStringLiteral("1st REV LED"));
    }

    void speedIsDrawnOverFuelWhereTheyTouch()
    {
        ProgramFixture program;
        // childAt returns the topmost child at a point, so it tells the stacking without any
        // painting.
        CockpitPicture *picture = program.main()->layout().editor()->picture();
        for (int y = 336; y <= 350; ++y)
            QCOMPARE(picture->childAt(352, y)->objectName(), QStringLiteral("speed"));
        // Column 352 is shared, as fuel starts there and speed reaches it; one pixel further right
        // only fuel is left.
        QCOMPARE(picture->childAt(353, 340)->objectName(), QStringLiteral("fuel"));
    }

    void positionsKeepTheirFractionAndHaveNoBounds()
    {
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        layout.setLeft("pos", -20.f);
        layout.setTop("pos", 376.0714f);
        QCOMPARE(layout.left("pos"), -20.f);
        // QCOMPARE on floats allows a tiny relative difference, but 376 instead of 376.0714 is far
        // outside it, so a position rounded on the way would fail.
        QCOMPARE(layout.top("pos"), 376.0714f);
        // The widget itself can only sit on whole pixels; the fraction is kept beside it, not in
        // pos().
        QCOMPARE(layout.item("pos")->pos(), QPoint(-20, 376));
        layout.setLeft("detail1", 5000.5f);
        QCOMPARE(layout.left("detail1"), 5000.5f);
    }

    void noControlOutOfSightTakesTheFocus()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        click(main->toolbar().button("Command1")); // NewLayout
        EditorWindow *editor = main->layout().existingEditor();
        QVERIFY(editor);
        // Typing at once, and after a click into the editor, reaches no hidden box.
        for (const char *key : {"7", "x"})
            QTest::keyClick(main->windowHandle(), key[0]);
        // A click can move the focus, so the typing is tried again after it.
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                          inWindow(editor->picture(), {20, 20}));
        QTest::keyClick(main->windowHandle(), 'y');
        QCOMPARE(editor->curpic()->text(), QString());
        // The focus, wherever Tab takes it, is on a control in sight.
        for (int press = 0; press < 40; ++press) {
            // Read afresh in each round and checked before Tab is pressed, so the control that has
            // the focus at the start is tested as well.
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            // isVisible() would not do here: it is also true for a shown widget lying wholly
            // outside its parent's area, as curpic does. The visible region is empty for such a
            // widget.
            QVERIFY2(!focused->visibleRegion().isEmpty(), qPrintable(focused->objectName()));
            QTest::keyClick(main->windowHandle(), Qt::Key_Tab);
        }
        // Repeated after the tabbing, which must not have put text into the box either.
        QCOMPARE(editor->curpic()->text(), QString());
    }

    void noKeyClosesTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void noKeyClosesTheEditor()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        // This also opens the editor, since none exists yet, so existingEditor() has one to
        // return. The value 10 marks this layout against the default of 256.
        layout.setLeft("rev1", 10.f);
        // A QPointer turns null when its window is deleted, so the check after the key press can
        // be made even if the key did close the editor.
        const QPointer<EditorWindow> editor = layout.existingEditor();
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                          inWindow(editor->picture(), {20, 20}));
        // Without this the test could pass only because the key went to some other window.
        QCOMPARE(main->workspace()->activeSubWindow(), editor.data());
        QTest::keyClick(main->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(layout.existingEditor(), editor.data());
        // A left of 256 would mean that the editor had been closed and created again with the
        // default layout.
        QCOMPARE(layout.left("rev1"), 10.f);
    }

    void noActionOfTheProgramHasAShortcutKey()
    {
        ProgramFixture program;
        // The editor is opened first so that the actions on its widgets are searched too.
        program.main()->layout().editor();
        // The list holds every widget of the process, hidden ones included, so a shortcut in a
        // menu that is not open is found as well.
        for (const QWidget *widget : QApplication::allWidgets()) {
            for (const QAction *action : widget->actions()) {
                QVERIFY2(action->shortcuts().isEmpty(),
                         qPrintable(widget->objectName() + u' ' + action->text()));
            }
        }
    }

    void closingTheEditorDiscardsTheLayout()
    {
        ProgramFixture program;
        LayoutAccess &layout = program.main()->layout();
        layout.setLeft("rev1", 10.f);
        layout.setShown("war1", false);
        layout.existingEditor()->close();
        // Must come before the layout is read below, because left() opens a new editor when there
        // is none.
        QVERIFY(!layout.existingEditor());
        QCOMPARE(program.main()->panel().selitem()->text(), QStringLiteral("NO ITEM"));
        QCOMPARE(layout.left("rev1"), 256.f); // created again with the default layout
        // Both kinds of change are gone, the position and the hidden state.
        QVERIFY(layout.isShown("war1"));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the test slots.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
