#include "browser/filelist.h"

#include <QDir>
#include <QMouseEvent>

namespace lumadash {

FileList::FileList(const QString &pattern, QWidget *parent)
    : QListWidget(parent)
    , m_pattern(pattern)
{
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &FileList::reportSelection);
}

void FileList::setDirectory(const QString &directory)
{
    m_directory = directory;
    clear();
    // Listed at once with QDir (not the threaded QFileSystemModel), so the list is complete when
    // the change of directory returns. QDir matches name filters without regard to letter case. Hidden files are listed too: an
    // empty name saves a layout file as ".QMT".
    const auto names = QDir(QDir::fromNativeSeparators(directory))
                               .entryList({m_pattern}, QDir::Files | QDir::Hidden,
                                          QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

QString FileList::selectedName() const
{
    const auto selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    m_pressing = true;
    QListWidget::mousePressEvent(event);
    m_pressing = false;
    const QListWidgetItem *pressed = itemAt(event->position().toPoint());
    if (pressed && pressed->isSelected())
        Q_EMIT picked(pressed->text());
}

void FileList::reportSelection()
{
    if (m_pressing)
        return;
    const QString name = selectedName();
    if (!name.isEmpty())
        Q_EMIT picked(name);
}

} // namespace lumadash
