/*
 * Lets the user pick a directory and stores the path composed from it as the Workbench's GP2 path.
 * The path box holds the pending choice: it starts with the current path, composeGp2Path replaces
 * it on each directory change, and applyGp2Path hands it over on OK. Cancel only closes the
 * window, so the Workbench keeps its old path.
 */
#include "gp2exe/configwindow.h"

#include "browser/directorylist.h"
#include "browser/filebrowser.h"
#include "editor/workbench.h"
#include "ui/windowopener.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace lumadash {

// The window keeps main as a reference, so the Workbench must outlive it.
ConfigWindow::ConfigWindow(Workbench &main)
    : ProgramWindow(QStringLiteral("Lumadash Configuration"), QSize(227, 320), QPoint(344, 182))
    , m_main(main)
{
    QGroupBox *frame = FileBrowser::addFrame(this, QStringLiteral("GP2 Dir"), {0, 0, 225, 257});
    // No file list: the window composes its path box from the directory alone.
    m_browser = new FileBrowser(frame, {QString(), PathForm::SeparatorAlways, false,
                                        QStringLiteral("gp2dir")});
    m_browser->setGeometries({{8, 16, 209, 21}, {8, 40, 209, 182}, {}, {8, 232, 209, 19}});
    QLineEdit *gp2dir = m_browser->pathBox();
    // The user cannot type here; the text changes only through setText, which read-only does not
    // block.
    gp2dir->setReadOnly(true);
    gp2dir->setEnabled(false);
    gp2dir->setText(main.gp2Path());

    // Neither button is bound to Enter or Escape: Enter presses the focused one.
    QPushButton *ok = addButton(this, "Command2", QStringLiteral("OK"), {40, 264, 65, 25});
    QPushButton *cancel = addButton(this, "Command3", QStringLiteral("Cancel"), {112, 264, 65, 25});

    auto *notice = new QLabel(QStringLiteral("Choose the directory that holds GP2.EXE"), this);
    notice->setObjectName(QStringLiteral("Label1"));
    notice->setGeometry(0, 296, 281, 17);

    // Each call places its second widget right after its first, so the calls must follow the chain
    // from OK to the directory list.
    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_browser->driveList());
    setTabOrder(m_browser->driveList(), m_browser->directoryList());
    ok->setFocus();

    // Connected after the box was filled, so a directoryChanged emitted during the set-up above
    // cannot overwrite the current path.
    connect(m_browser, &FileBrowser::directoryChanged, this, &ConfigWindow::composeGp2Path);
    connect(ok, &QPushButton::clicked, this, &ConfigWindow::applyGp2Path);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void ConfigWindow::composeGp2Path(const QString &directory)
{
    m_browser->pathBox()->setText(
            composePath(directory, QStringLiteral("Gp2.exe"), PathForm::SeparatorAlways));
}

void ConfigWindow::applyGp2Path()
{
    // Without a directory change this hands back the path the window opened with.
    m_main.setGp2Path(m_browser->pathBoxText());
    close();
}

void openConfigWindow(Workbench &main)
{
    main.windows().open<ConfigWindow>(QStringLiteral("config"),
                                      [&main] { return new ConfigWindow(main); });
}

} // namespace lumadash
