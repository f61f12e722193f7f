#include "model/coordinates.h"

#include <QLocale>

namespace Coordinates {

float readNumber(const QString &text)
{
    bool ok = false;
    const float value = QLocale::c().toFloat(text.trimmed(), &ok);
    return ok ? value : 0.0f;
}

namespace {

// Degrees are the first `degreeDigits` characters, minutes the rest; a text
// shorter than the degree part serves as both.
float degrees(const QString &text, int degreeDigits)
{
    const QString minutes = text.size() < degreeDigits ? text : text.mid(degreeDigits);
    return readNumber(text.left(degreeDigits)) + readNumber(minutes) / 60.0f;
}

} // namespace

QVariantMap toDecimalDegrees(const QString &latitude, const QString &latitudeType,
                             const QString &longitude, const QString &longitudeType)
{
    float lat = degrees(latitude, 2);
    if (latitudeType == QLatin1String("S"))
        lat = -lat;
    float lon = degrees(longitude, 3);
    if (longitudeType == QLatin1String("W"))
        lon = -lon;
    QVariantMap result;
    result.insert(QStringLiteral("latitude"), lat);
    result.insert(QStringLiteral("longitude"), lon);
    return result;
}

} // namespace Coordinates
