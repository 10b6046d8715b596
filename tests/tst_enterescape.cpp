/*
 * Opens windows of the program one at a time, sends each a single key and checks which button
 * reported a click. A data row names the menu item, the window, what to prepare and the expected
 * outcome; the test body builds drives, sample files and a program afresh for that row. Signal
 * spies on the window's buttons count the clicks, and a text snapshot of the layout shows whether
 * a key that pressed nothing had some other effect. Spies and snapshot are set up after the
 * preparations, which would otherwise count as effects of the key.
 */
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "browser/filelist.h"
#include "formats/itemtable.h"
#include "editor/layoutaccess.h"
#include "support/browseractions.h"
#include "support/filebytes.h"
#include "support/messageboxanswerer.h"
#include "support/programfixture.h"
#include "support/testdrives.h"
#include "support/useractions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The editor and every item's place and visibility, as text; "no editor" while it is closed.
QStringList layoutState(LayoutAccess &layout)
{
    // A closed editor gives a list of one entry that no open editor can give, so an editor opened
    // or closed between two snapshots shows up as a difference.
    if (!layout.existingEditor())
        return {QStringLiteral("no editor")};
    // The address stands for the identity of the editor: one closed and made anew normally gets
    // another address and is noticed, even with every item back in its place.
    QStringList state{QString::number(quintptr(layout.existingEditor()))};
    for (const ItemSpec &spec : itemTable)
        state.append(QStringLiteral("%1 %2 %3 %4").arg(spec.name).arg(layout.left(spec.name))
                             .arg(layout.top(spec.name)).arg(layout.isShown(spec.name)));
    return state;
}

} // namespace

