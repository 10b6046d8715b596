#pragma once

#include "ui/programwindow.h"

namespace lumadash {

class FileBrowser;
class Workbench;

// `config`: points the GP2 path at the "Gp2.exe" of another directory (ChooseGp2Directory).
// Its path box starts with the current GP2 path; each change of directory composes the
// directory, a separator (always) and "Gp2.exe"; "OK" applies the box's text as it stands.
class ConfigWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit ConfigWindow(Workbench &main);

    FileBrowser *browser() const { return m_browser; }

private:
    void composeGp2Path(const QString &directory);
    void applyGp2Path();

    Workbench &m_main;
    FileBrowser *m_browser = nullptr;
};

// Opens `config` through the window-opening rule.
void openConfigWindow(Workbench &main);

} // namespace lumadash
