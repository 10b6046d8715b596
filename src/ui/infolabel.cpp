#include "ui/infolabel.h"

namespace lumadash {

namespace {

constexpr int oneLineHeight = 20;

} // namespace

InfoLabel::InfoLabel(const QString &text, QRect geometry, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A box with room for more than one line wraps its text; a one-line box keeps it whole.
    setWordWrap(geometry.height() > oneLineHeight);
    setText(text);
    setGeometry(geometry);
}

void InfoLabel::addAll(QWidget *parent, std::span<const InfoText> texts)
{
    for (const InfoText &text : texts)
        new InfoLabel(QString::fromUtf8(text.text), text.geometry, parent);
}

} // namespace lumadash
