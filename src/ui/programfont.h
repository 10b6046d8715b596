#pragma once

#include <QFont>
#include <QString>

namespace lumadash {

// The face the windows are laid out for: a narrow sans serif, so that every text fits the fixed
// pixel places of the windows' controls. It comes with the program's dependencies.
inline const QString programFontFamily = QStringLiteral("Liberation Sans Narrow");

// The interface font of every window: programFontFamily at 11 px. Where that face is not
// installed, the platform's default family at the same size, so the program still starts.
QFont programFont();

// `family` at `pixelSize` where that face is installed, else the platform's default family.
QFont installedOrDefault(const QString &family, int pixelSize);

// The captions inside the LCD data fields: the interface face one pixel smaller, as "Speed" has
// only a 25 x 13 px box.
QFont captionFont();

} // namespace lumadash
