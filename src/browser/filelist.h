#pragma once

#include <QListWidget>
#include <QString>

namespace lumadash {

// `File1`, the file list: the files of one directory whose names match a fixed pattern, letter
// case ignored. Every left click on a file reports it, also on the file already selected, and
// so does selecting one otherwise (arrow keys); a double click does no more.
class FileList : public QListWidget
{
    Q_OBJECT

public:
    FileList(const QString &pattern, QWidget *parent);

    QString pattern() const { return m_pattern; }
    // The directory listed, in the form the directory list gave it.
    QString directory() const { return m_directory; }
    // Lists the matching files of `directory`, none selected. A directory that cannot be read
    // lists nothing.
    void setDirectory(const QString &directory);
    // The selected file's name alone; empty when none is selected.
    QString selectedName() const;

Q_SIGNALS:
    void picked(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void reportSelection();

    QString m_pattern;
    QString m_directory;
    bool m_pressing = false; // a press reports its file once, after the selection it makes
};

} // namespace lumadash
