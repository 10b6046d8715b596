#pragma once

class QWidget;

namespace lumadash::test {

// Closes a top-level window with its close box: the close request that the window system sends
// to its QWindow.
void closeFromTitleBar(QWidget *window);

} // namespace lumadash::test
