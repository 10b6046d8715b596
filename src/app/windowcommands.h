#pragma once

namespace lumadash {

class WindowOpener;
class Workbench;

// The windows that the main window's menu and toolbar open. Each opens through the window-opening
// rule and is defined beside its window.

// GP2.EXE link
void openExportWindow(Workbench &main);   // `exportmenu`
void openImportWindow(Workbench &main);   // `importmenu`
void openRestoreWindow(Workbench &main);  // `restore`
void openConfigWindow(Workbench &main);   // `config`
void openGp2InfoWindow(Workbench &main);  // `gpinfo`

// Layout files and cockpit picture
void openSaveWindow(Workbench &main);      // `save`
void openOpenFileWindow(Workbench &main);  // `openfile`
void openImportCpdWindow(Workbench &main); // `importcpd`
void openPictureWindow(Workbench &main);   // `openpicture`

// Visibility windows
void openDataManager(Workbench &main);     // `manager`
void openViewOptions(Workbench &main);     // `viewopt`

// Information windows: also opened from the start-up window, before the main window exists.
void openAboutWindow(WindowOpener &windows);   // `about`
void openCreditsWindow(WindowOpener &windows); // `credits`
void openWebWindow(WindowOpener &windows);     // `web`

} // namespace lumadash
