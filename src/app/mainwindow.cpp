/*
 * Assembles the main window and turns menu, toolbar and editor signals into actions. Two constant
 * tables pair item and button names with plain functions that take the main window, and the
 * constructor connects them once the widgets exist. An editor announced by the layout object is
 * wired to the left panel, so hovering and dragging show there. Feature windows come back through
 * the Workbench overrides for the path and the coordinate boxes. However the window is closed,
 * closeEvent() ends the whole program.
 */
#include "app/mainwindow.h"

#include "app/leftpanel.h"
#include "app/toolbarstrip.h"
#include "app/windowcommands.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "formats/itemtable.h"
#include "ui/messages.h"
#include "ui/programfont.h"
#include "ui/windowopener.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace lumadash {

namespace {

using Command = void (*)(MainWindow &);

// Stands in for a command that has no action. Unlike a null command, which leaves the entry
// unconnected, it gives an item that can be chosen without effect.
void nothing(MainWindow &) {}

// A feature window, opened with the main window as its workbench.
template<void (*open)(Workbench &)>
void openOn(MainWindow &main)
{
    // The main window converts to its Workbench base here. A pointer to a function taking
    // Workbench does not convert to Command, so this wrapper supplies one with the right
    // signature.
    open(main);
}

// One line of the menu bar, linked to its menu by name. A parent must stand earlier in the table
// than its children, because buildMenus() makes a single pass. Menus and separators carry a null
// command.
struct MenuEntry {
    const char *name;
    const char *parent; // nullptr: on the menu bar
    const char *caption; // "-": a separator
    bool isMenu;
    Command command;
};

// The menu bar in its order. Every item is enabled and has no shortcut key.
constexpr std::array<MenuEntry, 30> menuEntries{{
    {"MNU_File", nullptr, "&File", true, nullptr},
    {"MNU_Load", "MNU_File", "Load cockpit", true, nullptr},
    {"MNU_Open", "MNU_Load", "From QMT file", false, openOn<openOpenFileWindow>},
    {"MNU_Cockpit", "MNU_Load", "From PCX file", false, openOn<openPictureWindow>},
    {"MNU_Save", "MNU_File", "Save to QMT...", false, openOn<openSaveWindow>},
    {"MNU_vide1", "MNU_File", "-", false, nullptr},
    {"MNU_import", "MNU_File", "Import from GP2.exe", false, openOn<openImportWindow>},
    {"MNU_Export", "MNU_File", "Export to GP2.exe ...", false, openOn<openExportWindow>},
    {"MNU_vide11", "MNU_File", "-", false, nullptr},
    {"MNU_CPD", "MNU_File", "Import LED from CPD file...", false, openOn<openImportCpdWindow>},
    {"MNU_importdata", "MNU_File", "Import data from other QMT file ...", false, nothing},
    {"MNU_Vide2", "MNU_File", "-", false, nullptr},
    {"MNU_Restaure", "MNU_File", "Restore original GP2 Display", false, openOn<openRestoreWindow>},
    {"MNU_Vide7", "MNU_File", "-", false, nullptr},
    {"MNU_Quit", "MNU_File", "Quit", false, [](MainWindow &main) { main.confirmQuit(); }},
    {"MNU_Edit", nullptr, "&Edit", true, nullptr},
    {"MNU_Data", "MNU_Edit", "Data Manager", false, openOn<openDataManager>},
    {"MNU_Window", nullptr, "&Window", true, nullptr},
    {"MNU_GP2info", "MNU_Window", "GP2.EXE Info", false, openOn<openGp2InfoWindow>},
    {"MNU_Vide9", "MNU_Window", "-", false, nullptr},
    {"MNU_Viewing", "MNU_Window", "Viewing option", false, openOn<openViewOptions>},
    {"MNU_Vide8", "MNU_Window", "-", false, nullptr},
    {"MNU_Config", "MNU_Window", "Program configuration", false, openOn<openConfigWindow>},
    {"MNU_Help", nullptr, "&?", true, nullptr},
    {"MNU_Hlp", "MNU_Help", "Help", false, nothing},
    {"MNU_Vide4", "MNU_Help", "-", false, nullptr},
    {"MNU_Credits", "MNU_Help", "Credits", false, [](MainWindow &main) { openCreditsWindow(main.windows()); }},
    {"MNU_Net", "MNU_Help", "Lumadash on the net", false, [](MainWindow &main) { openWebWindow(main.windows()); }},
    {"MNU_Vide6", "MNU_Help", "-", false, nullptr},
    {"MNU_About", "MNU_Help", "About", false, [](MainWindow &main) { openAboutWindow(main.windows()); }},
}};

// Pairs a toolbar button's object name with its action. The name must be one that
// ToolbarStrip::button() finds, as the result goes straight into connect().
struct ToolbarCommand {
    const char *button;
    Command command;
};

// Buttons are found by name, so the order here has no effect: Command14 may stand after Command3.
// Command13 is absent because it is the "Change" button, which connectToolbar() handles on its
// own.
constexpr std::array<ToolbarCommand, 13> toolbarCommands{{
    {"Command1", [](MainWindow &main) { main.newLayout(); }},
    {"Command2", openOn<openPictureWindow>},
    {"Command3", openOn<openOpenFileWindow>},
    {"Command14", openOn<openSaveWindow>},
    {"Command4", openOn<openConfigWindow>},
    {"Command5", [](MainWindow &main) { main.showPrinterMessage(); }},
    {"Command6", openOn<openGp2InfoWindow>},
    {"Command7", openOn<openViewOptions>},
    {"Command8", openOn<openImportWindow>},
    {"Command9", openOn<openExportWindow>},
    {"Command10", [](MainWindow &main) { openAboutWindow(main.windows()); }},
    {"Command11", [](MainWindow &main) { openCreditsWindow(main.windows()); }},
    {"Command12", [](MainWindow &main) { openWebWindow(main.windows()); }},
}};

} // namespace

