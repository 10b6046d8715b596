/*
 * Builds the left panel at fixed pixel places from a table of nine rows, then shows whatever texts
 * the main window hands it. Rows are numbered from 1 in echo() and in the object names, while the
 * table and the box arrays start at 0. Coordinates reach the boxes through echo(), and
 * setBoxText() drops the writes that would change nothing.
 */
#include "app/leftpanel.h"

#include "app/panelbox.h"
#include "formats/decimaltext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace lumadash {

namespace {

constexpr QColor grey{192, 192, 192};
constexpr QColor lightGrey{224, 224, 224};

struct PanelRow {
    const char *caption;
    bool editable; // rows without a layout item take typing, and nothing reads them
};

// The position in this table is the row number that echo() receives: the first entry is row 1.
// Moving an entry puts its caption beside another field's numbers.
constexpr std::array<PanelRow, LeftPanel::rowCount> panelRows{{
    {"Car n\u00b0 Data position", false},
    {"Current lap in race", false},
    {"Current lap time data position ", true},
    {"Driver position data", false},
    {"Fuel data position", false},
    {"Nbr of cars in race data", false},
    {"Speed data position ", false},
    {"Split (best) +/- data", true},
    {"Split time data", true},
}};

QLabel *addLabel(QWidget *parent, const QString &text, QPoint position)
{
    auto *label = new QLabel(text, parent);
    label->move(position);
    label->adjustSize();
    return label;
}

QLineEdit *addBox(QWidget *parent, const QString &name, QRect geometry, const QColor &background,
                  bool readOnly, bool border)
{
    auto *box = new PanelBox(parent);
    box->setText(QStringLiteral("0"));
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setReadOnly(readOnly);
    box->setFrame(border);
    box->setAttribute(Qt::WA_OpaquePaintEvent); // it fills its whole rectangle: nothing under it to paint
    box->setTextMargins(0, 0, 0, 0);
    // palette() gives a copy, so the changed colour takes effect only once it is set back on the
    // box.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    box->setPalette(palette);
    return box;
}

} // namespace

LeftPanel::LeftPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picdata"));
    setFixedWidth(panelWidth);

    addLabel(this, QStringLiteral("Selected item :"), {8, 0});
    m_selitem = addBox(this, QStringLiteral("selitem"), {8, 16, 153, 19}, grey, true, true);
    m_selitem->setText(QStringLiteral("NO ITEM"));

    addLabel(this, QStringLiteral("Y Limit for screen data"), {8, 48});
    addLabel(this, QStringLiteral("Y :"), {72, 64});
    m_y10 = addBox(this, QStringLiteral("y10"), {88, 64, 25, 15}, grey, true, false);

    for (int row = 1; row <= rowCount; ++row) {
        const PanelRow &spec = panelRows[row - 1];
        // Rows are 32 pixels apart: row 3 has its caption at 96 + 64 = 160 and its boxes at 176,
        // and row 4 starts at 192.
        const int y = 96 + 32 * (row - 1);
        addLabel(this, QString::fromUtf8(spec.caption), {8, y});
        addLabel(this, QStringLiteral("X :"), {8, y + 16});
        addLabel(this, QStringLiteral("Y :"), {72, y + 16});
        // Read-only stops typing but not setText(), so echo() can fill the darker boxes as well.
        const QColor background = spec.editable ? lightGrey : grey;
        m_xd[row - 1] = addBox(this, QStringLiteral("xd%1").arg(row), {40, y + 16, 25, 15},
                               background, !spec.editable, false);
        m_yd[row - 1] = addBox(this, QStringLiteral("yd%1").arg(row), {104, y + 16, 25, 15},
                               background, !spec.editable, false);
    }

    auto *note = new QLabel(QStringLiteral("Lumadash V 0.95 Graphic edition\n"
                                           "Made by the Lumadash team.\n"
                                           "News and updates: lumadash.example.org"),
                            this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(8, 408, 153, 81);
}

// The row must be 1 to 9. The box lookup uses at(), so 0 or 10 throws std::out_of_range.
void LeftPanel::echo(int row, float left, float top)
{
    setBoxText(xd(row), decimalText(left));
    setBoxText(yd(row), decimalText(top));
}

void LeftPanel::setBoxText(QLineEdit *box, const QString &text)
{
    // A drag echoes on every pointer move; most moves leave some of the texts as they were.
    if (box->text() != text)
        box->setText(text);
}

void LeftPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // The lines lie in the gaps of the layout: row 9 has its boxes at 368 to 382, the line is at
    // 392 and the note starts at 408. Another row would need all of these moved.
    for (int y : {40, 88, 392})
        painter.drawLine(8, y, 160, y);
}

} // namespace lumadash
