#pragma once

#include "ui/programwindow.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace lumadash {

class TransferWindow;
class Workbench;

// What a button of the transfer window runs.
using TransferCommand = void (*)(Workbench &main, TransferWindow &window);

// A button beside the transfer window's own, placed in its client area's pixels.
struct TransferButton {
    const char *name;
    const char *caption;
    QRect geometry;
    TransferCommand command;
};

// What makes one use of the transfer window (export, import, restore) differ from the others.
struct TransferUse {
    const char *windowName;
    const char *caption;
    const char *frameCaption;
    const char *dataCaption; // `Check1`
    const char *ledCaption;  // `Check2`
    const char *actionCaption; // `Command4`
    TransferCommand action;
    QSize clientSize;
    QPoint screenPlace;
    bool selectAllSetsGroups; // else "Select all" can be ticked and cleared but does nothing
    std::span<const TransferButton> extraButtons;
    // Control names in tab order; the window opens with the focus on the first that can take it.
    std::span<const char *const> tabOrder;
};

// The dialog shared by the export, import and restore windows: a frame with the group boxes
// `Check1` and `Check2`, the disabled `Check3` and `Check4`, "Select all" `Check5`, the action
// button `Command4` (the default button) and "Cancel" `Command5` (the cancel button, which
// closes the window). Both group boxes and "Select all" are ticked at every opening.
class TransferWindow : public ProgramWindow
{
    Q_OBJECT

public:
    TransferWindow(Workbench &main, const TransferUse &use);

    // Opens the window of a use through the window-opening rule.
    static void open(Workbench &main, const TransferUse &use);

    // The item groups chosen: a group box counts only when it is ticked.
    bool dataChosen() const;
    bool ledsChosen() const;

private:
    void connectCommand(QPushButton *button, TransferCommand command);
    QCheckBox *addBox(const char *name, const char *caption, QRect geometry, bool ticked);
    void setTabOrder(std::span<const char *const> names);
    void selectAll(bool ticked);

    Workbench &m_main;
    QGroupBox *m_frame = nullptr;
    QCheckBox *m_data = nullptr;
    QCheckBox *m_leds = nullptr;
};

} // namespace lumadash
