#pragma once

#include "ui/programwindow.h"

namespace lumadash {

class WindowOpener;

// `web`: where the program and related sites are found on the web, with "OK", "About" and
// "Credits". It changes nothing in the program.
class WebWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit WebWindow(WindowOpener &windows);

private:
    WindowOpener &m_windows;
};

// Opens `web` through the window-opening rule; the start-up window opens it too, before the
// main window exists.
void openWebWindow(WindowOpener &windows);

} // namespace lumadash
