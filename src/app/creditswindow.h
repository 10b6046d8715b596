#pragma once

#include "ui/programwindow.h"

namespace lumadash {

class WindowOpener;

// `credits`: who contributed what, with "OK". It changes nothing in the program.
class CreditsWindow : public ProgramWindow
{
    Q_OBJECT

public:
    CreditsWindow();
};

// Opens `credits` through the window-opening rule; the start-up window opens it too, before the
// main window exists.
void openCreditsWindow(WindowOpener &windows);

} // namespace lumadash
