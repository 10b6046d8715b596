/*
 * Lets the user pick a CPD file and moves layout items to the positions read from it. The
 * constructor lays out a file browser and two buttons; "Import" takes the text of the browser's
 * path box, has the file read into a set of positions and hands that set to the layout reached
 * through the Workbench. Reading is finished before the first item moves, so a failed read leaves
 * the layout as it was.
 */
#include "files/importcpdwindow.h"

#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/layoutpositions.h"
#include "editor/workbench.h"
#include "formats/cpdfile.h"
#include "ui/messages.h"
#include "ui/windowopener.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace lumadash {

// Keeps `main` by reference, so it must outlive the window.
ImportCpdWindow::ImportCpdWindow(Workbench &main)
    : ProgramWindow(QStringLiteral("Import LED from CPD file..."), QSize(285, 246), QPoint(344, 182))
    , m_main(main)
{
    QGroupBox *frame = FileBrowser::addFrame(this, QStringLiteral("Import file :"), {0, 0, 209, 241});
    m_browser = new FileBrowser(frame, {QStringLiteral("*.cpd"), PathForm::SeparatorAlways,
                                        true, QStringLiteral("lbldir")});
    m_browser->setGeometries({{8, 16, 97, 21}, {8, 40, 97, 167}, {112, 16, 89, 186},
                              {8, 216, 193, 19}});

    QPushButton *import = addButton(this, "Command1", QStringLiteral("Import"), {216, 8, 65, 25});
    QPushButton *cancel = addButton(this, "Command2", QStringLiteral("Cancel"), {216, 40, 65, 25});
    setDefaultButton(import);

    // Each call puts its second widget right after its first, so the calls must run from the front
    // of the chain to its end: "Import", path, files, directories, drives, "Cancel".
    setTabOrder(import, m_browser->pathBox());
    setTabOrder(m_browser->pathBox(), m_browser->fileList());
    setTabOrder(m_browser->fileList(), m_browser->directoryList());
    setTabOrder(m_browser->directoryList(), m_browser->driveList());
    setTabOrder(m_browser->driveList(), cancel);
    import->setFocus();

    connect(import, &QPushButton::clicked, this, &ImportCpdWindow::importCpdFile);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void ImportCpdWindow::importCpdFile()
{
    const std::optional<ItemPositions> positions = readCpdPositions(m_browser->pathBoxText());
    if (!positions) {
        showMessage(this, QStringLiteral("The CPD file is not available"));
        return;
    }
    applyPositions(m_main.layout(), *positions);
    close();
}

void openImportCpdWindow(Workbench &main)
{
    main.windows().open<ImportCpdWindow>(QStringLiteral("importcpd"),
                                         [&main] { return new ImportCpdWindow(main); });
}

} // namespace lumadash
