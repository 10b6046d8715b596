/*
 * Loads item positions from a QMT file for one or both of two groups. The constructor builds the
 * file browser, a box for each group and a third box that sets both; "Open" has the file read for
 * the ticked groups and applies the result to the layout. It does not consult the third box. The
 * window closes after a load or when no group is ticked, and stays open when the read fails.
 */
#include "files/openfilewindow.h"

#include "browser/filebrowser.h"
#include "editor/layoutpositions.h"
#include "editor/workbench.h"
#include "formats/layoutfile.h"
#include "ui/messages.h"
#include "ui/windowopener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace lumadash {

namespace {

QCheckBox *addCheckBox(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    // Set before the constructor connects its signals: all three boxes start in step, and "Open"
    // loads both groups unless the user unticks one.
    box->setChecked(true);
    return box;
}

} // namespace

OpenFileWindow::OpenFileWindow(Workbench &main)
    : ProgramWindow(QStringLiteral("Lumadash [Open QMT file]"), QSize(360, 241), QPoint(344, 182))
    , m_main(main)
{
    QGroupBox *frame = FileBrowser::addFrame(this, QStringLiteral("Open file :"), {0, 0, 209, 241});
    m_browser = new FileBrowser(frame, {QStringLiteral("*.qmt"), PathForm::SeparatorAlways,
                                        true, QStringLiteral("lbldir")});
    m_browser->setGeometries({{8, 16, 89, 21}, {8, 40, 89, 167}, {104, 16, 97, 186},
                              {8, 216, 193, 19}});

    QPushButton *open = addButton(this, "Command1", QStringLiteral("Open"), {216, 8, 65, 25});
    QPushButton *cancel = addButton(this, "Command2", QStringLiteral("Cancel"), {288, 8, 65, 25});
    setDefaultButton(open);

    auto *note = new QLabel(QStringLiteral("!!  A QMT file contain 2 types of values, please check "
                                           "the value(s) of your choise to be loaded !!"),
                            this);
    note->setObjectName(QStringLiteral("Label1"));
    // Runs from y 40 to 40 + 113 = 153, over the boxes at y 104 and 128. Qt stacks later siblings
    // on top, so the note must be created before the boxes, or it would take their clicks.
    note->setGeometry(216, 40, 145, 113);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_data = addCheckBox(this, "data", QStringLiteral("LCD Data"), {216, 104, 137, 17});
    m_led = addCheckBox(this, "led", QStringLiteral("LED/Gauges data"), {216, 128, 137, 17});
    QCheckBox *selectAll = addCheckBox(this, "Check3", QStringLiteral("Select all"),
                                       {216, 160, 97, 17});
    m_browser->driveList()->setFocus();

    connect(open, &QPushButton::clicked, this, &OpenFileWindow::openLayoutFile);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // clicked follows the user's action, not setChecked. The link runs one way: unticking a group
    // box leaves "Select all" ticked, and the next click on that unticks both groups.
    connect(selectAll, &QCheckBox::clicked, this, &OpenFileWindow::selectAll);
}

void OpenFileWindow::openLayoutFile()
{
    const bool data = m_data->isChecked();
    const bool led = m_led->isChecked();
    // Without a group there is nothing to move, so the path is not looked at and no message
    // appears.
    if (!data && !led) {
        close();
        return;
    }
    const std::optional<ItemPositions> read =
            readLayoutPositions(m_browser->pathBoxText(), data, led);
    if (!read) {
        showMessage(this, QStringLiteral("Error, You haven't selected a QMT file or the file is "
                                         "not available !"));
        return;
    }
    applyPositions(m_main.layout(), *read);
    close();
}

void OpenFileWindow::selectAll(bool ticked)
{
    m_data->setChecked(ticked);
    m_led->setChecked(ticked);
}

void openOpenFileWindow(Workbench &main)
{
    main.windows().open<OpenFileWindow>(QStringLiteral("openfile"),
                                        [&main] { return new OpenFileWindow(main); });
}

} // namespace lumadash
