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

bool isMissing(const QString &latitude, const QString &latitudeType,
               const QString &longitude, const QString &longitudeType)
{
    const QString dash = QStringLiteral("-");
    if ((latitude == QLatin1String("0") && longitude == QLatin1String("M")) || latitude.isEmpty()
        || longitude.isEmpty() || latitude == dash || latitudeType == dash || longitude == dash
        || longitudeType == dash)
        return true;
    const QVariantMap position = toDecimalDegrees(latitude, latitudeType, longitude, longitudeType);
    return qAbs(position.value(QStringLiteral("latitude")).toFloat()) > 90.0f
           || qAbs(position.value(QStringLiteral("longitude")).toFloat()) > 180.0f;
}

} // namespace Coordinates
