#pragma once

#include <span>
#include <string_view>

namespace lumadash {

class TransferWindow;
class Workbench;

// The import window `importmenu`, ImportFromGp2Exe and ImportLedsFromGp2Exe, which read the
// GP2.EXE that the GP2 path names back into the coordinate panel and the layout items. The file
// is opened for reading only and never created. A value that cannot be read (the file cannot be
// opened, or the place lies past the end of a short file) changes nothing that depends on it:
// its box keeps its text and its item its position.

// The DATA group: rows 3, 8 and 9 and `y10` get the file's numbers as texts; rows 1, 2, 4, 5, 6
// and 7 first get their texts, their fields the converted positions, then the texts of those
// positions.
void importDataGroup(Workbench &main);

// The LED table entries of `items`, in their order: each item's top from its Y value, then its
// left from its X value.
void importLedGroup(Workbench &main, std::span<const std::string_view> items);

// "Import": the chosen groups; the window closes in every case and no message is shown.
void importFromGp2Exe(Workbench &main, TransferWindow &window);

// "Import LED": the first 26 LED/gauge items whatever the group boxes hold; the window stays
// open. When the file cannot be opened nothing moves and no message is shown, as for the rest
// of the import.
void importLedsFromGp2Exe(Workbench &main);

// Opens `importmenu` through the window-opening rule.
void openImportWindow(Workbench &main);

} // namespace lumadash
