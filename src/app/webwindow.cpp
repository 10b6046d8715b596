/*
 * Fills an information window from constant tables and wires its three buttons. Each frame entry
 * names a caption, a place and a run of text lines, which the constructor turns into a group box
 * with labels. About and Credits open through the same WindowOpener that opened this window; it is
 * held by reference and must outlive the window.
 */
#include "app/webwindow.h"

#include "app/aboutwindow.h"
#include "app/creditswindow.h"
#include "ui/infolabel.h"
#include "ui/windowopener.h"

#include <QGroupBox>

#include <array>

namespace lumadash {

namespace {

// The span only points at its texts, so these must be arrays that live as long as the table, as
// the constants below do.
struct Frame {
    const char *caption;
    QRect geometry;
    std::span<const InfoText> texts;
};

constexpr std::array<InfoText, 3> authorTexts{{
    {"E-mail : team@lumadash.example.org", {8, 20, 217, 16}},
    {"ICQ : none, write to us instead",    {8, 36, 217, 16}},
    {"Web : https://lumadash.example.org", {8, 52, 217, 16}},
}};

constexpr std::array<InfoText, 1> siteTexts{{
    {"Lumadash : lumadash.example.org", {8, 20, 217, 16}},
}};

// Five related sites, each a line with its name and a line with its address.
constexpr std::array<InfoText, 10> mirrorTexts{{
    {"Lumadash mirror",                      {8, 20, 265, 16}},
    {"https://mirror.lumadash.example.org",  {8, 36, 265, 16}},
    {"GP2 cockpit gallery",                  {8, 58, 265, 16}},
    {"https://cockpits.example.org",         {8, 74, 265, 16}},
    {"GP2 editing tools",                    {8, 96, 265, 16}},
    {"https://tools.example.org",            {8, 112, 265, 16}},
    {"GP2 car and track files",              {8, 134, 265, 16}},
    {"https://files.example.org",            {8, 150, 265, 16}},
    {"GP2 players' news",                    {8, 172, 265, 16}},
    {"https://news.example.org",             {8, 188, 265, 16}},
}};

// The frames leave the right-hand column free for the buttons. The first two are 233 wide and the
// buttons start at 240; the third is 281 wide, so it begins at 128, below the Credits button that
// ends at 96 + 25 = 121.
constexpr std::array<Frame, 3> frames{{
    {"Author info :",               {0, 0, 233, 73},    authorTexts},
    {"Official website :",          {0, 80, 233, 41},   siteTexts},
    {"Official mirrors websites :", {0, 128, 281, 217}, mirrorTexts},
}};

} // namespace

WebWindow::WebWindow(WindowOpener &windows)
    : ProgramWindow(QStringLiteral("Lumadash on the NET !"), {333, 348}, {262, 134})
    , m_windows(windows)
{
    for (const Frame &spec : frames) {
        auto *frame = new QGroupBox(QString::fromLatin1(spec.caption), this);
        frame->setGeometry(spec.geometry);
        InfoLabel::addAll(frame, spec.texts);
    }
    QPushButton *ok = addButton(this, "Command1", QStringLiteral("OK"), {240, 8, 89, 25});
    QPushButton *about = addButton(this, "Command2", QStringLiteral("About"), {240, 64, 89, 25});
    QPushButton *credits = addButton(this, "Command3", QStringLiteral("Credits"), {240, 96, 89, 25});

    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(about, &QPushButton::clicked, this, [this] { openAboutWindow(m_windows); });
    connect(credits, &QPushButton::clicked, this, [this] { openCreditsWindow(m_windows); });
    ok->setFocus();
}

// Hands the opener a key and a factory instead of a finished window, which leaves it to the opener
// whether a new one is built.
void openWebWindow(WindowOpener &windows)
{
    windows.open<WebWindow>(QStringLiteral("web"), [&windows] { return new WebWindow(windows); });
}

} // namespace lumadash
