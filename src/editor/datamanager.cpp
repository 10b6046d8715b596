#include "editor/datamanager.h"

#include "editor/layoutaccess.h"
#include "editor/workbench.h"
#include "ui/windowopener.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumadash {

namespace {

struct BoxSpec {
    const char *name;
    const char *text; // UTF-8
    QRect geometry;
    const char *item; // the LCD data field the box drives, nullptr for none
};

// The boxes in their tab order, which "OK" and "Cancel" follow. The six with an item are the
// pairs that loading and applying walk, in this order.
constexpr std::array<BoxSpec, DataManager::boxCount> boxSpecs{{
    {"Check1",  "Car n\u00b0 ",             {0, 24, 81, 17},    "car"},
    {"Check2",  "Current driv in race",     {0, 48, 113, 17},   "run"},
    {"Check3",  "Current lap time",         {0, 72, 113, 17},   nullptr},
    {"Check4",  "Driver position",          {0, 96, 89, 17},    "pos"},
    {"Check5",  "Fuel data",                {0, 120, 89, 17},   "fuel"},
    {"Check6",  "Nbr of lap in race",       {120, 24, 105, 17}, "lapdata"},
    {"Check7",  "Speed",                    {120, 48, 113, 17}, "speed"},
    {"Check8",  "Split (best) +/-",         {120, 72, 105, 17}, nullptr},
    {"Check9",  "Split time",               {120, 96, 113, 17}, nullptr},
    {"Check10", "Select all",               {120, 128, 129, 17}, nullptr},
}};
// Stops the build when a row gains or loses its item, so that the table cannot drift from the six
// fields that loading and applying are described by.
static_assert(std::count_if(boxSpecs.begin(), boxSpecs.end(),
                            [](const BoxSpec &spec) { return spec.item != nullptr; }) == 6);

// A number for box(), counted from 1, so it means the last row of the table. selectAll also uses
// it as the end of its loop.
constexpr int selectAllBox = 10;

// The rule under the heading, the rule above the buttons and the box around "Select all".
constexpr std::array<QLine, 4> lines{{
    {0, 16, 232, 16},
    {0, 152, 232, 152},
    {104, 120, 232, 120},
    {104, 120, 104, 152},
}};

} // namespace

DataManager::DataManager(LayoutAccess &layout)
    : ProgramWindow(QStringLiteral("Lumadash DATA manager"), {249, 240}, {296, 152})
    , m_layout(&layout)
{
    auto *heading = new QLabel(QStringLiteral("Select/Unselect the data to insert/delete it"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(8, 0, 233, 17);

    for (std::size_t i = 0; i < boxSpecs.size(); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(boxSpecs[i].text), this);
        box->setObjectName(QString::fromLatin1(boxSpecs[i].name));
        box->setGeometry(boxSpecs[i].geometry);
        m_boxes[i] = box;
    }
    // Created after the boxes, so that they follow them in the tab order. Neither button is the
    // default or the cancel button.
    QPushButton *ok = addButton(this, "Command1", QStringLiteral("OK"), {8, 160, 89, 25});
    QPushButton *cancel = addButton(this, "Command2", QStringLiteral("Cancel"), {136, 160, 89, 25});

    auto *warning = new QLabel(QStringLiteral(
            "WARNING : If you unselect a data, you will not be able see it in the editor screen. "
            "To re-view it, re-select it in this data manager and click on OK"), this);
    warning->setObjectName(QStringLiteral("Label2"));
    warning->setGeometry(0, 192, 233, 41);
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(box(selectAllBox), &QCheckBox::toggled, this, &DataManager::selectAll);
    connect(ok, &QPushButton::clicked, this, &DataManager::applyDataManager);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    m_boxes.front()->setFocus();
}

void DataManager::loadDataManager()
{
    // m_layout is a QPointer and turns null when the layout is destroyed, which can happen while
    // this window is still open.
    if (!m_layout)
        return;
    for (std::size_t i = 0; i < boxSpecs.size(); ++i) {
        if (const char *item = boxSpecs[i].item)
            m_boxes[i]->setChecked(m_layout->isShown(item));
    }
}

void DataManager::applyDataManager()
{
    // With the layout gone there is nothing to write to, but the window still closes.
    if (m_layout) {
        for (std::size_t i = 0; i < boxSpecs.size(); ++i) {
            // Written for each row with an item, whether or not its tick was changed.
            if (const char *item = boxSpecs[i].item)
                m_layout->setShown(item, m_boxes[i]->isChecked());
        }
    }
    close();
}

void DataManager::selectAll(bool ticked)
{
    // Runs from 1 to 9 and leaves out "Select all" itself. The three boxes without an item are
    // ticked along with the rest, though applying skips them.
    for (int number = 1; number < selectAllBox; ++number)
        box(number)->setChecked(ticked);
}

// The box around "Select all" has only its top and left side drawn for it, at y = 120 and x = 104.
// The rule at y = 152 serves as its foot, and the right side stays open.
void DataManager::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLines(lines.data(), int(lines.size()));
}

void openDataManager(Workbench &main)
{
    main.windows().open<DataManager>(QStringLiteral("manager"), [&main] {
        auto *window = new DataManager(main.layout());
        // The constructor leaves all boxes clear, so loading has to come before the window is
        // handed over. Otherwise pressing "OK" straight away would hide all six fields.
        window->loadDataManager();
        return window;
    });
}

} // namespace lumadash
