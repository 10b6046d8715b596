// Information windows not built yet: their commands do nothing until they are.
#include "app/windowcommands.h"

namespace lumadash {

void openAboutWindow(WindowOpener &) {}
void openCreditsWindow(WindowOpener &) {}
void openWebWindow(WindowOpener &) {}

} // namespace lumadash
