#pragma once

#include "ui/programwindow.h"

namespace lumadash {

class FileBrowser;
class Workbench;

// `openpicture`: "Open" re-creates the editor window with the picture that the path box names
// as its cockpit picture (LoadCockpitPicture) and closes the window. It has neither a default
// nor a cancel button: Enter presses "Open" only while "Open" has the focus.
class PictureWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit PictureWindow(Workbench &main);

    FileBrowser *browser() const { return m_browser; }

private:
    void loadCockpitPicture();

    Workbench &m_main;
    FileBrowser *m_browser = nullptr;
};

// Opens `openpicture` through the window-opening rule.
void openPictureWindow(Workbench &main);

} // namespace lumadash
