#pragma once

namespace lumadash {

class MainWindow;
class TransferWindow;

// The restore window `restore` and RestoreGp2StockValues, which writes the game's stock values
// back into the GP2.EXE that the GP2 path names. Only the file changes: the layout items and the
// coordinate panel keep what they show.

// "Restore": each chosen group written in its own opening of the file; a group whose file
// cannot be opened (missing, read-only, a directory) is skipped, a failed write is passed over.
// No message in any case; the window closes in every case.
void restoreGp2StockValues(MainWindow &main, TransferWindow &window);

} // namespace lumadash
