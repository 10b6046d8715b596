/*
 * Builds the toolbar strip at fixed pixel places: a row of icon buttons made from a table, then
 * the GP2 path label and its Change button. The buttons carry no behaviour here; callers fetch
 * them by object name through button(), or through the header's accessors, and connect them.
 */
#include "app/toolbarstrip.h"

#include "app/gp2pathlabel.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <array>

namespace lumadash {

namespace {

struct ToolbarButton {
    // Left edge in pixels. Buttons are 25 wide and neighbours in a group are 24 apart, so their
    // borders overlap by one pixel.
    int x;
    const char *name;
    const char *tip;
};

// Left to right, in five groups.
constexpr std::array<ToolbarButton, 13> toolbarButtons{{
    {8, "Command1", "New layout"},
    {32, "Command2", "Load cockpit picture"},
    {56, "Command3", "Open QMT file"},
    {80, "Command14", "Save to QMT file"},
    {112, "Command4", "Program configuration"},
    {136, "Command5", "Print"},
    {168, "Command6", "GP2.EXE Info"},
    {192, "Command7", "Viewing option"},
    {248, "Command8", "Import from GP2.exe"},
    {272, "Command9", "Export to GP2.exe"},
    {328, "Command10", "About"},
    {352, "Command11", "Credits"},
    {376, "Command12", "Lumadash on the net"},
}};

} // namespace

ToolbarStrip::ToolbarStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedHeight(stripHeight);

    for (const ToolbarButton &spec : toolbarButtons) {
        auto *button = new QToolButton(this);
        const QString name = QString::fromLatin1(spec.name);
        button->setObjectName(name);
        button->setGeometry(spec.x, 3, 25, 25);
        // The icon's file name comes from the object name: `Command14` loads `command14.svg`.
        // Renaming a button therefore needs its icon resource renamed too.
        button->setIcon(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(name.toLower())));
        button->setIconSize(QSize(19, 18));
        button->setToolTip(QString::fromLatin1(spec.tip));
        // A click leaves the keyboard focus where it was, for instance in a coordinate box.
        button->setFocusPolicy(Qt::NoFocus);
    }

    auto *caption = new QLabel(QStringLiteral("GP2 Directory :"), this);
    caption->setGeometry(424, 8, 80, 17);
    m_gp2dir = new Gp2PathLabel(QStringLiteral("c:\\gp2\\gp2.exe"), this);
    m_gp2dir->setObjectName(QStringLiteral("gp2dir"));
    m_gp2dir->setGeometry(504, 8, 169, 17);
    m_change = new QPushButton(QStringLiteral("Change"), this);
    m_change->setObjectName(QStringLiteral("Command13"));
    m_change->setGeometry(640, 8, 89, 17);
    m_change->setFocusPolicy(Qt::NoFocus);
    // The label spans 504 to 672 and the button starts at 640, so they overlap; the button must be
    // on top. The shown width becomes 640 - 504 = 136 of the label's 169 pixels.
    m_change->raise();
    // "Change" covers the label's right end; the path is drawn in the part left of it.
    m_gp2dir->setShownWidth(m_change->x() - m_gp2dir->x());
}

// Returns null when no direct child button has this name.
QToolButton *ToolbarStrip::button(const char *name) const
{
    return findChild<QToolButton *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace lumadash
