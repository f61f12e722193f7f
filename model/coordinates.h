#pragma once

#include <QString>
#include <QVariantMap>

#include <string_view>

namespace Coordinates {

// Converts a position in degrees and decimal minutes (latitude "DDMM.mmmm",
// longitude "DDDMM.mmmm") into decimal degrees, negative for "S" and "W".
// Returns "latitude" and "longitude" as single-precision values.
QVariantMap toDecimalDegrees(const QString &latitude, const QString &latitudeType,
                             const QString &longitude, const QString &longitudeType);

// Whether a weld's recorded position is missing: latitude "0" with
// longitude "M" (a machine without a fix), an empty latitude or longitude,
// any of the four values "-", or a position that converts to no place on
// Earth (beyond 90 degrees of latitude or 180 of longitude, or no number).
bool isMissing(const QString &latitude, const QString &latitudeType,
               const QString &longitude, const QString &longitudeType);

// The position of a weld's four fields in UTF-8, as the weld map holds
// them: false when it is missing (as isMissing tells), else true with the
// decimal degrees toDecimalDegrees gives. Reads the fields as they come
// from machines without making strings of them.
bool readPosition(std::string_view latitude, std::string_view latitudeType, std::string_view longitude,
                  std::string_view longitudeType, float &lat, float &lon);

// Decimal degrees as reports and exports give them: six decimals, cut (not
// rounded) from eight, never an exponent. Writes at most DegreesTextSize
// characters to `out` and returns how many.
constexpr int DegreesTextSize = 48;
int degreesText(float degrees, char *out);

// Reads a decimal number with "." as the decimal point whatever the locale;
// white space around it is ignored, anything else reads as 0.
float readNumber(const QString &text);

} // namespace Coordinates
