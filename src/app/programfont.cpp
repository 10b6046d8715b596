#include "app/programfont.h"

#include <QGuiApplication>

namespace lumadash {

QFont programFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(10);
    return font;
}

} // namespace lumadash