// The order of the steps matters. The workspace must exist before the layout object that is given
// it, the editorCreated connection must be in place before an editor is announced, and the toolbar
// must exist before connectToolbar() looks up its buttons.
MainWindow::MainWindow(WindowOpener &windows, QWidget *parent)
    : QMainWindow(parent)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Lumadash V 0.95 by the Lumadash team"));
    setWindowIcon(QIcon(QStringLiteral(":/lumadash.svg")));
    setFont(programFont());

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbar = new ToolbarStrip(central);
    column->addWidget(m_toolbar);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_panel = new LeftPanel(central);
    row->addWidget(m_panel);
    m_workspace = new QMdiArea(central);
    m_workspace->setObjectName(QStringLiteral("workspace"));
    // A child window that lies partly outside the workspace (the editor in the restored main
    // window) stays within reach.
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panel has a fixed width, so the stretch of 1 hands the workspace all the remaining
    // width. The stretch on the row below does the same for the height under the toolbar.
    row->addWidget(m_workspace, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    m_layout = new LayoutAccess(m_workspace, this);
    connect(m_layout, &LayoutAccess::editorCreated, this, &MainWindow::connectEditor);

    buildMenus();
    connectToolbar();

    // Restored, the window is 443 x 434 at (76, 101); it opens maximised.
    setGeometry(76, 101, 443, 434);
    setWindowState(Qt::WindowMaximized);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    // Holds the menus made so far by name. For "MNU_Open" the parent "MNU_Load" is found here,
    // which was itself added under "MNU_File" one step earlier.
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &entry : menuEntries) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromLatin1(entry.caption);
        QMenu *parentMenu = entry.parent ? menus.value(QString::fromLatin1(entry.parent)) : nullptr;
        if (entry.isMenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            continue;
        }
        // An entry that is not a menu needs a parent already in the hash, since the pointer is
        // used here without a test. Only menus may sit directly on the bar.
        QAction *action = caption == u"-" ? parentMenu->addSeparator() : parentMenu->addAction(caption);
        action->setObjectName(name);
        if (const Command command = entry.command)
            connect(action, &QAction::triggered, this, [this, command] { command(*this); });
    }
}

