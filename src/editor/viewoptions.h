#pragma once

#include "ui/programwindow.h"

#include <QPointer>

class QCheckBox;

namespace lumadash {

class LayoutAccess;
class Workbench;

// `viewopt`, the view options: one box for each item group, both ticked at every opening, and two
// disabled boxes that nothing reads. Nothing is applied before "OK"; "Cancel" and the close box
// apply nothing.
class ViewOptions : public ProgramWindow
{
    Q_OBJECT

public:
    explicit ViewOptions(LayoutAccess &layout);

    // Shows or hides the DATA group by `data` and the LED/gauge group by `led` (creating the
    // editor window when none exists), then closes the window.
    void applyViewOptions();

    QCheckBox *data() const { return m_data; }
    QCheckBox *led() const { return m_led; }

private:
    QPointer<LayoutAccess> m_layout;
    QCheckBox *m_data = nullptr;
    QCheckBox *m_led = nullptr;
};

// Opens `viewopt` through the window-opening rule.
void openViewOptions(Workbench &main);

} // namespace lumadash
