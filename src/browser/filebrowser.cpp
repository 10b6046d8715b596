/*
 * Keeps a drive list, a directory list, an optional file list and a path box in step inside a
 * frame. The directory list holds the current directory and the others follow it: choosing a drive
 * calls its setPath(), and its pathChanged signal then updates the drive and file lists and is
 * passed on as directoryChanged. Picking a file only fills the path box.
 */
#include "browser/filebrowser.h"

#include "browser/directorylist.h"
#include "browser/filelist.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

namespace lumadash {

// With SeparatorWhenMissing, "/" and "a.qmt" give "/a.qmt"; the other form adds the separator
// regardless and gives "//a.qmt". For a directory without a final separator both forms give the
// same path.
QString composePath(const QString &directory, const QString &name, PathForm form)
{
    const QChar separator = QDir::separator();
    const bool endsInSeparator = directory.endsWith(separator) || directory.endsWith(u'/');
    if (form == PathForm::SeparatorWhenMissing && endsInSeparator)
        return directory + name;
    return directory + separator + name;
}

FileBrowser::FileBrowser(QWidget *frame, const Options &options)
    : QObject(frame)
    , m_provider(driveProvider())
    , m_drives(m_provider.drives())
    , m_pathForm(options.pathForm)
{
    m_driveList = new QComboBox(frame);
    m_driveList->setObjectName(QStringLiteral("Drive1"));
    // The combo box entries stand in the order of m_drives, and driveChanged() uses the combo
    // index to look up the drive, so the two must stay aligned.
    for (const Drive &drive : std::as_const(m_drives))
        m_driveList->addItem(drive.displayName());

    m_directoryList = new DirectoryList(m_drives, frame);

    // An empty pattern means no file list. m_fileList then stays null, which is why later uses
    // test it first.
    if (!options.pattern.isEmpty()) {
        m_fileList = new FileList(options.pattern, frame);
        m_fileList->setEnabled(options.fileListEnabled);
        connect(m_fileList, &FileList::picked, this, &FileBrowser::filePicked);
    }

    m_pathBox = new QLineEdit(frame);
    m_pathBox->setObjectName(options.pathBoxName);
    QPalette grey = m_pathBox->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        grey.setColor(group, QPalette::Base, QColor(192, 192, 192));
    // A disabled box (`gp2dir` of config) must still show its path.
    grey.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    m_pathBox->setPalette(grey);

    // The first directory is the working directory (or what is left of it), on the drive it
    // lies on.
    const QString opening = openingDirectory(m_provider);
    const auto drive = driveIndexOf(m_drives, opening);
    // An index of -1 leaves no drive selected, for a directory that lies on none of the listed
    // drives.
    m_driveList->setCurrentIndex(drive ? int(*drive) : -1);
    m_directoryList->setPath(opening);
    if (m_fileList)
        m_fileList->setDirectory(m_directoryList->path());

    // Connected only after the opening state is set, so construction neither runs these handlers
    // nor emits directoryChanged. An owner reads the first directory from directory().
    connect(m_driveList, &QComboBox::currentIndexChanged, this, &FileBrowser::driveChanged);
    connect(m_directoryList, &DirectoryList::pathChanged, this,
            &FileBrowser::directoryListChanged);
}

QGroupBox *FileBrowser::addFrame(QWidget *window, const QString &caption, QRect geometry)
{
    auto *frame = new QGroupBox(caption, window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(geometry);
    return frame;
}

void FileBrowser::setGeometries(const Geometries &geometries)
{
    setDriveListGeometry(geometries.driveList);
    setDirectoryListGeometry(geometries.directoryList);
    setFileListGeometry(geometries.fileList);
    setPathBoxGeometry(geometries.pathBox);
}

void FileBrowser::setDriveListGeometry(QRect geometry)
{
    m_driveList->setGeometry(geometry);
}

void FileBrowser::setDirectoryListGeometry(QRect geometry)
{
    m_directoryList->setGeometry(geometry);
}

void FileBrowser::setFileListGeometry(QRect geometry)
{
    if (m_fileList)
        m_fileList->setGeometry(geometry);
}

void FileBrowser::setPathBoxGeometry(QRect geometry)
{
    m_pathBox->setGeometry(geometry);
}

QString FileBrowser::directory() const
{
    return m_directoryList->path();
}

QString FileBrowser::pathBoxText() const
{
    return m_pathBox->text();
}

void FileBrowser::driveChanged(int index)
{
    // The index is -1 when the combo box has no selection, and there is no drive to open then.
    if (index < 0 || index >= m_drives.size())
        return;
    const Drive &drive = m_drives.at(index);
    const DriveDirectory opened = currentDirectoryOf(m_provider, drive);
    // Both the provider's lookup and the directory list must succeed. On success nothing more is
    // done here, as pathChanged carries the new directory to directoryListChanged().
    if (opened.errorCode == 0 && m_directoryList->setPath(opened.directory))
        return;

    QWidget *window = m_driveList->window();
    if (opened.errorCode == driveNotAvailableError) {
        showMessage(window,
                    QStringLiteral("The drive selected is not available. Please insert a disk "
                                   "in the drive"),
                    programTitle, QMessageBox::Warning);
        // Setting the list back is a change of its own: it opens that drive again.
        m_driveList->setCurrentIndex(driveIndexOfDirectoryList());
        return;
    }
    // Reached for other error codes, and also when the code is 0 but the directory list could not
    // read the directory. The drive list keeps the new choice in these cases.
    showMessage(window, QStringLiteral("Application error"), programTitle, QMessageBox::Warning);
}

void FileBrowser::directoryListChanged(const QString &directory)
{
    // A directory opened in the list may be a drive mounted there: the drive list follows, so
    // that it names the drive shown and the drive left behind can be chosen again.
    const int shown = driveIndexOfDirectoryList();
    if (shown != m_driveList->currentIndex()) {
        // Without the blocker, the index change would run driveChanged(), which opens that drive's
        // current directory and could move the list away from the directory just opened.
        const QSignalBlocker quiet(m_driveList);
        m_driveList->setCurrentIndex(shown);
    }
    if (m_fileList)
        m_fileList->setDirectory(directory);
    // Emitted last, so that receivers find the drive list and the file list already on the new
    // directory.
    Q_EMIT directoryChanged(directory);
}

void FileBrowser::filePicked(const QString &name)
{
    // A disabled file list still shows its files but leaves the path box as it is.
    if (m_fileList->isEnabled())
        m_pathBox->setText(composePath(m_fileList->directory(), name, m_pathForm));
}

int FileBrowser::driveIndexOfDirectoryList() const
{
    const auto lying = driveIndexOf(m_drives, m_directoryList->path());
    return lying ? int(*lying) : -1;
}

} // namespace lumadash
