/*
 * Supplies the interface font at 11 pixels and the caption font at 10, both in the program's own
 * family or else the application's default font.
 */
#include "app/programfont.h"

#include <QFontInfo>
#include <QGuiApplication>

namespace lumadash {

namespace {

constexpr int interfacePixelSize = 11;
constexpr int captionPixelSize = 10;

QFont faceAt(int pixelSize)
{
    // Looked up once: every window asks for the same face.
    static const bool installed = [] {
        QFont wanted(programFontFamily);
        wanted.setPixelSize(interfacePixelSize);
        // QFontInfo describes the font actually matched, so another family name means the wanted
        // one is missing.
        return QFontInfo(wanted).family() == programFontFamily;
    }();
    QFont font = installed ? QFont(programFontFamily) : QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont programFont()
{
    return faceAt(interfacePixelSize);
}

QFont captionFont()
{
    return faceAt(captionPixelSize);
}

} // namespace lumadash
