/*
 * Builds one dialog whose captions, commands and extra buttons come from a TransferUse, so export,
 * import and restore share its controls. A button click calls a plain function with the workbench
 * and this window; that function asks the window which groups are ticked and closes it when it
 * chooses to. The constructor creates the controls first and links their tab order last.
 */
#include "gp2exe/transferwindow.h"

#include "editor/workbench.h"
#include "ui/windowopener.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace lumadash {

TransferWindow::TransferWindow(Workbench &main, const TransferUse &use)
    : ProgramWindow(QString::fromLatin1(use.caption), use.clientSize, use.screenPlace)
    , m_main(main)
{
    m_frame = new QGroupBox(QString::fromLatin1(use.frameCaption), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(0, 0, 121, 153);

    // The frame must exist by now, because addBox makes it the parent of the box.
    m_data = addBox("Check1", use.dataCaption, {8, 24, 73, 17}, true);
    m_leds = addBox("Check2", use.ledCaption, {8, 48, 97, 17}, true);
    addBox("Check3", "Fixed text", {8, 72, 97, 17}, false)->setEnabled(false);
    addBox("Check4", "Misc. Text", {8, 96, 97, 17}, false)->setEnabled(false);
    QCheckBox *all = addBox("Check5", "Select all", {8, 128, 105, 17}, true);
    // The clicked signal comes from the user, not from setChecked. The link runs one way: clearing
    // a group box leaves "Select all" as it was.
    if (use.selectAllSetsGroups)
        connect(all, &QCheckBox::clicked, this, &TransferWindow::selectAll);

    QPushButton *action = addButton(this, "Command4", QString::fromLatin1(use.actionCaption),
                                    {128, 8, 65, 25});
    QPushButton *cancel = addButton(this, "Command5", QStringLiteral("Cancel"), {128, 40, 65, 25});
    connectCommand(action, use.action);
    setDefaultButton(action);
    setCancelButton(cancel);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // These may lie below the client area, where only the keyboard focus reaches them.
    for (const TransferButton &extra : use.extraButtons)
        connectCommand(addButton(this, extra.name, QString::fromLatin1(extra.caption), extra.geometry),
                       extra.command);

    // Controls are looked up by name among the existing children, so this has to follow the
    // creation of all of them.
    setTabOrder(use.tabOrder);
}

void TransferWindow::open(Workbench &main, const TransferUse &use)
{
    main.windows().open<TransferWindow>(QString::fromLatin1(use.windowName),
                                        [&] { return new TransferWindow(main, use); });
}

void TransferWindow::connectCommand(QPushButton *button, TransferCommand command)
{
    // The function pointer is copied, so the click does not depend on the TransferUse still
    // existing. Naming this window as context ends the connection when the window is destroyed.
    connect(button, &QPushButton::clicked, this, [this, command] { command(m_main, *this); });
}

QCheckBox *TransferWindow::addBox(const char *name, const char *caption, QRect geometry, bool ticked)
{
    auto *box = new QCheckBox(QString::fromLatin1(caption), m_frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setChecked(ticked);
    return box;
}

bool TransferWindow::dataChosen() const
{
    return m_data->isChecked();
}

bool TransferWindow::ledsChosen() const
{
    return m_leds->isChecked();
}

// A name without a control is skipped, and its neighbours are linked to each other instead. This
// member hides the QWidget function of the same name, hence the qualified call below.
void TransferWindow::setTabOrder(std::span<const char *const> names)
{
    QWidget *previous = nullptr;
    QWidget *first = nullptr;
    for (const char *name : names) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(name));
        // The frame takes no focus; leaving it out of the chain keeps its boxes where listed.
        if (!control || control == m_frame)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
        // Disabled boxes stay in the chain but cannot take the opening focus. With the restore
        // list, Frame1 is passed over and Check5 is the first candidate.
        if (!first && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            first = control;
    }
    if (first)
        first->setFocus();
}

void TransferWindow::selectAll(bool ticked)
{
    m_data->setChecked(ticked);
    m_leds->setChecked(ticked);
}

} // namespace lumadash