// Which button Enter or Escape presses in each window, with the focus on a given control: exactly
// that button, or none at all; a key that presses nothing changes nothing.
class TestEnterEscape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty pick, tick or focus makes the test body skip that step. The names of controls and
    // buttons are object names and are compared letter by letter.
    void aKeyPressesTheButtonOfItsFocus_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("pick");    // a file picked in the file list first
        QTest::addColumn<QString>("tick");    // a box clicked first
        QTest::addColumn<QString>("focus");   // empty: where it stands at opening
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed"); // empty: no button
        QTest::addColumn<int>("open");        // 1 open after, 0 closed, -1 not looked at

        // Held as int because the "key" column is declared as int, and a row's values must have
        // exactly the type of their column.
        const int enter = Qt::Key_Return, escape = Qt::Key_Escape;
        // std::pair deduces const char * for both literals, so names of different lengths still
        // give one type and can share a braced list.
        for (const auto &[menu, window] : {std::pair{"MNU_About", "about"},
                                           std::pair{"MNU_Credits", "credits"},
                                           std::pair{"MNU_Net", "web"}})
            QTest::addRow("%s, Escape", window) << menu << window << "" << "" << "" << escape
                                                << "" << 1;
        QTest::newRow("manager, Enter on a box") << "MNU_Data" << "manager" << "" << "Check1"
                                                 << "Check1" << enter << "" << 1;
        QTest::newRow("manager, Escape on a box") << "MNU_Data" << "manager" << "" << "Check1"
                                                  << "Check1" << escape << "" << 1;
        QTest::newRow("viewopt, Enter on a box") << "MNU_Viewing" << "viewopt" << "" << "led"
                                                 << "led" << enter << "" << 1;
        QTest::newRow("viewopt, Escape on a box") << "MNU_Viewing" << "viewopt" << "" << "led"
                                                  << "led" << escape << "" << 1;
        QTest::newRow("importcpd, Escape with a file picked")
            << "MNU_CPD" << "importcpd" << "cockpit.cpd" << "" << "" << escape << "" << 1;
        // With a file picked, Enter means Command1 from the lists and the label as well as from
        // the button itself, and the window closes.
        for (const char *focus : {"Command1", "lbldir", "File1", "Drive1"})
            QTest::addRow("importcpd, Enter on %s", focus)
                << "MNU_CPD" << "importcpd" << "cockpit.cpd" << "" << focus << enter
                << "Command1" << 0;
        QTest::newRow("importcpd, Enter on Cancel") << "MNU_CPD" << "importcpd" << "cockpit.cpd"
                                                    << "" << "Command2" << enter << "Command2"
                                                    << 0;
        QTest::newRow("openpicture, Escape with a file picked")
            << "MNU_Cockpit" << "openpicture" << "cockpit.pcx" << "" << "" << escape << "" << 1;
        // No file is picked in these rows, and Enter then presses nothing and leaves the window
        // open.
        for (const char *focus : {"Drive1", "Dir1", "File1", "lblpic"})
            QTest::addRow("openpicture, Enter on %s", focus)
                << "MNU_Cockpit" << "openpicture" << "" << "" << focus << enter << "" << 1;
        QTest::newRow("openpicture, Enter on Cancel") << "MNU_Cockpit" << "openpicture" << ""
                                                      << "" << "Command2" << enter << "Command2"
                                                      << 0;
        QTest::newRow("save, Escape") << "MNU_Save" << "save" << "" << "" << "" << escape << ""
                                      << 1;
        QTest::newRow("openfile, Escape with a file picked")
            << "MNU_Open" << "openfile" << "cockpit.qmt" << "" << "" << escape << "" << 1;
        QTest::newRow("config, Escape") << "MNU_Config" << "config" << "" << "" << "" << escape
                                        << "" << 1;
        QTest::newRow("config, Enter on the drive list") << "MNU_Config" << "config" << "" << ""
                                                         << "Drive1" << enter << "" << 1;
        QTest::newRow("config, Enter on Cancel") << "MNU_Config" << "config" << "" << ""
                                                 << "Command3" << enter << "Command3" << 0;
        // The button that Enter presses in a fresh window differs from window to window: Command5
        // here, Command1 in importmenu and Command4 in restore.
        QTest::newRow("exportmenu, Enter at opening") << "MNU_Export" << "exportmenu" << "" << ""
                                                      << "" << enter << "Command5" << 0;
        // Key_Enter is the key of the numeric keypad, Key_Return the main one. What the pressed
        // button leads to is not judged here, hence -1.
        QTest::newRow("exportmenu, Enter on a box") << "MNU_Export" << "exportmenu" << "" << ""
                                                    << "Check2" << int(Qt::Key_Enter)
                                                    << "Command4" << -1;
        QTest::newRow("importmenu, Enter at opening") << "MNU_import" << "importmenu" << "" << ""
                                                      << "" << enter << "Command1" << 1;
        QTest::newRow("restore, Enter at opening") << "MNU_Restaure" << "restore" << "" << ""
                                                   << "" << enter << "Command4" << -1;
        for (const auto &[menu, window] : {std::pair{"MNU_Export", "exportmenu"},
                                           std::pair{"MNU_import", "importmenu"},
                                           std::pair{"MNU_Restaure", "restore"}})
            QTest::addRow("%s, Escape", window) << menu << window << "" << "" << "" << escape
                                                << "Command5" << 0; // Cancel
    }
    void aKeyPressesTheButtonOfItsFocus()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(QString, pick);
        QFETCH(QString, tick);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        QFETCH(int, open);

        // The drives and their files are made before the program, so the file lists find them, and
        // as locals they are destroyed after it.
        TestDrives drives;
        writeFile(drives.working() + "/cockpit.cpd", patternBytes(600));
        writeFile(drives.working() + "/cockpit.qmt", patternBytes(140));
        writeFile(drives.working() + "/cockpit.pcx", patternBytes(900));
        ProgramFixture program;
        MainWindow *main = program.main();
        chooseMenu(main, menuItem);
        // The key may delete the window; a QPointer then turns null, where a plain pointer would
        // dangle in the checks at the end.
        QPointer<QWidget> window = main->windows().find(windowName);
        QVERIFY(window);
        // A widget has the application's keyboard focus only while its window is active, so the
        // focus checks below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Picking comes first, then ticking, then the focus, since a click can move the focus away
        // from the control the row asks for.
        if (!pick.isEmpty())
            pickFile(window->findChild<FileList *>(QStringLiteral("File1")), pick);
        if (!tick.isEmpty())
            click(window->findChild<QAbstractButton *>(tick));
        if (!focus.isEmpty()) {
            QWidget *control = window->findChild<QWidget *>(focus);
            QVERIFY(control);
            control->setFocus();
        }
        // A control that cannot take the focus, for example a disabled one, would leave it
        // elsewhere, and the row would quietly test the wrong control.
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);

        // Each name is stored beside its spy because the buttons may be gone after the key. The
        // spies sit behind pointers since a QSignalSpy cannot be moved when the vector grows.
        // Check boxes are buttons too, so a key that toggles the focused box is caught.
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            spies.emplace_back(button->objectName(),
                               std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        const QStringList before = layoutState(main->layout());
        MessageBoxAnswerer answerer;
        pressKey(window, Qt::Key(key));

        // The expected button must be clicked exactly once, so a key handled twice fails as well
        // as one that reaches a second button.
        for (const auto &[name, spy] : spies)
            QVERIFY2(spy->count() == (name == pressed ? 1 : 0), qPrintable(name));
        if (pressed.isEmpty()) {
            QVERIFY(answerer.seen().isEmpty());
            QCOMPARE(layoutState(main->layout()), before);
        }
        // A hidden window and a deleted one both count as closed.
        if (open >= 0) {
            QCOMPARE(window && window->isVisible(), open == 1);
            // The program must still know the same window object, not a new one opened under the
            // same name.
            if (open == 1)
                QCOMPARE(main->windows().find(windowName), window.data());
        }
    }
};

QTEST_MAIN(TestEnterEscape)
#include "tst_enterescape.moc"
