#pragma once

#include <QObject>
#include <QPointer>

#include <string_view>

class QMdiArea;

namespace lumadash {

class EditorWindow;
class LayoutItem;

// The one way to the layout: every operation reads and sets the positions and shown flags of
// the layout items by item name through here. When no editor window exists, the first use
// creates one with the default layout and shows it.
class LayoutAccess : public QObject
{
    Q_OBJECT

public:
    explicit LayoutAccess(QMdiArea *workspace, QObject *parent = nullptr);

    float left(std::string_view name);
    float top(std::string_view name);
    void setLeft(std::string_view name, float left);
    void setTop(std::string_view name, float top);
    bool isShown(std::string_view name);
    void setShown(std::string_view name, bool shown);

    LayoutItem *item(std::string_view name); // creates the editor window when needed

    EditorWindow *editor();                   // the editor window, created when none exists
    EditorWindow *existingEditor() const;     // nullptr while it is closed
    void closeEditor();                       // closes it at once; its layout is discarded

Q_SIGNALS:
    void editorCreated(lumadash::EditorWindow *editor);

private:
    QMdiArea *m_workspace;
    QPointer<EditorWindow> m_editor;
};

} // namespace lumadash
