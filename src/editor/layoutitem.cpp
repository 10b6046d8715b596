#include "editor/layoutitem.h"

#include "ui/programfont.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lumadash {

LayoutItem::LayoutItem(const ItemSpec &spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(spec)
    , m_left(float(spec.left))
    , m_top(float(spec.top))
    , m_colour(spec.kind == LcdField ? fieldColour : restColour)
{
    setObjectName(QString::fromLatin1(spec.name));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);

    if (spec.caption.text) {
        // The caption is painted by the field itself, so the field receives the pointer over it;
        // it is cut off at the field's inner edge.
        m_caption.setText(QString::fromUtf8(spec.caption.text));
        m_caption.setTextFormat(Qt::PlainText);
        setFont(captionFont());
        const int inner = borderWidth();
        const int width = std::min(spec.caption.width, spec.width - 2 * inner - spec.caption.x);
        const int height = std::min(spec.caption.height, spec.height - 2 * inner - spec.caption.y);
        m_captionRect = QRect(inner + spec.caption.x, inner + spec.caption.y, width, height);
    }
    resize(spec.width, spec.height);
    moveToPosition();
}

void LayoutItem::setLeft(float left)
{
    m_left = left;
    moveToPosition();
}

void LayoutItem::setTop(float top)
{
    m_top = top;
    moveToPosition();
}

void LayoutItem::moveToPosition()
{
    // Whole pixels for drawing only; the stored position keeps its fraction. Positions far out
    // of sight are clamped for the widget alone, so an absurd value cannot overflow Qt's ints.
    const auto pixel = [](float value) {
        return int(std::lround(std::clamp(double(value), -1.0e6, 1.0e6)));
    };
    move(pixel(m_left), pixel(m_top));
}

void LayoutItem::setColour(const QColor &colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    update();
}

void LayoutItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    if (borderWidth()) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_caption.text().isEmpty()) {
        painter.setClipRect(m_captionRect);
        painter.setPen(QColor(128, 128, 128)); // the greyed text of a disabled label
        painter.drawStaticText(m_captionRect.topLeft(), m_caption);
    }
}

void LayoutItem::mousePressEvent(QMouseEvent *event)
{
    // Any button turns an LED or gauge green; the LCD fields keep their grey.
    if (m_spec.kind != LcdField)
        setColour(pressedColour);
    event->accept();
}

void LayoutItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_spec.kind != LcdField)
        setColour(restColour);
    event->accept();
}

void LayoutItem::mouseMoveEvent(QMouseEvent *event)
{
    // The drag puts the item's inner top-left corner under the pointer: top first, then left.
    if (event->buttons() == Qt::LeftButton) {
        const QPointF inner = event->position() - QPointF(borderWidth(), borderWidth());
        m_top += float(inner.y());
        m_left += float(inner.x());
        moveToPosition(); // one move of the widget for both coordinates

    }
    event->accept();
    Q_EMIT pointerMoved(this);
}

} // namespace lumadash
