#pragma once

namespace lumadash {

class MainWindow;
class WindowOpener;

// The windows that the main window's menu and toolbar open. Each opens through the window-opening
// rule and is defined beside its window.

// GP2.EXE link
void openExportWindow(MainWindow &main);   // `exportmenu`
void openImportWindow(MainWindow &main);   // `importmenu`
void openRestoreWindow(MainWindow &main);  // `restore`
void openConfigWindow(MainWindow &main);   // `config`
void openGp2InfoWindow(MainWindow &main);  // `gpinfo`

// Layout files and cockpit picture
void openSaveWindow(MainWindow &main);      // `save`
void openOpenFileWindow(MainWindow &main);  // `openfile`
void openImportCpdWindow(MainWindow &main); // `importcpd`
void openPictureWindow(MainWindow &main);   // `openpicture`

// Visibility windows
void openDataManager(MainWindow &main);     // `manager`
void openViewOptions(MainWindow &main);     // `viewopt`

// Information windows: also opened from the start-up window, before the main window exists.
void openAboutWindow(WindowOpener &windows);   // `about`
void openCreditsWindow(WindowOpener &windows); // `credits`
void openWebWindow(WindowOpener &windows);     // `web`

} // namespace lumadash
