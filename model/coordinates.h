#pragma once

#include <QString>
#include <QVariantMap>

namespace Coordinates {

// Converts a position in degrees and decimal minutes (latitude "DDMM.mmmm",
// longitude "DDDMM.mmmm") into decimal degrees, negative for "S" and "W".
// Returns "latitude" and "longitude" as single-precision values.
QVariantMap toDecimalDegrees(const QString &latitude, const QString &latitudeType,
                             const QString &longitude, const QString &longitudeType);

// Reads a decimal number with "." as the decimal point whatever the locale;
// white space around it is ignored, anything else reads as 0.
float readNumber(const QString &text);

} // namespace Coordinates
