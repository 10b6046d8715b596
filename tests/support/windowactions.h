#pragma once

class QCheckBox;
class QWidget;

namespace lumadash::test {

// What a user does to a window, sent to its top-level QWindow.

// Closes a top-level window with its close box: the close request that the window system sends.
void closeFromTitleBar(QWidget *window);

// Clicks a check box on its indicator: the centre of a box wider than its text is outside the
// part that takes the click.
void clickBox(QCheckBox *box);

} // namespace lumadash::test
