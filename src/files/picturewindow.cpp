/*
 * Lets the user pick a PCX file and passes its path to the free function that rebuilds the editor
 * window around that picture. The constructor sets up the file browser, the buttons and the tab
 * chain; "Open" takes the text of the path box as it stands, then closes the window without
 * learning whether the picture loaded, since the load returns nothing.
 */
#include "files/picturewindow.h"

#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "browser/filelist.h"
#include "editor/workbench.h"
#include "files/loadcockpitpicture.h"
#include "ui/windowopener.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace lumadash {

PictureWindow::PictureWindow(Workbench &main)
    : ProgramWindow(QStringLiteral("Lumadash [Open PCX file]"), QSize(366, 271), QPoint(344, 182))
    , m_main(main)
{
    QGroupBox *frame = FileBrowser::addFrame(this, QStringLiteral("Open Cockpit"), {0, 0, 273, 265});
    m_browser = new FileBrowser(frame, {QStringLiteral("*.pcx"), PathForm::SeparatorWhenMissing,
                                        true, QStringLiteral("lblpic")});
    m_browser->setGeometries({{8, 24, 129, 21}, {8, 56, 129, 167}, {144, 24, 121, 199},
                              {8, 232, 249, 19}});

    QPushButton *open = addButton(this, "Command1", QStringLiteral("Open"), {280, 8, 81, 25});
    QPushButton *cancel = addButton(this, "Command2", QStringLiteral("Cancel"), {280, 40, 81, 25});

    // The chain begins at the drive list, which gets the focus below; each call builds on the one
    // before, so their order matters.
    setTabOrder(m_browser->driveList(), m_browser->directoryList());
    setTabOrder(m_browser->directoryList(), m_browser->fileList());
    setTabOrder(m_browser->fileList(), m_browser->pathBox());
    setTabOrder(m_browser->pathBox(), open);
    setTabOrder(open, cancel);
    m_browser->driveList()->setFocus();

    connect(open, &QPushButton::clicked, this, &PictureWindow::loadCockpitPicture);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void PictureWindow::loadCockpitPicture()
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments and hides the free function.
    lumadash::loadCockpitPicture(m_main.layout(), m_browser->pathBoxText());
    close();
}

void openPictureWindow(Workbench &main)
{
    main.windows().open<PictureWindow>(QStringLiteral("openpicture"),
                                       [&main] { return new PictureWindow(main); });
}

} // namespace lumadash
