#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace lumadash {

// `Picture1`, the cockpit picture of the editor window. It keeps what is drawn into it in a
// memory image of its own (persistent drawing), initialised from its background colour and the
// default cockpit picture, and repaints itself from that image.
class CockpitPicture : public QWidget
{
    Q_OBJECT

public:
    explicit CockpitPicture(QWidget *parent);

    static constexpr QColor backgroundColour{224, 224, 224};
    static constexpr QSize defaultSize{640, 480};

    // The default cockpit picture: 640 x 480, 256 colours. Rendered once per process.
    static const QImage &defaultPicture();

    // The drawing surface; what is drawn into it stays until clearDrawing().
    QImage &surface() { return m_surface; }
    // Removes what was drawn, leaving the background colour and the default picture.
    void clearDrawing();
    // A new size in pixels; the surface keeps what it holds where it still fits.
    void setPictureSize(int width, int height);

Q_SIGNALS:
    void clicked(); // a press and release of the left or right button where no item lies

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage blankSurface(QSize size) const;

    QImage m_surface;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

} // namespace lumadash
