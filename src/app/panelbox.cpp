#include "app/panelbox.h"

namespace lumadash {

PanelBox::PanelBox(QWidget *parent)
    : QLineEdit(parent)
{
    // A change by the user's keys (typing, deleting, undo) signals textEdited just before its
    // textChanged; setText signals textChanged alone, with the cursor left at the end.
    connect(this, &QLineEdit::textEdited, this, [this] { m_userEdit = true; });
    connect(this, &QLineEdit::textChanged, this, &PanelBox::textSet);
}

void PanelBox::textSet()
{
    if (!m_userEdit)
        setCursorPosition(0);
    m_userEdit = false;
}

} // namespace lumadash
