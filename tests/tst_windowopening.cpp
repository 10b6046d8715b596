/*
 * Checks that menu items, toolbar buttons and the Change button each open the right window, and
 * only that one. A table pairs every control with the name of its window; the test compares the
 * visible top-level windows before the first use, after it and after a second use. The window's
 * object name and the name used to look it up must be the same, since both are checked against one
 * table entry.
 */
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QApplication>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The names of the top-level windows on the screen, sorted.
QStringList shownWindows()
{
    // Hidden top-level widgets are left out, as Qt lists those too. Names are not made unique, so
    // a second window of the same name would appear twice and make the comparison fail.
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(widget->objectName());
    }
    names.sort();
    return names;
}

} // namespace

// Which menu item and which toolbar button opens which window: each opens its own window alone,
// and asked again brings the same one forward without a second.
class TestWindowOpening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachControlOpensItsWindowOnce_data()
    {
        // The control's name alone does not tell how to reach it, so the second column selects the
        // way. Several windows have two or three rows because more than one control opens them:
        // `config` is reached from the menu, the toolbar and the Change button.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how"); // "menu", "toolbar" or "change" (the Change button)
        QTest::addColumn<QString>("window");

        QTest::newRow("MNU_Open") << "MNU_Open" << "menu" << "openfile";
        QTest::newRow("MNU_Cockpit") << "MNU_Cockpit" << "menu" << "openpicture";
        QTest::newRow("MNU_Save") << "MNU_Save" << "menu" << "save";
        QTest::newRow("MNU_import") << "MNU_import" << "menu" << "importmenu";
        QTest::newRow("MNU_Export") << "MNU_Export" << "menu" << "exportmenu";
        QTest::newRow("MNU_CPD") << "MNU_CPD" << "menu" << "importcpd";
        QTest::newRow("MNU_Restaure") << "MNU_Restaure" << "menu" << "restore";
        QTest::newRow("MNU_Data") << "MNU_Data" << "menu" << "manager";
        QTest::newRow("MNU_GP2info") << "MNU_GP2info" << "menu" << "gpinfo";
        QTest::newRow("MNU_Viewing") << "MNU_Viewing" << "menu" << "viewopt";
        QTest::newRow("MNU_Config") << "MNU_Config" << "menu" << "config";
        QTest::newRow("MNU_Credits") << "MNU_Credits" << "menu" << "credits";
        QTest::newRow("MNU_Net") << "MNU_Net" << "menu" << "web";
        QTest::newRow("MNU_About") << "MNU_About" << "menu" << "about";
        QTest::newRow("Command2") << "Command2" << "toolbar" << "openpicture";
        QTest::newRow("Command3") << "Command3" << "toolbar" << "openfile";
        QTest::newRow("Command14") << "Command14" << "toolbar" << "save";
        QTest::newRow("Command4") << "Command4" << "toolbar" << "config";
        QTest::newRow("Command6") << "Command6" << "toolbar" << "gpinfo";
        QTest::newRow("Command7") << "Command7" << "toolbar" << "viewopt";
        QTest::newRow("Command8") << "Command8" << "toolbar" << "importmenu";
        QTest::newRow("Command9") << "Command9" << "toolbar" << "exportmenu";
        QTest::newRow("Command10") << "Command10" << "toolbar" << "about";
        QTest::newRow("Command11") << "Command11" << "toolbar" << "credits";
        QTest::newRow("Command12") << "Command12" << "toolbar" << "web";
        QTest::newRow("Command13 Change") << "Command13" << "change" << "config";
    }
    void eachControlOpensItsWindowOnce()
    {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, window);

        // Declared before the program, so it is set up first and is destroyed after the program
        // has gone.
        TestDrives drives;
        ProgramFixture program;
        MainWindow *main = program.main();
        const auto choose = [&] { useMainControl(main, how, control); };
        // Taken before the control is used, so the test need not know which windows the program
        // shows at start. The new name is added and the list sorted again to match shownWindows().
        QStringList expected = shownWindows();
        expected.append(window);
        expected.sort();

        choose();
        QWidget *opened = main->windows().find(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        QCOMPARE(shownWindows(), expected);

        // The same pointer shows that the first window was kept and not replaced; the unchanged
        // list shows that no second one was opened beside it.
        choose();
        QCOMPARE(main->windows().find(window), opened);
        QCOMPARE(shownWindows(), expected);
    }
};

QTEST_MAIN(TestWindowOpening)
#include "tst_windowopening.moc"
