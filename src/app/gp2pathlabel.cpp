/*
 * Shows a path on one line, cutting its start when space is short so that the file name's end
 * stays visible, with the whole path in the tooltip.
 */
#include "app/gp2pathlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace lumadash {

Gp2PathLabel::Gp2PathLabel(const QString &path, QWidget *parent)
    : QLabel(path, parent)
{
    // Keeps characters such as < in a path from being read as markup.
    setTextFormat(Qt::PlainText);
}

void Gp2PathLabel::setShownWidth(int width)
{
    m_shownWidth = width;
    update();
}

// A negative width means the whole label; a larger one is capped, so 300 in a 200-pixel label
// gives 200.
int Gp2PathLabel::shownWidth() const
{
    const int whole = contentsRect().width();
    return m_shownWidth < 0 ? whole : std::min(m_shownWidth, whole);
}

QString Gp2PathLabel::displayedText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideLeft, shownWidth());
}

bool Gp2PathLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // Always the path as it is now, whoever set the text.
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void Gp2PathLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect shown = contentsRect();
    shown.setWidth(shownWidth());
    style()->drawItemText(&painter, shown, int(alignment()), palette(), isEnabled(), displayedText(),
                          foregroundRole());
}

} // namespace lumadash
