#pragma once

#include <QString>

#include <optional>

namespace lumadash {

// The text a position is shown as: rounded to `significantDigits` significant digits, never with
// an exponent, a leading blank or "+", without trailing zeros after the '.' and without the '.'
// when no digit follows (256 -> "256", -3 -> "-3", 366.428571 -> "366.4286").
// The separator is always '.', so the export can read the text back whatever the locale.
QString decimalText(double value, int significantDigits = 7);

// The number a text spells, as the export and import read box texts: leading and trailing
// blanks ignored, '.' as separator; nullopt when the text is no number.
std::optional<double> numberOfText(const QString &text);

} // namespace lumadash
