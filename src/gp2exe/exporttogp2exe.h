#pragma once

namespace lumadash {

class TransferWindow;
class Workbench;

// The export window `exportmenu` and ExportToGp2Exe, which patches the layout into the GP2.EXE
// that the GP2 path names.

// The DATA group: the fields' positions go through the coordinate panel's rows as working texts,
// become GP2 numbers cut to three characters, and are written as the 28 LCD data bytes; the
// texts are then set back to the positions. False, with nothing written, when a GP2 number has
// not three digits (below 100, or 1000 and more) or the file cannot be opened or is too short for
// the group; false too after a failed write (the group is then not in the file, see
// writeDataGroup).
[[nodiscard]] bool exportDataGroup(Workbench &main);

// The LED/gauge group: every position rounded (halves to even) and checked to fit a signed
// 16-bit integer before the file is opened, then written Y before X, then the fixed value.
[[nodiscard]] bool exportLedGroup(Workbench &main);

// "Export": the chosen groups, "Patch succefull" after the DATA group, the failure message and
// the window left open on any failure, the window closed after success.
void exportToGp2Exe(Workbench &main, TransferWindow &window);

// Opens `exportmenu` through the window-opening rule.
void openExportWindow(Workbench &main);

} // namespace lumadash
