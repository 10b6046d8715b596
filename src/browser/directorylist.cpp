/*
 * Shows one branch of a directory tree as an indented list and lets the user walk it. setPath
 * cleans the directory it is given, finds the root it lies under, stores both and has rebuild fill
 * the tree from them. Each item carries its full path as user data, which openItem hands back to
 * setPath, so a double click and Enter pass the same readability check.
 */
#include "browser/directorylist.h"

#include "platform/drives.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace lumadash {

namespace {

// The root of the file system a directory lies on, for a directory outside the drive given.
QString fileSystemRootOf(const QString &directory)
{
    // "D:/games/gp2" gives "D:/", while "/home/x" has no colon in second place and gives "/".
    if (directory.size() >= 3 && directory.at(1) == u':' && directory.at(2) == u'/')
        return directory.left(3);
    return QStringLiteral("/");
}

} // namespace

DirectoryList::DirectoryList(const QList<Drive> &drives, QWidget *parent)
    : QTreeWidget(parent)
    , m_drives(drives)
{
    setObjectName(QStringLiteral("Dir1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    // The single column grows to its longest entry, so a deep or long name scrolls sideways rather
    // than being cut off.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &DirectoryList::openItem);
}

QString DirectoryList::path() const
{
    return QDir::toNativeSeparators(m_path);
}

bool DirectoryList::setPath(const QString &directory)
{
    QString target = QDir::cleanPath(QDir::fromNativeSeparators(directory));
    const auto drive = driveIndexOf(m_drives, target);
    const QString driveRoot = drive ? m_drives.at(*drive).root : fileSystemRootOf(target);
    // cleanPath drops a closing slash, so "/media/usb/" has become "/media/usb" by now. Taking the
    // drive's own spelling puts the slash back, which path() promises at a root.
    if (isDriveRoot(Drive{driveRoot, {}}, target))
        target = driveRoot;
    // Checked before any member changes, so a refusal leaves the old tree and path in place.
    if (!QDir(target).isReadable())
        return false;

    const bool changed = target != m_path;
    m_path = target;
    m_root = driveRoot;
    // Runs for an unchanged path too, which refreshes the listing. The signal waits until the tree
    // is whole, because its receivers may read the list.
    rebuild();
    if (changed)
        Q_EMIT pathChanged(path());
    return true;
}

void DirectoryList::rebuild()
{
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    auto *item = new QTreeWidgetItem(this, {QDir::toNativeSeparators(m_root)});
    item->setData(0, Qt::UserRole, m_root);
    item->setIcon(0, openIcon);
    QString walked = m_root;
    // With root "C:/" and path "C:/GP2/cars" this leaves "GP2" and "cars", one nested item each.
    // At the root itself nothing is left, and skipping empty parts keeps a nameless item from
    // appearing.
    const auto below = m_path.mid(m_root.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : below) {
        walked = QDir(walked).filePath(name);
        item = new QTreeWidgetItem(item, {name});
        item->setData(0, Qt::UserRole, walked);
        item->setIcon(0, openIcon);
    }

    // Listed at once, like the file list, so the tree is whole when setPath returns.
    QTreeWidgetItem *open = item;
    const QDir directory(m_path);
    const auto subdirectories = directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subdirectories) {
        auto *child = new QTreeWidgetItem(open, {name});
        child->setData(0, Qt::UserRole, directory.filePath(name));
        child->setIcon(0, closedIcon);
    }
    // The user cannot expand items here, so every level has to be opened by the program.
    expandAll();
    setCurrentItem(open);
    scrollToItem(open);
}

void DirectoryList::openItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Copied out first, because rebuild clears the tree and deletes the item.
    const QString target = item->data(0, Qt::UserRole).toString();
    if (target == m_path)
        return;
    // A directory gone since it was listed: show what is there now.
    if (!setPath(target))
        rebuild();
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace lumadash
