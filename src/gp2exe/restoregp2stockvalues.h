#pragma once

namespace lumadash {

class TransferWindow;
class Workbench;

// The restore window `restore` and RestoreGp2StockValues, which writes the game's stock values
// back into the GP2.EXE that the GP2 path names. Only the file changes: the layout items and the
// coordinate panel keep what they show.

// "Restore": each chosen group written as one piece; a group whose file cannot be written
// (missing, read-only, a directory, too short for the group, a failed write) is skipped.
// No message in any case; the window closes in every case.
void restoreGp2StockValues(Workbench &main, TransferWindow &window);

// Opens `restore` through the window-opening rule.
void openRestoreWindow(Workbench &main);

} // namespace lumadash
