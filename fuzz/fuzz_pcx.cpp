#include "pcxinvariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!lumadash::pcxDecodeIsSound(input, lumadash::decodePcx(input)))
        std::abort();
    return 0;
}
