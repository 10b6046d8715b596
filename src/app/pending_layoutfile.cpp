// Layout file windows not built yet: their commands do nothing until they are.
#include "app/windowcommands.h"

namespace lumadash {

void openSaveWindow(MainWindow &) {}
void openOpenFileWindow(MainWindow &) {}

} // namespace lumadash
