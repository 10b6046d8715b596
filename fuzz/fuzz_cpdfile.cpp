// The CPD reader on any file: the input is the whole file, since the table lies near its start
// (bytes 244 to 475), so every length the fuzzer tries ends the file somewhere of interest, also
// inside the table, and the bytes around the table are fuzzed too. Each value comes from its own
// bytes, the table is there exactly when the file holds all of it, and reading changes nothing.
#include "fuzzfile.h"

#include "formats/cpdfile.h"

#include <cstddef>
#include <cstdint>

using namespace lumadash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFile file("table.cpd");
    const std::span<const uchar> content(data, size);
    file.write(content);

    const std::optional<LedGroupValues> values = readCpdLedTable(file.path());
    expect(file.holds(content), "reading changed the file");
    expect(values.has_value() == (qint64(size) >= cpdLedTableEnd),
           "the table is read exactly when the file holds all of it", cpdLedTableEnd);
    if (!values)
        return 0;
    for (std::size_t i = 0; i < ledTransferOrder.size(); ++i) {
        const qint64 x = ledXOffset(ledTransferOrder[i]) - cpdOffsetShift;
        const qint64 y = ledYOffset(ledTransferOrder[i]) - cpdOffsetShift;
        expect((*values)[i].x == *int16At(content, x), "X as the file holds it", x);
        expect((*values)[i].y == *int16At(content, y), "Y as the file holds it", y);
    }
    return 0;
}
