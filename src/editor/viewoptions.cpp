/*
 * Builds a small window with four tick boxes and turns two of them into show or hide calls on the
 * layout. The constructor creates the boxes from a table and keeps pointers to the first two; the
 * handler of "OK" reads these, passes their state to the layout item by item and closes the
 * window. Nothing here reads what the layout shows at present, so the ticks do not tell it.
 */
#include "editor/viewoptions.h"

#include "editor/layoutaccess.h"
#include "editor/workbench.h"
#include "formats/itemtable.h"
#include "ui/windowopener.h"

#include <QCheckBox>
#include <QGroupBox>

#include <array>

namespace lumadash {

namespace {

struct BoxSpec {
    const char *name;
    const char *text;
    int top;
    bool enabled; // the enabled ones open ticked, the disabled ones clear
};

// Top to bottom inside the frame "View options".
constexpr std::array<BoxSpec, 4> boxSpecs{{
    {"data",   "DATAS",           24, true},
    {"led",    "LEDS, GAUGES ..", 48, true},
    {"Check3", "FIXED TEXTS",     72, false},
    {"Check4", "MISC. TEXTS",     96, false},
}};

} // namespace

ViewOptions::ViewOptions(LayoutAccess &layout)
    : ProgramWindow(QStringLiteral("Viewing opt"), {137, 161}, {328, 176})
    , m_layout(&layout)
{
    // Created first, so that the tab order runs "OK", "Cancel", then the boxes. Neither button is
    // the default or the cancel button.
    QPushButton *ok = addButton(this, "Command1", QStringLiteral("OK"), {0, 136, 65, 25});
    QPushButton *cancel = addButton(this, "Command2", QStringLiteral("Cancel"), {72, 136, 65, 25});

    auto *frame = new QGroupBox(QStringLiteral("View options"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 0, 137, 129);
    std::array<QCheckBox *, boxSpecs.size()> boxes{};
    for (std::size_t i = 0; i < boxSpecs.size(); ++i) {
        const BoxSpec &spec = boxSpecs[i];
        auto *box = new QCheckBox(QString::fromLatin1(spec.text), frame);
        box->setObjectName(QString::fromLatin1(spec.name));
        // Relative to the frame, in steps of 24: the last box ends at 96 + 17 = 113, inside the
        // frame's height of 129.
        box->setGeometry(8, spec.top, 121, 17);
        box->setChecked(spec.enabled);
        box->setEnabled(spec.enabled);
        boxes[i] = box;
    }
    // Picked by table position: reordering the first two rows of boxSpecs would bind these
    // pointers to other boxes.
    m_data = boxes[0];
    m_led = boxes[1];

    connect(ok, &QPushButton::clicked, this, &ViewOptions::applyViewOptions);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    ok->setFocus();
}

void ViewOptions::applyViewOptions()
{
    // The QPointer turns null if the layout object is destroyed while this window is open; "OK"
    // then just closes the window.
    if (m_layout) {
        const bool showData = m_data->isChecked();
        for (std::string_view field : viewOptionsDataOrder)
            m_layout->setShown(field, showData);
        const bool showLeds = m_led->isChecked();
        // This group is found by its tag, so an entry added to itemTable as LedGauge is covered
        // without a change here.
        for (const ItemSpec &spec : itemTable) {
            if (spec.group == LedGauge)
                m_layout->setShown(spec.name, showLeds);
        }
    }
    close();
}

void openViewOptions(Workbench &main)
{
    main.windows().open<ViewOptions>(QStringLiteral("viewopt"),
                                     [&main] { return new ViewOptions(main.layout()); });
}

} // namespace lumadash
