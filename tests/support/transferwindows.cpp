/*
 * Drives the transfer windows through the main window's menu and looks them up by name among its
 * open windows. runTransfer builds on openByMenu and goes on to the button only when a window came
 * back. Failed lookups are reported with qFail, which does not leave the function, so callers must
 * still handle the null or false result.
 */
#include "support/transferwindows.h"

#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "gp2exe/transferwindow.h"
#include "support/useractions.h"

#include <QCheckBox>
#include <QTest>

namespace lumadash::test {

TransferWindow *openByMenu(MainWindow *main, const QString &menuItem, const QString &windowName)
{
    chooseMenu(main, menuItem);
    // Null as well when the window found is of another class.
    auto *window = qobject_cast<TransferWindow *>(main->windows().find(windowName));
    if (!window) {
        QTest::qFail(qPrintable(QStringLiteral("%1 did not open").arg(windowName)), __FILE__, __LINE__);
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s not exposed", qPrintable(windowName));
    return window;
}

bool runTransfer(MainWindow *main, const QString &menuItem, const QString &windowName)
{
    TransferWindow *window = openByMenu(main, menuItem, windowName);
    if (!window)
        return false;
    clickNamed(window, QStringLiteral("Command4"));
    return true;
}

QCheckBox *checkBox(const QWidget *window, const QString &name)
{
    auto *box = window->findChild<QCheckBox *>(name);
    if (!box)
        QTest::qFail(qPrintable(QStringLiteral("no check box %1").arg(name)), __FILE__, __LINE__);
    return box;
}

bool isOpen(MainWindow *main, const QString &windowName)
{
    return main->windows().find(windowName) != nullptr;
}

} // namespace lumadash::test
