/*
 * Writes the positions of the layout's items into a QMT file whose name the user types. The file
 * browser supplies the directory and the name box the rest; "Save" joins both into a path, shows
 * it in the path box, collects the positions from the layout and writes them. The window closes
 * after the attempt whatever its result, with a message first on failure.
 */
#include "files/savewindow.h"

#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/layoutpositions.h"
#include "editor/workbench.h"
#include "formats/layoutfile.h"
#include "ui/messages.h"
#include "ui/windowopener.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace lumadash {

SaveWindow::SaveWindow(Workbench &main)
    : ProgramWindow(QStringLiteral("Lumadash [Save to file]"), QSize(310, 285), QPoint(344, 182))
    , m_main(main)
{
    QGroupBox *frame = FileBrowser::addFrame(this, QStringLiteral("Save to :"), {0, 0, 233, 241});
    // The file list only shows the layout files already there; the name is typed.
    m_browser = new FileBrowser(frame, {QStringLiteral("*.qmt"), PathForm::SeparatorAlways,
                                        false, QStringLiteral("lbldir")});
    // The third rectangle starts at y 72 to leave room in its column for the name box, which ends
    // at 48 + 19 = 67.
    m_browser->setGeometries({{8, 16, 97, 21}, {8, 40, 97, 167}, {112, 72, 113, 134},
                              {8, 216, 217, 19}});

    auto *nameLabel = new QLabel(QStringLiteral("File name without extension !  :"), frame);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    nameLabel->setGeometry(112, 16, 105, 33);
    nameLabel->setWordWrap(true);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_filename = new QLineEdit(frame);
    m_filename->setObjectName(QStringLiteral("filename"));
    m_filename->setGeometry(112, 48, 113, 19);

    QPushButton *save = addButton(this, "Command1", QStringLiteral("Save"), {240, 8, 65, 25});
    QPushButton *cancel = addButton(this, "Command2", QStringLiteral("Cancel"), {240, 40, 65, 25});
    setDefaultButton(save);

    auto *note = new QLabel(
            QStringLiteral("!! QMT file will contain the LCD DATA position + the LED positions !!."),
            this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setGeometry(0, 248, 305, 33);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The name box is created after the browser and would follow it in the default tab order; this
    // chain puts it between the directory list and the file list.
    setTabOrder(m_browser->driveList(), m_browser->directoryList());
    setTabOrder(m_browser->directoryList(), m_filename);
    setTabOrder(m_filename, m_browser->fileList());
    setTabOrder(m_browser->fileList(), m_browser->pathBox());
    setTabOrder(m_browser->pathBox(), save);
    setTabOrder(save, cancel);
    m_browser->driveList()->setFocus();

    connect(save, &QPushButton::clicked, this, &SaveWindow::saveLayoutFile);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void SaveWindow::saveLayoutFile()
{
    // The directory comes from the file list, not from the path box, whose text is replaced next.
    // The extension is added to whatever was typed: "monza" gives "monza.QMT", but "monza.qmt"
    // gives "monza.qmt.QMT", hence the label's wording.
    const QString path = composePath(m_browser->fileList()->directory(),
                                     m_filename->text() + QStringLiteral(".QMT"),
                                     PathForm::SeparatorAlways);
    m_browser->pathBox()->setText(path);
    // Unlike loading, saving offers no choice of groups: layoutFileItems names the items each
    // time.
    if (!writeLayoutPositions(path, positionsOf(m_main.layout(), layoutFileItems)))
        showMessage(this, QStringLiteral("ERROR, please check the filename or no enought disk space"));
    close();
}

void openSaveWindow(Workbench &main)
{
    main.windows().open<SaveWindow>(QStringLiteral("save"), [&main] { return new SaveWindow(main); });
}

} // namespace lumadash
