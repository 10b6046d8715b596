#pragma once

class QCheckBox;
class QWidget;

namespace lumadash::test {

// What a user does to a window, sent to its top-level QWindow.

// Closes a top-level window with its close box: the close request that the window system sends.
void closeFromTitleBar(QWidget *window);

// Clicks a check box on its indicator (the centre of a wide box may lie beyond its text).
void clickBox(QCheckBox *box);

} // namespace lumadash::test
