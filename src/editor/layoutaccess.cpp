/*
 * Gives callers the layout by item name: the position and shown-flag methods go through item(),
 * which goes through editor(), so even a plain read opens the editor window when there is none.
 * The workspace owns the window, while m_editor just tracks the current one.
 */
#include "editor/layoutaccess.h"

#include "editor/editorwindow.h"
#include "editor/layoutitem.h"

#include <QMdiArea>

#include <cstdlib>

namespace lumadash {

LayoutAccess::LayoutAccess(QMdiArea *workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
{
}

EditorWindow *LayoutAccess::existingEditor() const
{
    return m_editor.data();
}

EditorWindow *LayoutAccess::editor()
{
    if (m_editor)
        return m_editor;
    auto *window = new EditorWindow;
    // Set before editorCreated is emitted, so a slot that calls editor() gets this window instead
    // of creating a second.
    m_editor = window;
    // Deletion on close comes later than this signal, so the pointer is cleared here; the
    // comparison protects a newer window.
    connect(window, &EditorWindow::closed, this, [this, window] {
        if (m_editor == window)
            m_editor = nullptr;
    });
    m_workspace->addSubWindow(window);
    window->move(0, 0);
    Q_EMIT editorCreated(window);
    window->show();
    return window;
}

void LayoutAccess::closeEditor()
{
    if (EditorWindow *window = m_editor) {
        m_editor = nullptr;
        window->close();
    }
}

LayoutItem *LayoutAccess::item(std::string_view name)
{
    LayoutItem *found = editor()->item(name);
    if (!found)
        std::abort(); // a programming error: item names come from the item table
    return found;
}

float LayoutAccess::left(std::string_view name)
{
    return item(name)->left();
}

float LayoutAccess::top(std::string_view name)
{
    return item(name)->top();
}

void LayoutAccess::setLeft(std::string_view name, float left)
{
    item(name)->setLeft(left);
}

void LayoutAccess::setTop(std::string_view name, float top)
{
    item(name)->setTop(top);
}

bool LayoutAccess::isShown(std::string_view name)
{
    // Tests the item's own flag: isVisible() would also be false while a parent is hidden.
    return !item(name)->isHidden();
}

void LayoutAccess::setShown(std::string_view name, bool shown)
{
    item(name)->setVisible(shown);
}

} // namespace lumadash
