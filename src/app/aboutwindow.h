#pragma once

#include "ui/programwindow.h"

namespace lumadash {

class WindowOpener;

// `about`: the program's name, version, authors, contacts, web sites and legal notes, with "OK"
// and "Credits". It changes nothing in the program.
class AboutWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(WindowOpener &windows);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WindowOpener &m_windows;
};

// Opens `about` through the window-opening rule; the start-up window opens it too, before the
// main window exists.
void openAboutWindow(WindowOpener &windows);

} // namespace lumadash
