/*
 * Carries item positions between memory and the layout file, with layoutFilePlaces as the shared
 * key: entry i of a LayoutPositions array belongs to entry i of that table. Writing runs from
 * named positions to file order, then to 16-bit values, then to a patch, and a missing item or a
 * value that does not fit stops it before the file is touched. Reading goes one group at a time
 * and attaches the names again at the end.
 */
#include "formats/layoutfile.h"

#include "formats/binaryfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace lumadash {

std::optional<qint16> layoutFileValue(double position)
{
    // NaN compares false with both limits, so the range check below would let it through to the
    // cast.
    if (!std::isfinite(position))
        return std::nullopt;
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(position);
    // Tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 goes to the even 32768 and is
    // refused, -32768.5 becomes -32768 and fits.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

std::optional<LayoutFileValues> layoutFileValues(const LayoutPositions &positions)
{
    LayoutFileValues values{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto left = layoutFileValue(positions[i].left);
        const auto top = layoutFileValue(positions[i].top);
        if (!left || !top)
            return std::nullopt;
        // Halving a byte offset gives the value's index: rev1, with top at 24 and left at 26,
        // fills values 12 and 13.
        values[std::size_t(layoutFilePlaces[i].leftOffset / 2)] = *left;
        values[std::size_t(layoutFilePlaces[i].topOffset / 2)] = *top;
    }
    return values;
}

FilePatch layoutFilePatch(const LayoutFileValues &values)
{
    FilePatch patch;
    patch.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        patch.push_back(int16Place(qint64(2 * k), values[k]));
    return patch;
}

bool writeLayoutFile(const QString &path, const LayoutFileValues &values)
{
    return writePlaces(path, layoutFilePatch(values), FileGrowth::ToLastPlace, MissingFile::Create)
            == FileError::None;
}

std::optional<LayoutPositions> readLayoutGroup(BinaryFile &file, ItemGroup group)
{
    LayoutPositions positions{};
    for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
        const LayoutFilePlace &place = layoutFilePlaces[i];
        if (place.group != group)
            continue;
        // An item's two values adjoin, so the lower offset finds both; which of them is left
        // depends on the group.
        const qint64 first = std::min(place.leftOffset, place.topOffset);
        const auto firstValue = file.readInt16(first);
        const auto secondValue = file.readInt16(first + 2);
        if (!firstValue || !secondValue)
            return std::nullopt;
        const bool leftFirst = place.leftOffset == first;
        positions[i].left = float(leftFirst ? *firstValue : *secondValue);
        positions[i].top = float(leftFirst ? *secondValue : *firstValue);
    }
    return positions;
}

std::optional<ItemPositions> readLayoutPositions(const QString &path, bool data, bool led)
{
    BinaryFile file;
    if (file.open(path, FileOpenMode::ReadOnly) != FileError::None)
        return std::nullopt;
    ItemPositions read;
    // With neither group chosen the result is an empty list, not nullopt, provided the file opens.
    for (const auto &[group, chosen] : std::array{std::pair{ItemGroup::Data, data},
                                                  std::pair{ItemGroup::LedGauge, led}}) {
        if (!chosen)
            continue;
        const auto positions = readLayoutGroup(file, group);
        if (!positions)
            return std::nullopt;
        for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
            const LayoutPosition &position = (*positions)[i];
            // The other group's entries are only zero filler here and must not pass for positions.
            if (layoutFilePlaces[i].group == group)
                read.push_back({layoutFilePlaces[i].item, position.left, position.top});
        }
    }
    return read;
}

bool writeLayoutPositions(const QString &path, const ItemPositions &positions)
{
    LayoutPositions inFileOrder;
    for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
        // The first entry of a name wins; later duplicates and names the file does not hold are
        // ignored.
        const auto found = std::find_if(positions.begin(), positions.end(),
                                        [&](const ItemPosition &position) {
                                            return position.item == layoutFilePlaces[i].item;
                                        });
        if (found == positions.end())
            return false;
        inFileOrder[i] = {found->left, found->top};
    }
    const auto values = layoutFileValues(inFileOrder);
    if (!values)
        return false;
    return writeLayoutFile(path, *values);
}

} // namespace lumadash
