#pragma once

#include <QString>

class QCheckBox;
class QWidget;

namespace lumadash {
class MainWindow;
class TransferWindow;
}

namespace lumadash::test {

// Opens a transfer window as a user does, by its menu item ("MNU_Export", "MNU_import",
// "MNU_Restaure"), and returns it once exposed; nullptr (and a failed test) when it did not open.
TransferWindow *openByMenu(MainWindow *main, const QString &menuItem, const QString &windowName);

// Opens a transfer window by its menu item and presses its action button `Command4`; false
// (and a failed test) when the window did not open.
bool runTransfer(MainWindow *main, const QString &menuItem, const QString &windowName);

// The check box of a window by control name; fails the test when there is none.
QCheckBox *checkBox(const QWidget *window, const QString &name);

// True while the window of that name is open.
bool isOpen(MainWindow *main, const QString &windowName);

} // namespace lumadash::test
