/*
 * Opens the export, import and restore windows the way a user would and checks their captions,
 * boxes and closing. QTest runs each `_data` slot before the test of the same name and calls that
 * test once for each row; QFETCH then reads the columns by name. Each test function builds its own
 * ProgramFixture, so no ticks, open windows or editor carry over from one row to the next. A menu
 * item name opens a window and a window name finds it again, so a row must give the two as a
 * matching pair.
 */
#include "app/mainwindow.h"
#include "app/toolbarstrip.h"
#include "editor/layoutaccess.h"
#include "gp2exe/transferwindow.h"
#include "support/programfixture.h"
#include "support/transferwindows.h"
#include "support/useractions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace lumadash;
using namespace lumadash::test;

// The export, import and restore windows share one shape; each use has its own captions, size,
// keyboard order and "Select all".
class TestTransferWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The column names and types must agree with the QFETCH calls in shape(), since QTest matches
    // them by name at run time and not when compiling. Captions are compared character for
    // character, so their odd spellings and the differing dots of the LED caption are part of what
    // is tested.
    void shape_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("ledCaption");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QSize>("clientSize");
        QTest::newRow("export") << "MNU_Export" << "exportmenu" << "Export options"
                                << "Select item(s) to export" << "LED, Gauges ..." << "Export"
                                << QSize(196, 158);
        QTest::newRow("import") << "MNU_import" << "importmenu" << "Import options"
                                << "Select item(s) to import" << "LEDS, Gauges ." << "Import"
                                << QSize(196, 156);
        QTest::newRow("restore") << "MNU_Restaure" << "restore" << "Resore original value"
                                 << "Select item(s) to restore" << "LED, Gauges ..." << "Restore"
                                 << QSize(194, 155);
    }

    void shape()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(QString, caption);
        QFETCH(QString, frame);
        QFETCH(QString, ledCaption);
        QFETCH(QString, action);
        QFETCH(QSize, clientSize);
        ProgramFixture program;
        // openByMenu() can give null, so the pointer is verified before it is used; a failed
        // QVERIFY returns from the test at once.
        TransferWindow *window = openByMenu(program.main(), menuItem, windowName);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), clientSize);
        QCOMPARE(window->findChild<QGroupBox *>()->title(), frame);
        QCOMPARE(checkBox(window, "Check1")->text(), QStringLiteral("DATA"));
        QCOMPARE(checkBox(window, "Check2")->text(), ledCaption);
        QCOMPARE(window->findChild<QPushButton *>("Command4")->text(), action);
        QCOMPARE(window->findChild<QPushButton *>("Command5")->text(), QStringLiteral("Cancel"));
        // The two group boxes and "Select all" start ticked. The name is passed to QVERIFY2 so
        // that a failure tells which box of the loop was wrong.
        for (const char *name : {"Check1", "Check2", "Check5"}) {
            QVERIFY2(checkBox(window, name)->isChecked(), name);
            QVERIFY(checkBox(window, name)->isEnabled());
        }
        // These two boxes are shown but cannot be used: they must be both clear and disabled.
        for (const char *name : {"Check3", "Check4"}) {
            QVERIFY2(!checkBox(window, name)->isChecked(), name);
            QVERIFY2(!checkBox(window, name)->isEnabled(), name);
        }
        QCOMPARE(checkBox(window, "Check3")->text(), QStringLiteral("Fixed text"));
        QCOMPARE(checkBox(window, "Check4")->text(), QStringLiteral("Misc. Text"));
    }

    // The import window has three further buttons that exist and are enabled but are placed out of
    // sight. Its height is 156 in the import row of shape(), so a button whose top is at 156 or
    // more lies wholly below the visible part.
    void importButtonsLieBelowTheClientArea()
    {
        ProgramFixture program;
        TransferWindow *window = openByMenu(program.main(), "MNU_import", "importmenu");
        QVERIFY(window);
        const QStringList captions{"Import DATA", "Import LED", "Back to menu"};
        for (int i = 0; i < 3; ++i) {
            // Object names count from 1 and the captions from 0: i = 0 pairs "Command1" with
            // "Import DATA".
            auto *button = window->findChild<QPushButton *>(QStringLiteral("Command%1").arg(i + 1));
            QVERIFY(button);
            QCOMPARE(button->text(), captions[i]);
            QVERIFY(button->isEnabled());
            QVERIFY(button->geometry().top() >= window->height());
        }
    }

    // `setsGroups` tells whether "Select all" passes its own state on to the two group boxes. In
    // the restore window it does not, and the boxes there change only when clicked themselves.
    void selectAll_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<bool>("setsGroups");
        QTest::newRow("export") << "MNU_Export" << "exportmenu" << true;
        QTest::newRow("import") << "MNU_import" << "importmenu" << true;
        QTest::newRow("restore") << "MNU_Restaure" << "restore" << false;
    }

    void selectAll()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(bool, setsGroups);
        ProgramFixture program;
        TransferWindow *window = openByMenu(program.main(), menuItem, windowName);
        QVERIFY(window);
        QCheckBox *data = checkBox(window, "Check1");
        QCheckBox *leds = checkBox(window, "Check2");
        QCheckBox *all = checkBox(window, "Check5");

        // All three boxes start ticked, so the first click clears "Select all". With `setsGroups`
        // true both group boxes go clear with it; with false they stay ticked, hence the negated
        // comparison.
        click(all);
        QVERIFY(!all->isChecked());
        QCOMPARE(data->isChecked(), !setsGroups);
        QCOMPARE(leds->isChecked(), !setsGroups);

        click(all);
        QVERIFY(all->isChecked());
        QVERIFY(data->isChecked());
        QVERIFY(leds->isChecked());

        // A group box never changes "Select all".
        click(data);
        QVERIFY(!data->isChecked());
        QVERIFY(all->isChecked());
        click(leds);
        QVERIFY(!leds->isChecked());
        QVERIFY(all->isChecked());

        // Space on "Select all" acts as a click does.
        all->setFocus();
        pressKey(window, Qt::Key_Space);
        QVERIFY(!all->isChecked());
        pressKey(window, Qt::Key_Space);
        QVERIFY(all->isChecked());
        // Both group boxes were cleared by hand above. The second Space ticks them again where
        // "Select all" passes its state on (export, import); in the restore window they are still
        // clear.
        QCOMPARE(data->isChecked(), setsGroups);
        QCOMPARE(leds->isChecked(), setsGroups);
    }

    void opensOnceAndKeepsItsBoxes_data()
    {
        QTest::addColumn<QString>("toolbarButton");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::newRow("export") << "Command9" << "MNU_Export" << "exportmenu";
        QTest::newRow("import") << "Command8" << "MNU_import" << "importmenu";
    }

    // The window is opened from the toolbar and then asked for again from the menu. The same
    // pointer shows that no second window was made, and the box still being clear shows that the
    // open one was not reset to its ticked start.
    void opensOnceAndKeepsItsBoxes()
    {
        QFETCH(QString, toolbarButton);
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        ProgramFixture program;
        MainWindow *main = program.main();
        click(main->toolbar().button(qPrintable(toolbarButton)));
        QWidget *window = main->windows().find(windowName);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        click(checkBox(window, "Check1"));
        chooseMenu(main, menuItem);
        QCOMPARE(main->windows().find(windowName), window);
        QVERIFY(!checkBox(window, "Check1")->isChecked());
    }

    void cancelAndEscapeClose_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<bool>("escape");
        // Two ways of closing times three windows give six rows, named for example "export,
        // Cancel" and "restore, Escape".
        for (bool escape : {false, true}) {
            const char *how = escape ? "Escape" : "Cancel";
            QTest::addRow("export, %s", how) << "MNU_Export" << "exportmenu" << escape;
            QTest::addRow("import, %s", how) << "MNU_import" << "importmenu" << escape;
            QTest::addRow("restore, %s", how) << "MNU_Restaure" << "restore" << escape;
        }
    }

    void cancelAndEscapeClose()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(bool, escape);
        ProgramFixture program;
        TransferWindow *window = openByMenu(program.main(), menuItem, windowName);
        QVERIFY(window);
        if (escape)
            pressKey(window, Qt::Key_Escape);
        else
            clickNamed(window, "Command5");
        QVERIFY(!isOpen(program.main(), windowName));
        // Nothing was read: no editor window came into being.
        QVERIFY(!program.main()->layout().existingEditor());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below it
// or the program does not link.
QTEST_MAIN(TestTransferWindow)
#include "tst_transferwindow.moc"
