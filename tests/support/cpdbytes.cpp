/*
 * Builds CPD test files by laying the LED table, moved cpdShift bytes down, over an inverted
 * pattern.
 */
#include "support/cpdbytes.h"

#include "support/gp2exefixture.h"

namespace lumadash::test {

qint64 cpdX(const char *item)
{
    return gp2LedEntry(item).xOffset - cpdShift;
}

qint64 cpdY(const char *item)
{
    return gp2LedEntry(item).yOffset() - cpdShift;
}

qint16 fileX(int i)
{
    return qint16(9 * i - 40);
}

// Falls below zero from entry 24 on: 310 - 13 * 24 = -2.
qint16 fileY(int i)
{
    return qint16(310 - 13 * i);
}

QByteArray cpdFile(qint64 length)
{
    QByteArray content = patternBytes(length);
    // Inverted, each byte differs from patternBytes() at the same offset.
    for (char &byte : content)
        byte = char(~byte);
    for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
        setInt16(content, gp2LedEntries[i].xOffset - cpdShift, fileX(i));
        setInt16(content, gp2LedEntries[i].yOffset() - cpdShift, fileY(i));
    }
    return content;
}

} // namespace lumadash::test
