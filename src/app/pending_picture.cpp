// CPD import and cockpit picture windows not built yet: their commands do nothing until they are.
#include "app/windowcommands.h"

namespace lumadash {

void openImportCpdWindow(MainWindow &) {}
void openPictureWindow(MainWindow &) {}

} // namespace lumadash
