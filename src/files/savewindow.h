#pragma once

#include "ui/programwindow.h"

class QLineEdit;

namespace lumadash {

class FileBrowser;
class Workbench;

// `save`: writes the whole layout into a layout file named by the user (SaveLayoutFile).
class SaveWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit SaveWindow(Workbench &main);

    FileBrowser *browser() const { return m_browser; }

private:
    void saveLayoutFile();

    Workbench &m_main;
    FileBrowser *m_browser = nullptr;
    QLineEdit *m_filename = nullptr;
};

// Opens `save` through the window-opening rule.
void openSaveWindow(Workbench &main);

} // namespace lumadash
