#pragma once

#include "ui/programwindow.h"

namespace lumadash {

// `credits`: who contributed what, with "OK". It changes nothing in the program.
class CreditsWindow : public ProgramWindow
{
    Q_OBJECT

public:
    CreditsWindow();
};

} // namespace lumadash
