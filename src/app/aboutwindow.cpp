/*
 * Lays out a fixed window from child widgets placed by pixel geometry, with texts taken from
 * constant tables and pictures rendered from SVG resources. The constructor does all the setup,
 * and the paint handler adds the one line that no child supplies. The window keeps a reference to
 * the opener it was given and uses it again for the credits button, so that opener must outlive
 * the window.
 */
#include "app/aboutwindow.h"

#include "app/creditswindow.h"
#include "ui/infolabel.h"
#include "ui/programfont.h"
#include "ui/windowopener.h"

#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace lumadash {

namespace {

constexpr std::array<InfoText, 5> rightTexts{{
    {"by the Lumadash team",                          {232, 64, 172, 17}},
    {"E-mail : team@lumadash.example.org",            {192, 88, 212, 17}},
    {"ICQ : none, write to us instead",               {192, 104, 212, 17}},
    {"Web : https://lumadash.example.org",            {192, 120, 212, 17}},
    {"Lumadash is written by the Lumadash team. All rights reserved.", {192, 144, 209, 29}},
}};

// Positions are relative to the group box, not the window: the first row, at 20 here, appears at
// 216 + 20 = 236.
constexpr std::array<InfoText, 2> siteTexts{{
    {"Lumadash home : https://lumadash.example.org",          {8, 20, 385, 17}},
    {"Lumadash mirror : https://mirror.lumadash.example.org", {8, 40, 385, 17}},
}};

constexpr InfoText legalText{
    "GP2 is a game by MicroProse. Lumadash is not made, supported or endorsed by MicroProse.\n"
    "Lumadash is free and comes without any warranty: keep a copy of GP2.EXE before you patch it.",
    {0, 288, 401, 97}};

// The line under the contacts.
constexpr QLine contactsRule{192, 176, 400, 176};

// A picture asset drawn at exactly `size`; a null pixmap when the asset cannot be read.
QPixmap picture(const QString &path, QSize size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size);
    // A new pixmap's pixels are undefined, so without this fill stray content could show wherever
    // the drawing paints nothing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Without a target rectangle the drawing is stretched over the whole pixmap, so `size` also
    // decides its proportions.
    renderer.render(&painter);
    return pixmap;
}

} // namespace

AboutWindow::AboutWindow(WindowOpener &windows)
    : ProgramWindow(QStringLiteral("About Lumadash V 0.95"), {404, 389}, {243, 107})
    , m_windows(windows)
{
    setWindowIcon(QIcon(QStringLiteral(":/abouticon.svg")));

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setGeometry(0, 0, 404, 44);
    banner->setFrameStyle(QFrame::Box | QFrame::Plain);
    banner->setLineWidth(2);
    banner->setAlignment(Qt::AlignCenter);
    // The frame takes 2 pixels on each side, which leaves exactly 400 by 40 of the label's 404 by
    // 44.
    banner->setPixmap(picture(QStringLiteral(":/aboutbanner.svg"), {400, 40}));

    // The box shows the top left part of the scene; the window's left edge cuts off 64 pixels.
    auto *scene = new QLabel(this);
    scene->setObjectName(QStringLiteral("racescene"));
    scene->setGeometry(-64, 48, 251, 161);
    // The picture is larger than the label, so this alignment makes the right and bottom the parts
    // cut off. The label ends at -64 + 251 = 187, just short of the text column at 192.
    scene->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scene->setPixmap(picture(QStringLiteral(":/racescene.svg"), {287, 184}));

    auto *name = new InfoLabel(QStringLiteral("Lumadash"), {232, 48, 169, 17}, this);
    name->setObjectName(QStringLiteral("productName"));
    // The interface family, larger and bold: a family asked for by name alone would be whatever
    // the platform substitutes for it, unlike the texts around it.
    QFont nameFont = programFont();
    nameFont.setPointSizeF(9.75);
    nameFont.setBold(true);
    name->setFont(nameFont);
    InfoLabel::addAll(this, rightTexts);

    QPushButton *ok = addButton(this, "Command1", QStringLiteral("OK"), {264, 184, 137, 25});
    QPushButton *credits = addButton(this, "Command2", QStringLiteral("Credits"), {192, 184, 65, 25});

    auto *sites = new QGroupBox(QStringLiteral("Officials Lumadash websites :"), this);
    sites->setGeometry(0, 216, 401, 65);
    InfoLabel::addAll(sites, siteTexts);

    new InfoLabel(QString::fromUtf8(legalText.text), legalText.geometry, this);

    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(credits, &QPushButton::clicked, this, [this] { openCreditsWindow(m_windows); });
    // Space then presses OK as soon as the window becomes active.
    ok->setFocus();
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Children paint over their parent, so the line must stay in a gap: the text above ends at 144
    // + 29 = 173 and the buttons start at 184.
    painter.drawLine(contactsRule);
}

void openAboutWindow(WindowOpener &windows)
{
    windows.open<AboutWindow>(QStringLiteral("about"), [&windows] { return new AboutWindow(windows); });
}

} // namespace lumadash
