#pragma once

#include "ui/programwindow.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace lumadash {

class Workbench;

// The language versions of GP2.EXE, told by the file's exact length.
struct Gp2Language {
    qint64 length;
    const char *text;
};

inline constexpr std::array<Gp2Language, 5> gp2Languages{{
    {5702937, "English GP2 version"},
    {5705385, "Dutch GP2 version"},
    {5707369, "French GP2 version"},
    {5706553, "Italian GP2 version"},
    {5707881, "Spanish GP2 version"},
}};
static_assert(gp2Languages.size() == 5);

// The version text a length stands for; empty for any other length.
QString gp2LanguageText(qint64 length);

// `gpinfo`: the GP2 path, the length of the file it names and its language version, as they
// were when the window opened (ShowGp2ExeInfo).
class Gp2InfoWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit Gp2InfoWindow(Workbench &main);
};

// Opens `gpinfo` through the window-opening rule.
void openGp2InfoWindow(Workbench &main);

} // namespace lumadash
