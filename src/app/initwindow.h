#pragma once

#include "ui/programwindow.h"

class QCheckBox;
class QPlainTextEdit;

namespace lumadash {

class MainWindow;
class WindowOpener;

// `init`, the start-up window: the program's notes and disclaimer with "I Agree", "Quit",
// "About" and "Credits".
class InitWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit InitWindow(WindowOpener &windows);

    // "I Agree": opens the main window maximised, then closes this window.
    MainWindow *agree();

private:
    WindowOpener &m_windows;
};

// Opens the start-up window through the window-opening rule.
InitWindow *openInitWindow(WindowOpener &windows);
// Opens `main` through the window-opening rule.
MainWindow *openMainWindow(WindowOpener &windows);

} // namespace lumadash
