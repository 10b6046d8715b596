#pragma once

#include "ui/programwindow.h"

namespace lumadash {

class FileBrowser;
class Workbench;

// `importcpd`: moves the 29 LED/gauge items to the positions of a CPD file's LED table
// (ImportCpdFile). All or nothing: a file that cannot be opened or is too short moves no item,
// shows a message and the window stays open; after an import the window closes.
class ImportCpdWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit ImportCpdWindow(Workbench &main);

    FileBrowser *browser() const { return m_browser; }

private:
    void importCpdFile();

    Workbench &m_main;
    FileBrowser *m_browser = nullptr;
};

// Opens `importcpd` through the window-opening rule.
void openImportCpdWindow(Workbench &main);

} // namespace lumadash
