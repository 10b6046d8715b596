/*
 * Makes fixed-place, word-wrapped labels that ignore mouse and keyboard and show markup as literal
 * characters, singly or from a table; each belongs to the parent widget given.
 */
#include "app/infolabel.h"

namespace lumadash {

InfoLabel::InfoLabel(const QString &text, QRect place, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setText(text);
    setGeometry(place);
}

void InfoLabel::addAll(QWidget *parent, std::span<const InfoText> texts)
{
    for (const InfoText &text : texts)
        new InfoLabel(QString::fromUtf8(text.text), text.place, parent);
}

} // namespace lumadash
