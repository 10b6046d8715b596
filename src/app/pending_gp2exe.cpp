// Windows of the GP2.EXE link not built yet: their commands do nothing until they are.
#include "app/windowcommands.h"

namespace lumadash {

void openExportWindow(MainWindow &) {}
void openImportWindow(MainWindow &) {}
void openRestoreWindow(MainWindow &) {}

} // namespace lumadash
