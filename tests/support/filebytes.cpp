/*
 * Makes files of predictable bytes, reads and changes values inside their content, and finds where
 * two contents differ. A typical check writes patternBytes(), lets an operation run on the file,
 * reads it back and passes the places that may change to differenceOutside(). The 16-bit values
 * are little-endian on every host. Failures to write or to set permissions are recorded with
 * qFail, which does not stop the calling function.
 */
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace lumadash::test {

quint8 patternByte(qint64 offset)
{
    // Offsets 0 and 1 give 5 and 42. Offset 256 gives 16, not 5 again, because the block number
    // adds 11. The pattern repeats after 65536 bytes.
    return static_cast<quint8>(offset * 37 + (offset >> 8) * 11 + 5);
}

QByteArray patternBytes(qint64 length)
{
    QByteArray content(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i)
        content[i] = static_cast<char>(patternByte(i));
    return content;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A write that stores only part of the content counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(path)), __FILE__, __LINE__);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

int byteAt(const QByteArray &content, qint64 offset)
{
    if (offset < 0 || offset >= content.size())
        return -1;
    // Going through quint8 keeps bytes from 128 up positive, so that -1 can only mean out of
    // range.
    return static_cast<quint8>(content.at(offset));
}

qint16 int16At(const QByteArray &content, qint64 offset)
{
    // Both bytes must lie inside: in 10 bytes, 8 is the last valid offset.
    if (offset < 0 || offset + 2 > content.size())
        return 0;
    return qFromLittleEndian<qint16>(content.constData() + offset);
}

void setByte(QByteArray &content, qint64 offset, quint8 value)
{
    if (offset >= 0 && offset < content.size())
        content[offset] = static_cast<char>(value);
}

void setInt16(QByteArray &content, qint64 offset, qint16 value)
{
    // An offset that does not fit leaves the content unchanged, without a failure.
    if (offset >= 0 && offset + 2 <= content.size())
        qToLittleEndian(value, content.data() + offset);
}

QList<qint64> int16Bytes(std::initializer_list<qint64> offsets)
{
    QList<qint64> bytes;
    // The offsets 10 and 20 give 10, 11, 20, 21.
    for (qint64 offset : offsets)
        bytes << offset << offset + 1;
    return bytes;
}

QString differenceOutside(const QByteArray &content, const QByteArray &original,
                          const QList<qint64> &places)
{
    // Equal lengths are a precondition for the comparisons below, which read both arrays up to the
    // same size.
    if (content.size() != original.size())
        return QStringLiteral("length %1 instead of %2").arg(content.size()).arg(original.size());
    // Take the allowed places over from the original, then compare the whole at once.
    QByteArray masked = content;
    // After this a byte at an allowed place can no longer differ, whatever the operation wrote
    // there.
    for (qint64 offset : places) {
        if (offset >= 0 && offset < masked.size())
            masked[offset] = original.at(offset);
    }
    if (std::memcmp(masked.constData(), original.constData(), size_t(masked.size())) == 0)
        return {};
    // Reached only when the contents differ, to find the first offset for the message.
    for (qint64 i = 0; i < masked.size(); ++i) {
        if (masked.at(i) != original.at(i))
            return QStringLiteral("byte %1: %2 instead of %3")
                    .arg(i).arg(byteAt(masked, i)).arg(byteAt(original, i));
    }
    return {};
}

QStringList directoryEntries(const QString &directory)
{
    // QDir leaves out hidden and system entries, broken symbolic links among them, unless they are
    // asked for.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                     | QDir::NoDotAndDotDot);
}

void makeReadOnly(const QString &path)
{
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
        QTest::qFail(qPrintable(QStringLiteral("cannot make %1 read-only").arg(path)), __FILE__, __LINE__);
}

} // namespace lumadash::test
