#pragma once

#include <QLabel>
#include <QRect>

#include <span>

namespace lumadash {

// A fixed text of an information window and its geometry.
struct InfoText {
    const char *text; // UTF-8; "\n" breaks lines
    QRect geometry;
};

// A fixed text of the information windows: plain text that does not react to the mouse, so a
// web or mail address in it is never a link.
class InfoLabel : public QLabel
{
    Q_OBJECT

public:
    InfoLabel(const QString &text, QRect geometry, QWidget *parent);

    // One label for each text, in order.
    static void addAll(QWidget *parent, std::span<const InfoText> texts);
};

} // namespace lumadash
