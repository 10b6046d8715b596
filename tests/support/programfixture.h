#pragma once

#include "ui/windowopener.h"

namespace lumadash {
class MainWindow;
}

namespace lumadash::test {

// A running program past the start-up window: the main window open, maximised and exposed.
// Everything it opened is closed again when it goes.
class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    MainWindow *main() const { return m_main; }
    WindowOpener &windows() { return m_windows; }

private:
    WindowOpener m_windows;
    MainWindow *m_main;
};

} // namespace lumadash::test
