#pragma once

#include "support/gp2exefixture.h"
#include "support/pathkinds.h"
#include "support/programfixture.h"

#include <QTemporaryDir>

namespace lumadash {
class MainWindow;
}

namespace lumadash::test {

// A running program whose GP2 path names a GP2.EXE of the given content in a temporary
// directory of its own.
class Gp2ExeProgram
{
public:
    explicit Gp2ExeProgram(const QByteArray &content = patternBytes(gp2ExeLength));

    MainWindow *main() const { return m_program.main(); }
    const QString &path() const { return m_path; }
    const QByteArray &original() const { return m_original; } // the content it started with
    QByteArray content() const { return readFile(m_path); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString directory() const { return m_dir.path(); }

    // Points the GP2 path at a path of `kind` named `name` in its directory, beside GP2.EXE;
    // returns what it made.
    MadePath pointAt(PathKind kind, const QString &name);

    // The texts of the coordinate panel's boxes.
    QString xd(int row) const;
    QString yd(int row) const;

private:
    ProgramFixture m_program;
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_original;
};

} // namespace lumadash::test
