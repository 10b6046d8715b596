/*
 * Opens the program's file windows from its menu and checks that clicking a name in the file list
 * writes its full path into the path box. The files are created before the program starts, then
 * each window is found by name, and the list and path box inside it by object name. The clicks are
 * mixed with typing, because a click on an already selected name must write the path again
 * although the selection does not change.
 */
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "browser/filelist.h"
#include "support/browseractions.h"
#include "support/filebytes.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

// Every click on a file name of the file windows, as a user makes it.
class TestFileListClicks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyClickOnAFileWritesItsPath_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("pathBoxName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("writes"); // else the list cannot be clicked
        // The save window shows its files in a disabled list, so a click there must leave the path
        // box as it was.
        QTest::newRow("save") << "MNU_Save" << "save" << "lbldir" << "qmt" << false;
        QTest::newRow("openfile") << "MNU_Open" << "openfile" << "lbldir" << "qmt" << true;
        QTest::newRow("importcpd") << "MNU_CPD" << "importcpd" << "lbldir" << "cpd" << true;
        QTest::newRow("openpicture") << "MNU_Cockpit" << "openpicture" << "lblpic" << "pcx" << true;
    }

    void everyClickOnAFileWritesItsPath()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(QString, pathBoxName);
        QFETCH(QString, extension);
        QFETCH(bool, writes);
        TestDrives drives;
        const QString first = "first." + extension;
        const QString second = "second." + extension;
        writeFile(drives.working() + '/' + first, {});
        writeFile(drives.working() + '/' + second, {});
        ProgramFixture program;
        chooseMenu(program.main(), menuItem);
        QWidget *window = program.main()->windows().find(windowName);
        QVERIFY(window);
        // Clicks and keys need the window on screen, so this wait comes before any input.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->findChild<FileList *>(QStringLiteral("File1"));
        auto *pathBox = window->findChild<QLineEdit *>(pathBoxName);
        QVERIFY(list);
        QVERIFY(pathBox);
        QCOMPARE(list->isEnabled(), writes);
        const auto pathOf = [&](const QString &name) {
            return QDir::toNativeSeparators(drives.working() + '/' + name);
        };

        pickFile(list, first);
        QCOMPARE(pathBox->text(), writes ? pathOf(first) : QString());

        // A path edited by hand is set back by clicking the selected file again.
        typeInto(pathBox, "x");
        // Typing adds to the end of the text, so this is the picked path plus "x", or just "x" in
        // the save window.
        const QString edited = pathBox->text();
        QCOMPARE(edited, (writes ? pathOf(first) : QString()) + "x");
        pickFile(list, first);
        QCOMPARE(pathBox->text(), writes ? pathOf(first) : edited);
        // Clicking again with the path already restored must change nothing.
        pickFile(list, first);
        QCOMPARE(pathBox->text(), writes ? pathOf(first) : edited);

        pickFile(list, second);
        QCOMPARE(pathBox->text(), writes ? pathOf(second) : edited);
        typeInto(pathBox, "y");
        pickFile(list, second);
        // In the save window the typed letters simply pile up, giving "xy"; elsewhere the click
        // discards the "y".
        QCOMPARE(pathBox->text(), writes ? pathOf(second) : edited + "y");
        pickFile(list, first);
        QCOMPARE(pathBox->text(), writes ? pathOf(first) : edited + "y");
    }

    // A double click picks the file once and does no more.
    void aDoubleClickOnAFileWritesItsPath()
    {
        TestDrives drives;
        writeFile(drives.working() + "/only.qmt", {});
        ProgramFixture program;
        chooseMenu(program.main(), QStringLiteral("MNU_Open"));
        QWidget *window = program.main()->windows().find(QStringLiteral("openfile"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->findChild<FileList *>(QStringLiteral("File1"));
        auto *pathBox = window->findChild<QLineEdit *>(QStringLiteral("lbldir"));
        pickFile(list, "only.qmt");
        // Spoils the path first, so that the double click has something visible to put right.
        typeInto(pathBox, "x");
        // The event goes to the native window, so the centre of the item is converted from the
        // list's viewport to window coordinates. Item 0 is "only.qmt", the one file there.
        const QPoint place = inWindow(list->viewport(), list->visualItemRect(list->item(0)).center());
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, place);
        QCOMPARE(pathBox->text(), QDir::toNativeSeparators(drives.working() + "/only.qmt"));
        // Still being open shows that the double click did not also confirm the choice and close
        // the window.
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestFileListClicks)
#include "tst_filelistclicks.moc"
