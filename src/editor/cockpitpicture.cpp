#include "editor/cockpitpicture.h"

#include "platform/bitmapcopy.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumadash {

CockpitPicture::CockpitPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // Tracking, so that moves over the picture stop here and do not reach the window's own
    // surface below, which would write "NO".
    setMouseTracking(true);
    // Qt then skips erasing the background before a paint. That works because the surface is kept
    // at the widget's size and covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(defaultSize);
    m_surface = blankSurface(defaultSize);
}

const QImage &CockpitPicture::defaultPicture()
{
    static const QImage picture = [] {
        QImage image(defaultSize, QImage::Format_RGB32);
        image.fill(backgroundColour);
        // A 256-colour bitmap, as the cockpit pictures of the game are, drawn over the
        // background colour at build time: Qt hands the filling of its shapes to its thread
        // pool and waits for it.
        const QImage drawn(QStringLiteral(":/cockpit.bmp"));
        copyPixels(drawn, drawn.rect(), image, QPoint(0, 0));
        return image;
    }();
    return picture;
}

QImage CockpitPicture::blankSurface(QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    // A width or height of 0 gives a null image, which a painter cannot open.
    if (image.isNull())
        return image; // no pixels: nothing to paint on
    image.fill(backgroundColour);
    QPainter painter(&image);
    painter.drawImage(0, 0, defaultPicture());
    return image;
}

void CockpitPicture::clearDrawing()
{
    m_surface = blankSurface(size());
    update();
}

void CockpitPicture::setPictureSize(int width, int height)
{
    const QSize newSize(std::max(0, width), std::max(0, height));
    // Going from 640 x 480 to 800 x 400 loses rows 400 to 479 and shows plain background in
    // columns 640 to 799.
    QImage resized = blankSurface(newSize);
    if (!resized.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_surface);
    }
    m_surface = resized;
    resize(newSize);
    update();
}

void CockpitPicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // One rectangle at a time, each the whole clip: the region left between the items would
    // have Qt fill the picture in through many spans, work it spreads over its thread pool;
    // a rectangle it copies itself.
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(part.topLeft(), m_surface, part);
    }
}

void CockpitPicture::mousePressEvent(QMouseEvent *event)
{
    // Only the first button of a chord is remembered; a second one pressed meanwhile does not
    // replace it.
    if (m_pressedButton == Qt::NoButton)
        m_pressedButton = event->button();
    event->accept();
}

void CockpitPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before the reset below, which would wipe the button it compares with. With left
    // held, then right pressed, releasing left is a click and releasing right afterwards is not.
    const bool click = event->button() == m_pressedButton
            && (m_pressedButton == Qt::LeftButton || m_pressedButton == Qt::RightButton);
    if (event->buttons() == Qt::NoButton)
        m_pressedButton = Qt::NoButton;
    event->accept();
    if (click && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void CockpitPicture::mouseMoveEvent(QMouseEvent *event)
{
    event->accept(); // a move over the cockpit picture changes nothing
}

} // namespace lumadash
