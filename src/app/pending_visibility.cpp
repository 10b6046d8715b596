// Visibility windows not built yet: their commands do nothing until they are.
#include "app/windowcommands.h"

namespace lumadash {

void openDataManager(MainWindow &) {}
void openViewOptions(MainWindow &) {}

} // namespace lumadash
