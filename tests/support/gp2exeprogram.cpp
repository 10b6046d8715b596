/*
 * Sets up a main window working on a GP2.EXE of given bytes. The file is written before the window
 * gets its path; pointAt() later swaps in another kind of path, and xd() and yd() read back what
 * the panel shows.
 */
#include "support/gp2exeprogram.h"

#include "app/leftpanel.h"
#include "app/mainwindow.h"

#include <QLineEdit>

namespace lumadash::test {

Gp2ExeProgram::Gp2ExeProgram(const QByteArray &content)
    : m_path(m_dir.filePath(QStringLiteral("GP2.EXE")))
    , m_original(content)
{
    writeFile(m_path, content);
    main()->setGp2Path(m_path);
}

MadePath Gp2ExeProgram::pointAt(PathKind kind, const QString &name)
{
    const MadePath made = makePath(kind, directory(), name);
    main()->setGp2Path(made.path);
    return made;
}

QString Gp2ExeProgram::xd(int row) const
{
    return main()->panel().xd(row)->text();
}

QString Gp2ExeProgram::yd(int row) const
{
    return main()->panel().yd(row)->text();
}

} // namespace lumadash::test
