/*
 * Creates directories below a temporary directory and lists them as drives, in the order of the
 * header's index constants.
 */
#include "support/testdrives.h"

#include <QDir>

namespace lumadash::test {

TestDrives::TestDrives()
{
    const QDir base(m_dir.path());
    base.mkpath(QStringLiteral("first/work"));
    base.mkpath(QStringLiteral("second"));
    // "nodisk" gets no mkpath, so its root does not exist.
    m_drives = {
        {base.filePath(QStringLiteral("first")) + u'/', QStringLiteral("FIRST")},
        {base.filePath(QStringLiteral("second")) + u'/', QString()},
        {base.filePath(QStringLiteral("nodisk")) + u'/', QString()},
    };
    m_working = base.filePath(QStringLiteral("first/work"));
}

TestDrives::TestDrives(const Nested &nested)
{
    const QString outer = m_dir.path() + QStringLiteral("/outer/");
    const QString inner = outer + QStringLiteral("inner/");
    // With working "inner/work" this is <temporary>/outer/inner/work, which lies below all three
    // roots.
    m_working = outer + nested.working;
    QDir().mkpath(inner);
    QDir().mkpath(m_working);
    m_drives = {{QStringLiteral("/"), QString()}, {outer, QStringLiteral("OUTER")}, {inner, QString()}};
}

} // namespace lumadash::test
