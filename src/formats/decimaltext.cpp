#include "formats/decimaltext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace lumadash {

QString decimalText(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");

    // Round to the significant digits first ("%.*e" rounds correctly), then print the rounded
    // value in fixed notation with just enough decimals.
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*e", significantDigits - 1, value);
    const double rounded = std::strtod(scientific, nullptr);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    const int decimals = std::max(0, significantDigits - 1 - exponent);

    QString text = QString::number(rounded, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

std::optional<double> numberOfText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // QString::toDouble is locale-independent
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace lumadash
