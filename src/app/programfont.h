#pragma once

#include <QFont>

namespace lumadash {

// The interface font of every window: the platform's default family at a small pixel size, so
// that the texts fit the fixed pixel places of the windows' controls.
QFont programFont();

} // namespace lumadash
