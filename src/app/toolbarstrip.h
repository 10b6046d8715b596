#pragma once

#include "app/gp2pathlabel.h"

#include <QWidget>

class QToolButton;
class QPushButton;

namespace lumadash {

// The main window's toolbar strip (`Picture1`): the 13 toolbar buttons, the GP2 path label
// `gp2dir`, the one place the GP2 path is held, and `Command13` "Change".
class ToolbarStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarStrip(QWidget *parent);

    static constexpr int stripHeight = 35;

    QToolButton *button(const char *name) const;
    QPushButton *changeButton() const { return m_change; }
    Gp2PathLabel *gp2dir() const { return m_gp2dir; }

private:
    Gp2PathLabel *m_gp2dir = nullptr;
    QPushButton *m_change = nullptr;
};

} // namespace lumadash
