#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace lumadash {

// The one rule by which every window opens: at most one of each, shown without blocking; asking
// for an open window brings it to the front unchanged (back from minimised, where the window
// manager minimised it) and does not run its set-up again.
// Windows are known by their window name ("about", "exportmenu", ...).
class WindowOpener
{
public:
    // Before any window paints, Qt is given the thread it keeps for its work (keepThreadForQt()).
    WindowOpener();

    // Returns the open window of that name, raised, or creates it with `create` (which builds the
    // window and runs its set-up), then shows it. Created windows are deleted when they close.
    template<typename Window, typename Create>
    Window *open(const QString &name, Create &&create)
    {
        if (QWidget *existing = find(name)) {
            bringToFront(existing);
            return qobject_cast<Window *>(existing);
        }
        Window *window = create();
        window->setObjectName(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_windows.insert(name, window);
        window->show();
        bringToFront(window);
        return window;
    }

    // The open window of that name, or nullptr.
    QWidget *find(const QString &name) const;

    // Closes every window opened through this rule at once, without a question.
    void closeAll();

private:
    static void bringToFront(QWidget *window);

    QHash<QString, QPointer<QWidget>> m_windows;
};

} // namespace lumadash
