// The layout-file reader on any file: each group is read only from its own bytes, and is there
// exactly when the file holds all of them; reading changes nothing; and the positions read,
// saved again, give the same file.
#include "fuzzfile.h"

#include "formats/binaryfile.h"
#include "formats/layoutfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace lumadash;

namespace {

// How the save window writes a layout file. Kept apart so that the check follows the program's
// writer when that changes.
bool writeBack(const QString &path, const LayoutFileValues &values)
{
    return writeLayoutFile(path, values);
}

qint64 groupEnd(ItemGroup group)
{
    qint64 end = 0;
    for (const LayoutFilePlace &place : layoutFilePlaces) {
        if (place.group == group)
            end = std::max({end, place.leftOffset + 2, place.topOffset + 2});
    }
    return end;
}

void checkGroup(std::span<const uchar> content, ItemGroup group,
                const std::optional<LayoutPositions> &read)
{
    expect(read.has_value() == (qint64(content.size()) >= groupEnd(group)),
           "a group is read exactly when the file holds all its values", groupEnd(group));
    if (!read)
        return;
    for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
        const LayoutFilePlace &place = layoutFilePlaces[i];
        const LayoutPosition &position = (*read)[i];
        if (place.group != group) {
            expect(position.left == 0 && position.top == 0, "the other group's entries stay zero");
            continue;
        }
        expect(position.left == *int16At(content, place.leftOffset), "left as the file holds it",
               place.leftOffset);
        expect(position.top == *int16At(content, place.topOffset), "top as the file holds it",
               place.topOffset);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFile file("layout.qmt");
    const std::span<const uchar> content(data, size);
    file.write(content);

    // Both groups from one opening, DATA first, as the open-layout window reads them.
    std::optional<LayoutPositions> dataGroup, ledGroup;
    {
        BinaryFile qmt;
        expect(qmt.open(file.path(), FileOpenMode::ReadOnly) == FileError::None, "open");
        dataGroup = readLayoutGroup(qmt, ItemGroup::Data);
        ledGroup = readLayoutGroup(qmt, ItemGroup::LedGauge);
    }
    expect(file.holds(content), "reading changed the file");
    checkGroup(content, ItemGroup::Data, dataGroup);
    checkGroup(content, ItemGroup::LedGauge, ledGroup);

    if (dataGroup && ledGroup) {
        LayoutPositions positions = *dataGroup;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (layoutFilePlaces[i].group == ItemGroup::LedGauge)
                positions[i] = (*ledGroup)[i];
        }
        const std::optional<LayoutFileValues> values = layoutFileValues(positions);
        expect(values.has_value(), "positions read from a file fit it again");
        expect(writeBack(file.path(), *values), "saving the positions read");
        expect(file.holds(content), "saving the positions read changed the file");
    }
    return 0;
}
