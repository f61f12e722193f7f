#pragma once

#include <QString>
#include <QVariantMap>

namespace Coordinates {

// Converts a position in degrees and decimal minutes (latitude "DDMM.mmmm",
// longitude "DDDMM.mmmm") into decimal degrees, negative for "S" and "W".
// Returns "latitude" and "longitude" as single-precision values.
QVariantMap toDecimalDegrees(const QString &latitude, const QString &latitudeType,
                             const QString &longitude, const QString &longitudeType);

// Whether a weld's recorded position is missing: latitude "0" with
// longitude "M" (a machine without a fix), an empty latitude or longitude,
// any of the four values "-", or a position that converts to no place on
// Earth (beyond 90 degrees of latitude or 180 of longitude).
bool isMissing(const QString &latitude, const QString &latitudeType,
               const QString &longitude, const QString &longitudeType);

// Reads a decimal number with "." as the decimal point whatever the locale;
// white space around it is ignored, anything else reads as 0.
float readNumber(const QString &text);

} // namespace Coordinates
