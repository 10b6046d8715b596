#include "editor/editorwindow.h"

#include "editor/cockpitpicture.h"
#include "editor/layoutitem.h"
#include "formats/itemtable.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace lumadash {

namespace {

// The editor window's own surface, under the cockpit picture: a move where neither the picture
// nor an item lies reports "NO".
class EditorSurface : public QWidget
{
public:
    explicit EditorSurface(EditorWindow *window)
        : m_window(window)
    {
        setObjectName(QStringLiteral("editorSurface"));
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        Q_EMIT m_window->surfaceHovered();
    }

private:
    EditorWindow *m_window;
};

} // namespace

EditorWindow::EditorWindow(QWidget *parent)
    : QMdiSubWindow(parent)
{
    setObjectName(QStringLiteral("editor"));
    setWindowTitle(QStringLiteral("Lumadash V 0.95"));
    setWindowIcon(QIcon(QStringLiteral(":/lumadash.svg")));
    // A fixed border: the frame offers no resizing, neither with the pointer nor from its menu.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // No key closes the window: closing discards the layout without a question.
    for (QAction *action : systemMenu()->actions())
        action->setShortcuts({});

    auto *surface = new EditorSurface(this);
    surface->setFixedSize(clientSize);

    m_picture = new CockpitPicture(surface);
    m_picture->move(0, 0);
    connect(m_picture, &CockpitPicture::clicked, this, &EditorWindow::pictureClicked);

    // Out of sight below the client area's 480 pixels, so it takes no keyboard focus either:
    // typing would change it unseen.
    auto *label7 = new QLabel(QStringLiteral("Current picture file :"), surface);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setGeometry(8, 480, 185, 17);
    m_curpic = new QLineEdit(surface);
    m_curpic->setObjectName(QStringLiteral("curpic"));
    m_curpic->setGeometry(104, 488, 201, 19);
    m_curpic->setFocusPolicy(Qt::NoFocus);

    for (std::size_t i = 0; i < itemTable.size(); ++i) {
        const ItemSpec &spec = itemTable[i];
        QWidget *parentSurface = spec.surface == Picture ? static_cast<QWidget *>(m_picture)
                                                         : surface;
        m_items[i] = new LayoutItem(spec, parentSurface);
        connect(m_items[i], &LayoutItem::pointerMoved, this, &EditorWindow::onPointerMoved);
    }
    // Stacking: raise from the highest rank down, so that rank 1 ends up on top.
    auto byRank = m_items;
    std::sort(byRank.begin(), byRank.end(),
              [](LayoutItem *a, LayoutItem *b) { return a->spec().rank > b->spec().rank; });
    for (LayoutItem *item : byRank)
        item->raise();

    setWidget(surface);
    fitFrameAroundClient();
}

void EditorWindow::fitFrameAroundClient()
{
    // The contents margins are the frame and title bar that the style draws in the workspace
    // (none until the window is placed there).
    setFixedSize(clientSize.grownBy(contentsMargins()));
}

LayoutItem *EditorWindow::item(std::string_view name) const
{
    const auto index = itemIndex(name);
    return index ? m_items[*index] : nullptr;
}

void EditorWindow::onPointerMoved(LayoutItem *item)
{
    const ItemSpec &spec = item->spec();
    Q_EMIT itemHovered(QString::fromLatin1(spec.itemText));
    if (spec.panelRow)
        Q_EMIT fieldEchoed(spec.panelRow, item->left(), item->top());
}

void EditorWindow::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::ContentsRectChange)
        fitFrameAroundClient();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

} // namespace lumadash
