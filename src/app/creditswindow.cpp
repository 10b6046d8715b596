/*
 * Builds the credits window: one group box filled from a table of texts, with an OK button that
 * closes the window. Nothing is laid out automatically, so a longer text needs its rectangle, and
 * perhaps those below it, adjusted by hand.
 */
#include "app/creditswindow.h"

#include "ui/infolabel.h"
#include "ui/windowopener.h"

#include <QGroupBox>

#include <array>

namespace lumadash {

namespace {

// Inside the frame: the author credit, then headings on the left and names on the right.
constexpr std::array<InfoText, 14> creditTexts{{
    {"Lumadash by the Lumadash team",            {8, 16, 225, 17}},
    {"Website host :",                           {8, 40, 113, 30}},
    {"hosting.example.org\nmirrors.example.org", {128, 40, 105, 30}},
    {"Information about data & cockpits LED :",  {8, 76, 113, 30}},
    {"the Lumadash team",                        {128, 76, 105, 30}},
    {"Information about fixed text :",           {8, 112, 113, 30}},
    {"the Lumadash team",                        {128, 112, 105, 30}},
    {"Information about misc text :",            {8, 148, 113, 30}},
    {"the Lumadash team",                        {128, 148, 105, 30}},
    {"Additionnal thanks :",                     {8, 184, 113, 30}},
    {"To all the BETA testeurs",                 {128, 184, 105, 30}},
    {"PCX support file in collaboration with :", {8, 220, 113, 30}},
    {"the Lumadash team",                        {128, 220, 105, 30}},
    {"All webmasters of mirrors sites",          {112, 268, 121, 30}},
}};

} // namespace

CreditsWindow::CreditsWindow()
    : ProgramWindow(QStringLiteral("Lumadash Credits"), {244, 310}, {317, 156})
{
    auto *frame = new QGroupBox(QStringLiteral("Credits"), this);
    frame->setGeometry(0, 0, 241, 305);
    InfoLabel::addAll(frame, creditTexts);
    // The button is a child of the frame, so its place is relative to the frame. It ends at x 105,
    // just left of the last text at 112, whose rows it shares.
    QPushButton *ok = addButton(frame, "Command1", QStringLiteral("OK"), {8, 272, 97, 25});
    // The receiver is the window: closing the button's parent would only hide the frame.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    ok->setFocus();
}

void openCreditsWindow(WindowOpener &windows)
{
    windows.open<CreditsWindow>(QStringLiteral("credits"), [] { return new CreditsWindow; });
}

} // namespace lumadash
