/*
 * Follows the keyboard focus through windows opened from the main window's menu. Each row of the
 * data slot names a menu item, the window it opens and the controls expected to hold the focus, in
 * order. The test opens the window, waits until it is active and presses Tab from one name to the
 * next, comparing the focused control at every step.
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

// Where the focus stands when a window opens and where each Tab takes it, round to the start.
class TestTabOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabWalksTheWindowsOrder_data()
    {
        // The first name is where the focus stands before any key, and the last repeats the first
        // to show that the round closes. A list of six names therefore means five presses of Tab.
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QStringList>("focusRound"); // at opening, then after each Tab

        QTest::newRow("export") << "MNU_Export" << "exportmenu"
                                << QStringList{"Command5", "Command4", "Check2", "Check1",
                                               "Check5", "Command5"};
        QTest::newRow("import") << "MNU_import" << "importmenu"
                                << QStringList{"Command1", "Command2", "Command3", "Command4",
                                               "Command5", "Check1", "Check2", "Check5",
                                               "Command1"};
        QTest::newRow("restore") << "MNU_Restaure" << "restore"
                                 << QStringList{"Check5", "Check1", "Check2", "Command4",
                                                "Command5", "Check5"};
        QTest::newRow("config") << "MNU_Config" << "config"
                                << QStringList{"Command2", "Command3", "Drive1", "Dir1",
                                               "Command2"};
        QTest::newRow("importcpd") << "MNU_CPD" << "importcpd"
                                   << QStringList{"Command1", "lbldir", "File1", "Dir1",
                                                  "Drive1", "Command2", "Command1"};
        QTest::newRow("openpicture") << "MNU_Cockpit" << "openpicture"
                                     << QStringList{"Drive1", "Dir1", "File1", "lblpic",
                                                    "Command1", "Command2", "Drive1"};
        // Gives Check1 to Check10, the two buttons and Check1 again: 13 names, 12 presses.
        QStringList manager{"Check1"};
        for (int number = 2; number <= 10; ++number)
            manager.append(QStringLiteral("Check%1").arg(number));
        manager << "Command1" << "Command2" << "Check1";
        QTest::newRow("manager") << "MNU_Data" << "manager" << manager;
        QTest::newRow("viewopt") << "MNU_Viewing" << "viewopt"
                                 << QStringList{"Command1", "Command2", "data", "led",
                                                "Command1"};
    }
    void tabWalksTheWindowsOrder()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(QStringList, focusRound);

        TestDrives drives;
        ProgramFixture program;
        chooseMenu(program.main(), menuItem);
        QWidget *window = program.main()->windows().find(windowName);
        QVERIFY(window);
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // checks below need an active window, not merely a visible one.
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (qsizetype i = 0; i < focusRound.size(); ++i) {
            // No key before the first name, which tests the focus at opening.
            if (i > 0)
                pressKey(window, Qt::Key_Tab);
            const QString &name = focusRound[i];
            QWidget *control = window->findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY(window->focusWidget());
            // The name is compared first because it makes a readable failure. The pointer then
            // rules out another control of the same name, and the last check shows that the focus
            // is the application's, not only the one the window remembers.
            QCOMPARE(window->focusWidget()->objectName(), name);
            QCOMPARE(window->focusWidget(), control);
            QCOMPARE(QApplication::focusWidget(), control);
        }
    }
};

QTEST_MAIN(TestTabOrders)
#include "tst_taborders.moc"
