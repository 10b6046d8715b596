#pragma once

#include "platform/drives.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

namespace lumadash {

// `Dir1`, the directory list in its classic form: the drive's root, the directories from there
// down to the open one, then the open directory's subdirectories, each level indented.
// The tree is that of the drive the open directory lies on: of the drives given, the one with
// the longest root holding it (a directory outside them all shows the tree of its file system's
// root). Opening a directory (double click, or Enter on it) moves the list into it, onto the
// drive mounted there where it is one; the arrow keys only move the highlight.
class DirectoryList : public QTreeWidget
{
    Q_OBJECT

public:
    DirectoryList(const QList<Drive> &drives, QWidget *parent);

    // The open directory in native form: ending in the separator at the drive's root ("C:\",
    // "/", "/media/usb/"), without one below it ("C:\GP2"). Empty before the first setPath.
    QString path() const;

    // Opens `directory` (Qt or native form) in the tree of the drive it lies on. False, with the
    // list unchanged, when the directory cannot be read. pathChanged follows when the path
    // differs from the former one.
    bool setPath(const QString &directory);

Q_SIGNALS:
    void pathChanged(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The indentation alone shows the levels: no branch lines or arrows.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void openItem(QTreeWidgetItem *item);
    void rebuild();

    QList<Drive> m_drives;
    QString m_path; // Qt form, like m_root at the root
    QString m_root;
};

} // namespace lumadash
