#pragma once

#include "ui/programwindow.h"

class QCheckBox;

namespace lumadash {

class FileBrowser;
class Workbench;

// `openfile`: moves the items of the ticked groups to the positions a layout file holds
// (OpenLayoutFile). All or nothing: every value is read before any item moves.
class OpenFileWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit OpenFileWindow(Workbench &main);

    FileBrowser *browser() const { return m_browser; }

private:
    void openLayoutFile();
    void selectAll(bool ticked);

    Workbench &m_main;
    FileBrowser *m_browser = nullptr;
    QCheckBox *m_data = nullptr;
    QCheckBox *m_led = nullptr;
};

// Opens `openfile` through the window-opening rule.
void openOpenFileWindow(Workbench &main);

} // namespace lumadash
