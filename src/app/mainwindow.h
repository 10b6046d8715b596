#pragma once

#include "editor/workbench.h"

#include <QMainWindow>

class QMdiArea;
class QMenu;

namespace lumadash {

class EditorWindow;
class LayoutAccess;
class LeftPanel;
class ToolbarStrip;
class WindowOpener;

// `main`, the frame of the program: menu bar, toolbar strip with the GP2 path, the left panel
// with the coordinate panel, and the workspace that holds the cockpit editor window. The
// feature windows reach it as their Workbench.
class MainWindow : public QMainWindow, public Workbench
{
    Q_OBJECT

public:
    explicit MainWindow(WindowOpener &windows, QWidget *parent = nullptr);
    ~MainWindow() override;

    WindowOpener &windows() override { return m_windows; }
    LayoutAccess &layout() override { return *m_layout; }
    LeftPanel &panel() { return *m_panel; }
    ToolbarStrip &toolbar() { return *m_toolbar; }
    QMdiArea *workspace() const { return m_workspace; }

    // The GP2 path: the caption of the toolbar's label `gp2dir`.
    QString gp2Path() const override;
    void setGp2Path(const QString &path) override;

    // The boxes of the left panel's coordinate panel.
    QLineEdit *xd(int row) const override;
    QLineEdit *yd(int row) const override;
    QLineEdit *y10() const override;
    void echo(int row, float left, float top) override;

    void newLayout();
    void confirmQuit();
    void showPrinterMessage();
    // Ends the program at once: every window closes without a question.
    void endProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void connectToolbar();
    void connectEditor(EditorWindow *editor);

    WindowOpener &m_windows;
    ToolbarStrip *m_toolbar = nullptr;
    LeftPanel *m_panel = nullptr;
    QMdiArea *m_workspace = nullptr;
    LayoutAccess *m_layout = nullptr;
    bool m_ending = false;
};

} // namespace lumadash
