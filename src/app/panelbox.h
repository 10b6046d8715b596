#pragma once

#include <QLineEdit>

namespace lumadash {

// A box of the left panel. A text the program sets shows from its first character, as a text
// box shows a text set into it, also where it is wider than the box; what the user types is
// edited at the cursor as in any line edit.
class PanelBox : public QLineEdit
{
public:
    explicit PanelBox(QWidget *parent);

private:
    void textSet();

    bool m_userEdit = false;
};

} // namespace lumadash
