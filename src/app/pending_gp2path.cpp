// GP2 path windows not built yet: their commands do nothing until they are.
#include "app/windowcommands.h"

namespace lumadash {

void openConfigWindow(MainWindow &) {}
void openGp2InfoWindow(MainWindow &) {}

} // namespace lumadash
