#pragma once

#include "platform/drives.h"

#include <QObject>
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace lumadash {

class DirectoryList;
class FileList;

// How a picked file's path is composed from the directory and the name.
enum class PathForm {
    SeparatorAlways,      // directory, separator, name: a drive root gives "C:\\name", "//name"
    SeparatorWhenMissing, // the separator only where the directory does not end in one
};

// The directory and the name joined with the native separator in the given form.
QString composePath(const QString &directory, const QString &name, PathForm form);

// The file browser block: the drive list `Drive1`, the directory list `Dir1`, the file list
// `File1` (where there is a pattern) and the path box (a grey one-line box), all children of
// `frame` (usually made with addFrame). Each window sets the controls' geometries
// (setGeometries, or one setter per control), orders their tabs where it puts other controls
// between them, and reads directory() or the path box when its action runs. Typical use:
//     auto *frame = FileBrowser::addFrame(this, QStringLiteral("Import file :"), {0, 0, 209, 241});
//     m_browser = new FileBrowser(frame, {QStringLiteral("*.cpd"), PathForm::SeparatorAlways});
//     m_browser->setGeometries({{8, 16, 97, 21}, {8, 40, 97, 167}, {112, 16, 89, 186},
//                               {8, 216, 193, 19}});
//     ... m_browser->pathBoxText() when the action button is pressed.
//
// Reactions:
// - a change of `Drive1` (by the user or the program) opens that drive's current directory in
//   `Dir1`: the working directory where it lies on the drive (the drive with the longest root
//   holding it, so not on "/" when it lies on a drive mounted below), else the root. An unavailable
//   drive shows "The drive selected is not available. Please insert a disk in the drive" and
//   sets `Drive1` back to the drive `Dir1` shows (which runs this reaction again); any other
//   failure shows "Application error" and restores nothing.
// - a change of `Dir1` refills `File1` (none selected, path box untouched), sets `Drive1` to the
//   drive the directory lies on where it moved onto another one (a drive mounted inside the
//   one shown), without the reaction above, and emits directoryChanged.
// - every click on a file in an enabled `File1`, also on the one already selected, and every
//   selection with the keys writes composePath(directory, name, pathForm) into the path box.
//
// At creation every list shows the working directory (where it was removed, its nearest parent
// left, on that parent's drive) and the path box is empty; nothing is emitted for this first
// directory. Drives and working directory come from driveProvider(), which must outlive the
// browser.
class FileBrowser : public QObject
{
    Q_OBJECT

public:
    struct Options {
        QString pattern;              // e.g. "*.qmt"; empty: no file list
        PathForm pathForm = PathForm::SeparatorAlways;
        bool fileListEnabled = true;  // false: the list only shows the files
        QString pathBoxName = QStringLiteral("lbldir");
    };

    struct Geometries {
        QRect driveList;
        QRect directoryList;
        QRect fileList; // ignored without a file list
        QRect pathBox;
    };

    FileBrowser(QWidget *frame, const Options &options);

    // The frame `Frame1` with its caption at `geometry` in `window`, to hold a browser.
    static QGroupBox *addFrame(QWidget *window, const QString &caption, QRect geometry);

    void setGeometries(const Geometries &geometries);
    void setDriveListGeometry(QRect geometry);
    void setDirectoryListGeometry(QRect geometry);
    void setFileListGeometry(QRect geometry); // no effect without a file list
    void setPathBoxGeometry(QRect geometry);

    QComboBox *driveList() const { return m_driveList; }
    DirectoryList *directoryList() const { return m_directoryList; }
    FileList *fileList() const { return m_fileList; } // nullptr without a pattern
    QLineEdit *pathBox() const { return m_pathBox; }

    // The directory `Dir1` shows, which `File1` lists, in native form.
    QString directory() const;
    QString pathBoxText() const;

Q_SIGNALS:
    void directoryChanged(const QString &directory);

private:
    void driveChanged(int index);
    void directoryListChanged(const QString &directory);
    void filePicked(const QString &name);
    int driveIndexOfDirectoryList() const;

    const DriveProvider &m_provider;
    QList<Drive> m_drives;
    PathForm m_pathForm;
    QComboBox *m_driveList = nullptr;
    DirectoryList *m_directoryList = nullptr;
    FileList *m_fileList = nullptr;
    QLineEdit *m_pathBox = nullptr;
};

} // namespace lumadash
