/*
 * Builds the program's fonts from one family at two sizes, falling back to the application's font
 * family.
 */
#include "ui/programfont.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace lumadash {

namespace {

constexpr int interfacePixelSize = 11;
constexpr int captionPixelSize = 10;

} // namespace

QFont installedOrDefault(const QString &family, int pixelSize)
{
    // The font database needs a QGuiApplication, so call this, and the two functions built on it,
    // only once that exists.
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

QFont programFont()
{
    return installedOrDefault(programFontFamily, interfacePixelSize);
}

QFont captionFont()
{
    return installedOrDefault(programFontFamily, captionPixelSize);
}

} // namespace lumadash
