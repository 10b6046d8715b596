#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace lumadash::test {

// Paths that name something other than a sound regular file, made for real in a directory of the
// test, so that a test of a table of cases can give each of them to the code under test.
enum class PathKind {
    Fifo,             // a FIFO: opening it for reading waits for a writer
    LinkToFifo,       // a symbolic link to a FIFO beside it
    Socket,           // a bound Unix-domain socket
    Device,           // a device like /dev/zero: a node of the test's own as root, else /dev/zero
    LinkToDevice,     // a symbolic link to such a device
    LinkLoop,         // a symbolic link that points at itself
    Directory,        // an empty directory
    MissingFile,      // nothing of that name in the directory
    MissingDirectory, // the name in a directory "nosuch" that does not exist
    ReadOnlyFile,     // a regular file nobody may write
    DrivePath,        // "c:\gp2\gp2.exe", a path of the game's own system (the directory unused)
};

// The name of a kind for a test row: "FIFO", "symbolic link to a FIFO", ...
const char *pathKindName(PathKind kind);

// What makePath() made, and whether it is still so.
struct MadePath {
    PathKind kind;
    QString path;       // to give to the code under test; empty when it could not be made
    QString target;     // what a symbolic link names
    QByteArray content; // what a read-only file holds

    bool made() const { return !path.isEmpty(); }
    // Empty while the path still names what was made (a link the same target, a FIFO a FIFO, a
    // missing file nothing, a directory an empty directory, a read-only file the same bytes,
    // still read-only); otherwise says what it names now, for a test message.
    QString change() const;
};

// Makes a path of `kind` named `name` in `directory`; a read-only file holds `content`.
MadePath makePath(PathKind kind, const QString &directory, const QString &name,
                  const QByteArray &content = {});

// A column "kind" and one row per kind, named by pathKindName().
void addPathKindRows(std::initializer_list<PathKind> kinds);

} // namespace lumadash::test
