#pragma once

class QLineEdit;
class QString;

namespace lumadash {

class LayoutAccess;
class WindowOpener;

// What a feature window or operation may reach of the program it runs in: the layout, the GP2
// path, the coordinate panel and the window-opening rule. The main window implements it.
class Workbench
{
public:
    virtual LayoutAccess &layout() = 0;
    virtual WindowOpener &windows() = 0;

    // The path of GP2.EXE that the GP2.EXE link reads and writes.
    virtual QString gp2Path() const = 0;
    virtual void setGp2Path(const QString &path) = 0;

    // The coordinate panel: the X and Y boxes `xd1`..`xd9`, `yd1`..`yd9` of row 1..9, the
    // Y-limit box `y10`, and the echo of an LCD data field's left and top into its row.
    virtual QLineEdit *xd(int row) const = 0;
    virtual QLineEdit *yd(int row) const = 0;
    virtual QLineEdit *y10() const = 0;
    virtual void echo(int row, float left, float top) = 0;

protected:
    ~Workbench() = default;
};

} // namespace lumadash