void MainWindow::connectToolbar()
{
    for (const ToolbarCommand &entry : toolbarCommands) {
        // The function pointer is copied into the lambda, so the connection does not depend on the
        // loop variable.
        const Command command = entry.command;
        connect(m_toolbar->button(entry.button), &QToolButton::clicked, this,
                [this, command] { command(*this); });
    }
    connect(m_toolbar->changeButton(), &QPushButton::clicked, this,
            [this] { openConfigWindow(*this); });
}

// Runs once for each editor the layout object announces, so a new editor gets its own connections.
// The panel is the receiver, which ends them when either the editor or the panel is destroyed.
// Hover texts go through setBoxText() because they may repeat. A click on the picture shows "NO
// ITEM", while hovering over the surface shows "NO".
void MainWindow::connectEditor(EditorWindow *editor)
{
    connect(editor, &EditorWindow::itemHovered, m_panel,
            [this](const QString &text) { LeftPanel::setBoxText(m_panel->selitem(), text); });
    connect(editor, &EditorWindow::fieldEchoed, m_panel, &LeftPanel::echo);
    connect(editor, &EditorWindow::pictureClicked, m_panel,
            [this] { m_panel->selitem()->setText(QStringLiteral("NO ITEM")); });
    connect(editor, &EditorWindow::surfaceHovered, m_panel,
            [this] { m_panel->selitem()->setText(QStringLiteral("NO")); });
}

// The path has no copy in this class: the label's text is the value itself, so whatever changes
// that text changes the path the feature windows get.
QString MainWindow::gp2Path() const
{
    return m_toolbar->gp2dir()->text();
}

void MainWindow::setGp2Path(const QString &path)
{
    m_toolbar->gp2dir()->setText(path);
    m_toolbar->gp2dir()->setToolTip(path); // the label may be too short to show it whole
}

QLineEdit *MainWindow::xd(int row) const
{
    return m_panel->xd(row);
}

QLineEdit *MainWindow::yd(int row) const
{
    return m_panel->yd(row);
}

QLineEdit *MainWindow::y10() const
{
    return m_panel->y10();
}

void MainWindow::echo(int row, float left, float top)
{
    m_panel->echo(row, left, top);
}

// Starts an empty layout without asking first. It brings the editor to the front, sets the
// eighteen coordinate boxes to "0" and then moves the fields listed in newLayoutOrder to 0, 0. The
// Y-limit and selected-item boxes are not written here.
void MainWindow::newLayout()
{
    // editor() has to yield a window here, because raise() is called on it without a test.
    EditorWindow *editor = m_layout->editor();
    m_workspace->setActiveSubWindow(editor);
    editor->raise();
    for (int row = 1; row <= LeftPanel::rowCount; ++row)
        m_panel->xd(row)->setText(QStringLiteral("0"));
    for (int row = 1; row <= LeftPanel::rowCount; ++row)
        m_panel->yd(row)->setText(QStringLiteral("0"));
    for (std::string_view field : newLayoutOrder) {
        m_layout->setTop(field, 0);
        m_layout->setLeft(field, 0);
    }
}

// Only this path, the menu's Quit, asks. Closing the window by its frame goes directly to
// closeEvent(), which puts no question.
void MainWindow::confirmQuit()
{
    if (askYesNo(this, QStringLiteral("Do you realy want") + QStringLiteral(" to quit Lumadash ?"),
                 QStringLiteral("Warning")))
        endProgram();
}

void MainWindow::showPrinterMessage()
{
    showMessage(this, QStringLiteral("Sorry, Not yet available"));
}

// Goes through close() so that the shutdown steps stay in one place, closeEvent().
void MainWindow::endProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program: every other window goes with it, unasked.
    if (!m_ending) {
        // Set before the other windows are closed, so that a second close event arriving during
        // closeAll() or after quit() skips this block instead of starting the shutdown again.
        m_ending = true;
        m_windows.closeAll();
        QCoreApplication::quit();
    }
    QMainWindow::closeEvent(event);
}

} // namespace lumadash
