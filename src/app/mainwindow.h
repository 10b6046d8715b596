#pragma once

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
// with the coordinate panel, and the workspace that holds the cockpit editor window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(WindowOpener &windows, QWidget *parent = nullptr);
    ~MainWindow() override;

    WindowOpener &windows() { return m_windows; }
    LayoutAccess &layout() { return *m_layout; }
    LeftPanel &panel() { return *m_panel; }
    ToolbarStrip &toolbar() { return *m_toolbar; }
    QMdiArea *workspace() const { return m_workspace; }

    // The GP2 path: the caption of the toolbar's label `gp2dir`.
    QString gp2Path() const;
    void setGp2Path(const QString &path);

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
