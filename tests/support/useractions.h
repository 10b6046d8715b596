#pragma once

#include <QPoint>
#include <QString>

class QAbstractButton;
class QWidget;

namespace lumadash {
class MainWindow;
}

namespace lumadash::test {

// What a user does, sent to the top-level window so that Qt's own routing is exercised.

// The place of `local` (in `widget`'s coordinates) in its top-level window.
QPoint inWindow(const QWidget *widget, QPoint local);

void click(QAbstractButton *button, Qt::MouseButton mouseButton = Qt::LeftButton);
// Clicks the child button named `name` of `window`; fails the test when there is none.
void clickNamed(QWidget *window, const QString &name);
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

void pressMouse(const QWidget *widget, QPoint local, Qt::MouseButton button = Qt::LeftButton);
void releaseMouse(const QWidget *widget, QPoint local, Qt::MouseButton button = Qt::LeftButton);
// A move with the given buttons held (Qt Test keeps the held buttons from press/release).
void moveMouse(const QWidget *widget, QPoint local);

// Chooses a menu item of the main window by its control name.
void chooseMenu(MainWindow *main, const QString &name);

// Uses a control of the main window by its control name, in one of three ways (`how`): "menu"
// chooses the menu item, "toolbar" clicks the toolbar button, "change" clicks "Change".
void useMainControl(MainWindow *main, const QString &how, const QString &control);

} // namespace lumadash::test
