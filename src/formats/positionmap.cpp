/*
 * Turns the panel's X and Y texts and pixel positions into the numbers GP2.EXE stores, and stored
 * numbers back into pixels. An export coordinate comes from exportX or exportY, is tested by
 * isWritable, and its three characters become bytes in gp2BytesOfText. An import joins the bytes
 * with gp2TextOf and hands the text to importTop or importLeft. The functions share no state, and
 * a text or position that cannot be converted ends as nullopt.
 */
#include "formats/positionmap.h"

#include "formats/decimaltext.h"

#include <cmath>
#include <limits>

namespace lumadash {

Gp2Coordinate exportX(const QString &xText)
{
    return {numberOfText(xText), xText.left(3)};
}

Gp2Coordinate exportY(const QString &yText)
{
    const std::optional<double> pixels = numberOfText(yText);
    if (!pixels)
        return {std::nullopt, yText.left(3)};
    // A Y text of 398.5 gives 205.25, cut to "205" and so stored as 20 and 5.
    const double number = *pixels / 2 + 6;
    return {number, decimalText(number, 15).left(3)};
}

bool isWritable(const Gp2Coordinate &coordinate)
{
    return coordinate.number && *coordinate.number >= lowestGp2Number
           && *coordinate.number < gp2NumberLimit;
}

std::optional<Gp2Bytes> gp2BytesOfText(const QString &text)
{
    if (text.size() != 3)
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const auto digit = [&](int i) { return static_cast<quint8>(text.at(i).unicode() - u'0'); };
    return Gp2Bytes{static_cast<quint8>(digit(0) * 10 + digit(1)), digit(2)};
}

QString gp2TextOf(Gp2Bytes bytes)
{
    return QString::number(bytes.tens) + QString::number(bytes.units);
}

std::optional<float> importTop(int row, const QString &yText)
{
    const std::optional<double> whole = numberOfText(yText);
    // The game's own rows 1, 2 and 4 take the first term from three characters only: a Y text
    // longer than three characters gives a different top there than on rows 5 to 7.
    const bool firstThree = row == 1 || row == 2 || row == 4;
    // The text "2015" on row 1 gives 2 x 201 - 2015 / 14, about 258.07; on row 5 it gives 4030 -
    // 143.93, about 3886.07.
    const std::optional<double> first = firstThree ? numberOfText(yText.left(3)) : whole;
    if (!whole || !first)
        return std::nullopt;
    return static_cast<float>(2 * *first - *whole / 14);
}

std::optional<float> importLeft(const QString &xText)
{
    const std::optional<double> number = numberOfText(xText);
    if (!number)
        return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<qint16> ledValueOf(double position)
{
    if (!std::isfinite(position))
        return std::nullopt;
    double rounded = std::round(position); // halves away from zero ...
    // 2.5 was rounded to 3 and now becomes 2 x round(1.25) = 2; 3.5 becomes 2 x round(1.75) = 4.
    if (std::abs(position - std::trunc(position)) == 0.5)
        rounded = 2 * std::round(position / 2); // ... so halves go to the even neighbour instead
    // Tested after rounding: 32767.4 still fits, while 32767.5 has become 32768 and is refused.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

} // namespace lumadash
