/*
 * Mouse and key events go to the QWindow of the top-level widget, at places that inWindow maps
 * from the widget's own coordinates, so Qt itself finds the widget that receives them. Menu items
 * are the exception: their QAction is triggered directly. The top-level window must have been
 * created natively first, as windowHandle() is null until then.
 */
#include "support/useractions.h"

#include "app/mainwindow.h"
#include "app/toolbarstrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace lumadash::test {

QPoint inWindow(const QWidget *widget, QPoint local)
{
    return widget->mapTo(widget->window(), local);
}

void click(QAbstractButton *button, Qt::MouseButton mouseButton)
{
    // A failed check returns from this function only; the caller runs on with the failure
    // recorded.
    QVERIFY(button);
    QTest::mouseClick(button->window()->windowHandle(), mouseButton, {},
                      inWindow(button, button->rect().center()));
}

void clickNamed(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    if (!button) {
        QTest::qFail(qPrintable(QStringLiteral("no button %1").arg(name)), __FILE__, __LINE__);
        return;
    }
    click(button);
}

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}

void pressMouse(const QWidget *widget, QPoint local, Qt::MouseButton button)
{
    QTest::mousePress(widget->window()->windowHandle(), button, {}, inWindow(widget, local));
}

void releaseMouse(const QWidget *widget, QPoint local, Qt::MouseButton button)
{
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, inWindow(widget, local));
}

void moveMouse(const QWidget *widget, QPoint local)
{
    QTest::mouseMove(widget->window()->windowHandle(), inWindow(widget, local));
}

void chooseMenu(MainWindow *main, const QString &name)
{
    auto *action = main->findChild<QAction *>(name);
    if (!action) {
        QTest::qFail(qPrintable(QStringLiteral("no menu item %1").arg(name)), __FILE__, __LINE__);
        return;
    }
    // trigger() does nothing on a disabled action, and no failure is reported for that here.
    action->trigger();
}

void useMainControl(MainWindow *main, const QString &how, const QString &control)
{
    if (how == u"menu")
        chooseMenu(main, control);
    else if (how == u"change")
        click(main->toolbar().changeButton());
    else
        click(main->toolbar().button(control.toLatin1().constData()));
}

} // namespace lumadash::test
