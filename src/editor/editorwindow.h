#pragma once

#include <QMdiSubWindow>

#include <array>
#include <string_view>

class QLineEdit;

namespace lumadash {

class CockpitPicture;
class LayoutItem;

// `editor`, the cockpit editor window: a child of the main window's workspace showing the
// cockpit picture with the 35 layout items, created with the default layout.
class EditorWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);

    // The client area, inside whatever frame and title bar the style draws: the window's
    // size follows the frame, so that all of it shows.
    static constexpr QSize clientSize{631, 480};

    LayoutItem *item(std::string_view name) const;
    CockpitPicture *picture() const { return m_picture; }
    QLineEdit *curpic() const { return m_curpic; }
    QWidget *client() const { return widget(); }

Q_SIGNALS:
    void itemHovered(const QString &itemText);         // into `selitem`
    void fieldEchoed(int panelRow, float left, float top); // into `xd`N and `yd`N
    void pictureClicked();                             // "NO ITEM"
    void surfaceHovered();                             // "NO"
    void closed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fitFrameAroundClient();
    void onPointerMoved(LayoutItem *item);

    CockpitPicture *m_picture = nullptr;
    QLineEdit *m_curpic = nullptr;
    std::array<LayoutItem *, 35> m_items{};
};

} // namespace lumadash
