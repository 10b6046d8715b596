#include "pcxinvariants.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const lumadash::PcxResult inMemory = lumadash::decodePcx(input);
    if (!lumadash::pcxDecodeIsSound(input, inMemory))
        std::abort();
    // Read as a file is, a piece at a time, the same bytes give the same result.
    QBuffer file;
    file.setData(input.toByteArray());
    file.open(QIODevice::ReadOnly);
    const lumadash::PcxResult fromFile = lumadash::decodePcx(file);
    if (fromFile.failure != inMemory.failure || fromFile.image != inMemory.image)
        std::abort();
    return 0;
}
