/*
 * Drives the main window as a user would, through toolbar clicks, menu choices, typing and mouse
 * moves, and checks what the window, its left panel and the layout then hold. Almost every test
 * starts its own ProgramFixture, so no state passes from one to the next. The layout is reached
 * through LayoutAccess, which opens the editor when a position is set, while existingEditor() only
 * reports whether there is one. Where a message box may appear, a MessageBoxAnswerer is created
 * before the action, since it has to answer while the action is still running, and its record is
 * examined afterwards.
 */
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "ui/windowopener.h"
#include "editor/editorwindow.h"
#include "formats/itemtable.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"
#include "support/messageboxanswerer.h"
#include "support/programfixture.h"
#include "support/useractions.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Lists one level of a menu, with "-" for a separator. A submenu appears only as its own caption,
// so "Load cockpit" stands in the File list while its two entries are checked through MNU_Load.
QStringList menuCaptions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// The button is found by its name in the strip, such as "Command1", not by its position.
void clickToolbar(MainWindow *main, const char *name)
{
    click(main->toolbar().button(name));
}

} // namespace

// The slots are independent of each other and may be run singly or in any order.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensMaximisedWithItsCaptionAndTheGp2Path()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        // windowState() is a set of flags, so the maximised bit is tested alone rather than the
        // whole value compared.
        QVERIFY(main->windowState() & Qt::WindowMaximized);
        // While the window is maximised, normalGeometry() still gives the rectangle it returns to
        // when restored.
        QCOMPARE(main->normalGeometry(), QRect(76, 101, 443, 434));
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Lumadash V 0.95 by ")));
        QCOMPARE(main->gp2Path(), QStringLiteral("c:\\gp2\\gp2.exe"));
        QCOMPARE(main->findChild<QLabel *>("gp2dir")->text(), QStringLiteral("c:\\gp2\\gp2.exe"));
        QVERIFY(main->workspace()->subWindowList().isEmpty()); // no editor until it is needed
    }

    void theMenusHoldTheirItemsInOrder()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        QStringList bar;
        for (const QAction *action : main->menuBar()->actions())
            bar << action->text();
        // The ampersands belong to the action texts: they mark the access keys and have to be part
        // of the comparison.
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Window", "&?"}));
        QCOMPARE(menuCaptions(main->findChild<QMenu *>("MNU_File")),
                 (QStringList{"Load cockpit", "Save to QMT...", "-", "Import from GP2.exe",
                              "Export to GP2.exe ...", "-", "Import LED from CPD file...",
                              "Import data from other QMT file ...", "-",
                              "Restore original GP2 Display", "-", "Quit"}));
        QCOMPARE(menuCaptions(main->findChild<QMenu *>("MNU_Load")),
                 (QStringList{"From QMT file", "From PCX file"}));
        QCOMPARE(menuCaptions(main->findChild<QMenu *>("MNU_Edit")), QStringList{"Data Manager"});
        QCOMPARE(menuCaptions(main->findChild<QMenu *>("MNU_Window")),
                 (QStringList{"GP2.EXE Info", "-", "Viewing option", "-", "Program configuration"}));
        QCOMPARE(menuCaptions(main->findChild<QMenu *>("MNU_Help")),
                 (QStringList{"Help", "-", "Credits", "Lumadash on the net", "-", "About"}));
        // The search takes in actions at every depth below the main window. A failure prints the
        // object name, as the loop alone would not tell which action is at fault.
        for (const QAction *action : main->findChildren<QAction *>()) {
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        }
    }

    void theToolbarButtonsStandAtTheirPlaces()
    {
        ProgramFixture program;
        const ToolbarStrip &strip = program.main()->toolbar();
        QCOMPARE(strip.height(), 35);
        // Pairs of button name and left edge. Within a block the step is 24 for buttons 25 wide,
        // so neighbours share one pixel column; between blocks a gap opens, as from 80 to 112.
        const std::pair<const char *, int> places[] = {
            {"Command1", 8}, {"Command2", 32}, {"Command3", 56}, {"Command14", 80},
            {"Command4", 112}, {"Command5", 136}, {"Command6", 168}, {"Command7", 192},
            {"Command8", 248}, {"Command9", 272}, {"Command10", 328}, {"Command11", 352},
            {"Command12", 376}};
        for (const auto &[name, x] : places)
            QCOMPARE(strip.button(name)->geometry(), QRect(x, 3, 25, 25));
        QCOMPARE(strip.changeButton()->text(), QStringLiteral("Change"));
        QCOMPARE(strip.gp2dir()->geometry(), QRect(504, 8, 169, 17));
    }

    void theCoordinatePanelRowsAndWhoMayType()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LeftPanel &panel = main->panel();
        QCOMPARE(panel.selitem()->text(), QStringLiteral("NO ITEM"));
        QVERIFY(panel.selitem()->isReadOnly());
        QVERIFY(panel.y10()->isReadOnly());
        QCOMPARE(panel.y10()->text(), QStringLiteral("0"));
        // Rows are numbered from 1 and stand 32 pixels apart: row 1 has its boxes at y = 96 + 0 +
        // 16 = 112, row 9 at 96 + 256 + 16 = 368. Only rows 3, 8 and 9 accept typing.
        for (int row = 1; row <= 9; ++row) {
            const bool editable = row == 3 || row == 8 || row == 9;
            QCOMPARE(panel.xd(row)->isReadOnly(), !editable);
            QCOMPARE(panel.yd(row)->isReadOnly(), !editable);
            QCOMPARE(panel.xd(row)->text(), QStringLiteral("0"));
            QCOMPARE(panel.xd(row)->geometry(), QRect(40, 96 + 32 * (row - 1) + 16, 25, 15));
            QCOMPARE(panel.yd(row)->geometry(), QRect(104, 96 + 32 * (row - 1) + 16, 25, 15));
        }
        // Gathers the text of every label under the panel, so a caption is found wherever it
        // stands.
        const QStringList labels = [&] {
            QStringList texts;
            for (const QLabel *label : panel.findChildren<QLabel *>())
                texts << label->text();
            return texts;
        }();
        for (const char *caption : {"Car n\u00b0 Data position", "Current lap time data position ",
                                    "Speed data position ", "Split (best) +/- data"})
            QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);

        // Typing reaches row 3, not row 1. The "0" the program set leaves the cursor before it,
        // as a text box does.
        QTest::keyClicks(panel.xd(3), "12");
        // A read-only line edit ignores typed keys, so row 1 has to keep its "0".
        QTest::keyClicks(panel.xd(1), "34");
        QCOMPARE(panel.xd(3)->text(), QStringLiteral("120"));
        QCOMPARE(panel.xd(1)->text(), QStringLiteral("0"));
    }

    // Starts with no editor and with marks in the panel, so it shows both what the button resets
    // and what it leaves: the nine coordinate rows go to "0", the y10 box and the item name stay.
    void newLayoutWithTheEditorClosedOpensItAndZeroesThePanel()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        // setText() also works on boxes that are read-only for the user, which is how y10 and
        // selitem get their marks.
        main->panel().xd(3)->setText("11");
        main->panel().y10()->setText("175");
        main->panel().selitem()->setText("Fuel data");
        clickToolbar(main, "Command1");
        LayoutAccess &layout = main->layout();
        // Asked through existingEditor(), which does not open one, so this proves that the click
        // did.
        QVERIFY(layout.existingEditor());
        for (const ItemSpec &spec : itemTable) {
            // DATA items are put at 0, 0; the others stand at the defaults of the item table, as
            // in a newly opened editor.
            const bool field = spec.group == Data;
            QCOMPARE(layout.left(spec.name), field ? 0.f : float(spec.left));
            QCOMPARE(layout.top(spec.name), field ? 0.f : float(spec.top));
            QVERIFY(layout.isShown(spec.name));
        }
        for (int row = 1; row <= 9; ++row) {
            QCOMPARE(main->panel().xd(row)->text(), QStringLiteral("0"));
            QCOMPARE(main->panel().yd(row)->text(), QStringLiteral("0"));
        }
        QCOMPARE(main->panel().y10()->text(), QStringLiteral("175"));
        QCOMPARE(main->panel().selitem()->text(), QStringLiteral("Fuel data"));
    }

    // With an editor already open, the button puts the fields at 0, 0 but keeps the places of the
    // other items, whether items are shown, and the editor itself.
    void newLayoutMovesOnlyTheSixFields()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        LayoutAccess &layout = main->layout();
        // Setting a position opens the editor, so existingEditor() below has a window to return.
        layout.setLeft("rev1", 12.5f);
        layout.setTop("hlp7", -4.f);
        layout.setShown("war2", false);
        layout.setShown("run", false);
        EditorWindow *editor = layout.existingEditor();
        clickToolbar(main, "Command1");
        clickToolbar(main, "Command1"); // twice is as once
        // The same pointer and a single subwindow show that the editor was kept, not replaced or
        // doubled.
        QCOMPARE(layout.existingEditor(), editor);
        QCOMPARE(main->workspace()->subWindowList().size(), 1);
        QCOMPARE(layout.left("rev1"), 12.5f);
        QCOMPARE(layout.top("hlp7"), -4.f);
        QVERIFY(!layout.isShown("war2"));
        QVERIFY(!layout.isShown("run"));
        // run was hidden above and is moved all the same: the reset does not depend on an item
        // being shown.
        QCOMPARE(layout.left("run"), 0.f);
        QCOMPARE(layout.top("lapdata"), 0.f);
        // A hover over a field afterwards writes "0" and "0" into its row again.
        main->panel().xd(2)->setText("x");
        // Row 2 already read "0" after the reset, so the "x" is put there first to make the new
        // write visible. All fields now lie on one another at 0, 0, hence the point where lapdata
        // is not covered.
        moveMouse(layout.item("lapdata"), {60, 5}); // clear of the other fields' stack
        QCOMPARE(main->panel().xd(2)->text(), QStringLiteral("0"));
        QCOMPARE(main->panel().yd(2)->text(), QStringLiteral("0"));
    }

    // Setting a position first gives the program an open editor and a changed layout, so a refusal
    // that lost either would show.
    void confirmQuitAnsweredNoKeepsEverything()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        main->layout().setLeft("rev3", 1.f);
        MessageBoxAnswerer answerer(QMessageBox::No);
        chooseMenu(main, "MNU_Quit");
        QCOMPARE(answerer.seen().size(), 1);
        const MessageBoxSeen &box = answerer.seen().first();
        QCOMPARE(box.text, QStringLiteral("Do you realy want to quit Lumadash ?"));
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // Yes is the default button, so pressing Enter in the box confirms the quit.
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QVERIFY(main->isVisible());
        QVERIFY(main->layout().existingEditor());
        QCOMPARE(main->layout().left("rev3"), 1.f);
    }

    void confirmQuitAnsweredYesEndsTheProgram()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        // A second window from the program's own opener shows that quitting closes more than the
        // main window.
        QWidget *other = program.windows().open<QWidget>("other", [] { return new QWidget; });
        MessageBoxAnswerer answerer(QMessageBox::Yes);
        chooseMenu(main, "MNU_Quit");
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY(!main->isVisible());
        QVERIFY(!other->isVisible());
    }

    // Unlike the Quit menu entry, closing the window directly asks nothing, even with an editor
    // open.
    void closingTheMainWindowClosesEveryWindowUnasked()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        main->layout().editor();
        QWidget *other = program.windows().open<QWidget>("other", [] { return new QWidget; });
        MessageBoxAnswerer answerer;
        main->close(); // the close box
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!main->isVisible());
        QVERIFY(!other->isVisible());
        // A closed window is also gone from the opener's records, so its name can be opened
        // afresh.
        QVERIFY(!program.windows().find("main"));
        QVERIFY(!program.windows().find("other"));
    }

    void thePrinterButtonOnlySaysSo()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        MessageBoxAnswerer answerer;
        clickToolbar(main, "Command5");
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Sorry, Not yet available"));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Lumadash"));
        QCOMPARE(answerer.seen().first().icon, QMessageBox::NoIcon);
        QCOMPARE(answerer.seen().first().buttons, QMessageBox::Ok);
        // The button must not open an editor as a side effect.
        QVERIFY(!main->layout().existingEditor());
    }

    void helpAndImportDataDoNothing()
    {
        ProgramFixture program;
        MainWindow *main = program.main();
        MessageBoxAnswerer answerer;
        // The fixture already has windows of its own, so the count is compared with the one taken
        // before rather than with a fixed number.
        const auto before = QApplication::topLevelWidgets().size();
        chooseMenu(main, "MNU_Hlp");
        chooseMenu(main, "MNU_importdata");
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
        QVERIFY(!main->layout().existingEditor());
    }

    // Uses a WindowOpener alone, without the program. The factory counts its calls, which tells a
    // window found again from one made anew.
    void oneWindowOfEachKind()
    {
        WindowOpener windows;
        int setups = 0;
        const auto create = [&] {
            ++setups;
            auto *window = new QLineEdit;
            window->setText("set up");
            return window;
        };
        QLineEdit *first = windows.open<QLineEdit>("one", create);
        first->setText("changed by the user");
        // While "one" is open, the factory is not called and the user's text survives.
        QLineEdit *second = windows.open<QLineEdit>("one", create);
        QCOMPARE(second, first);
        QCOMPARE(setups, 1);
        QCOMPARE(second->text(), QStringLiteral("changed by the user"));
        first->close();
        // After the close the same name calls the factory again, so the window comes back in its
        // initial state.
        QLineEdit *third = windows.open<QLineEdit>("one", create);
        QCOMPARE(setups, 2);
        QCOMPARE(third->text(), QStringLiteral("set up"));
        windows.closeAll();
    }
};

// Widgets need a full QApplication, which this macro sets up before the tests run.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
