#pragma once

#include "formats/itemtable.h"

#include <QColor>
#include <QStaticText>
#include <QWidget>

namespace lumadash {

// One marker of the editor window. Its position is the layout itself: a single-precision real
// number of pixels, kept with its fraction and drawn at whole pixels, never bounded.
class LayoutItem : public QWidget
{
    Q_OBJECT

public:
    LayoutItem(const ItemSpec &spec, QWidget *parent);

    const ItemSpec &spec() const { return m_spec; }
    float left() const { return m_left; }
    float top() const { return m_top; }
    void setLeft(float left);
    void setTop(float top);
    QColor colour() const { return m_colour; }
    // Where an LCD data field draws its caption, inside its border; empty for the other items.
    QRect captionRect() const { return m_captionRect; }

    static constexpr QColor fieldColour{192, 192, 192};
    static constexpr QColor restColour{255, 0, 0};
    static constexpr QColor pressedColour{0, 255, 0};

Q_SIGNALS:
    // The pointer moved over (or, while a button is held since a press on it, anywhere) the item,
    // after the item has been dragged by the move.
    void pointerMoved(LayoutItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void moveToPosition(); // the widget to the position, at whole pixels
    void setColour(const QColor &colour);
    int borderWidth() const { return m_spec.kind == LcdField ? 1 : 0; }

    const ItemSpec &m_spec;
    float m_left;
    float m_top;
    QColor m_colour;
    QStaticText m_caption; // LCD fields: drawn greyed, inert by construction
    QRect m_captionRect;
};

} // namespace lumadash
