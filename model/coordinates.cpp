#include "model/coordinates.h"

#include "device/welderBytes.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>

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

// No place on Earth (NaN included).
bool isOutside(float lat, float lon)
{
    return !(qAbs(lat) <= 90.0f) || !(qAbs(lon) <= 180.0f);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number read as readNumber reads it: the nearest double, made a float.
// `digits` are digits with a decimal point or none.
float plainNumber(std::string_view digits)
{
    // Up to 15 digits are a whole number exact in a double, and dividing it
    // by an exact power of ten rounds once, to the nearest double.
    static const double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    quint64 whole = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : digits) {
        if (c == '.') {
            point = true;
            continue;
        }
        whole = whole * 10 + quint64(c - '0');
        ++count;
        decimals += point;
    }
    if (count <= 15)
        return float(double(whole) / powers[decimals]);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return float(value);
}

// degrees() of a position as machines write it: more digits than the
// degree part, then a decimal point and digits or nothing. False for any
// other text (read by degrees() then).
bool plainDegrees(std::string_view text, int degreeDigits, float &value)
{
    size_t i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // (Up to 32 characters: no value past a float's range, which readNumber
    // would read as 0.)
    if (i <= size_t(degreeDigits) || text.size() > 32)
        return false;
    if (i < text.size()) {
        if (text[i] != '.' || i + 1 == text.size())
            return false;
        for (size_t k = i + 1; k < text.size(); ++k) {
            if (!isDigit(text[k]))
                return false;
        }
    }
    value = plainNumber(text.substr(0, size_t(degreeDigits)))
            + plainNumber(text.substr(size_t(degreeDigits))) / 60.0f;
    return true;
}

QString text(std::string_view utf8)
{
    return WelderBytes::fromUtf8(utf8.data(), int(utf8.size()));
}

// The position of the four fields in decimal degrees, read as degrees()
// reads each part.
void decimalDegrees(std::string_view latitude, std::string_view latitudeType, std::string_view longitude,
                    std::string_view longitudeType, float &lat, float &lon)
{
    if (!plainDegrees(latitude, 2, lat))
        lat = degrees(text(latitude), 2);
    if (!plainDegrees(longitude, 3, lon))
        lon = degrees(text(longitude), 3);
    if (latitudeType == "S")
        lat = -lat;
    if (longitudeType == "W")
        lon = -lon;
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

} // namespace

QVariantMap toDecimalDegrees(const QString &latitude, const QString &latitudeType,
                             const QString &longitude, const QString &longitudeType)
{
    float lat = 0, lon = 0;
    decimalDegrees(view(latitude.toUtf8()), view(latitudeType.toUtf8()), view(longitude.toUtf8()),
                   view(longitudeType.toUtf8()), lat, lon);
    QVariantMap result;
    result.insert(QStringLiteral("latitude"), lat);
    result.insert(QStringLiteral("longitude"), lon);
    return result;
}

bool readPosition(std::string_view latitude, std::string_view latitudeType, std::string_view longitude,
                  std::string_view longitudeType, float &lat, float &lon)
{
    if ((latitude == "0" && longitude == "M") || latitude.empty() || longitude.empty() || latitude == "-"
        || latitudeType == "-" || longitude == "-" || longitudeType == "-")
        return false;
    decimalDegrees(latitude, latitudeType, longitude, longitudeType, lat, lon);
    return !isOutside(lat, lon);
}

bool isMissing(const QString &latitude, const QString &latitudeType,
               const QString &longitude, const QString &longitudeType)
{
    float lat = 0, lon = 0;
    return !readPosition(view(latitude.toUtf8()), view(latitudeType.toUtf8()), view(longitude.toUtf8()),
                         view(longitudeType.toUtf8()), lat, lon);
}

int degreesText(float degrees, char *out)
{
    if (std::isnan(degrees)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (std::fabs(degrees) < 1e9f) {
        // A float times 10^8 is exact in a double, so rounding it to a whole
        // number (ties to even) rounds as the eight decimals below do.
        const quint64 hundredMillionths = quint64(std::nearbyint(std::fabs(double(degrees)) * 1e8));
        char *at = out;
        if (degrees < 0)
            *at++ = '-'; // no sign before a zero
        at = std::to_chars(at, at + 20, hundredMillionths / 100000000u).ptr;
        *at++ = '.';
        quint32 decimals = quint32(hundredMillionths % 100000000u / 100u);
        for (int i = 5; i >= 0; --i, decimals /= 10)
            at[i] = char('0' + decimals % 10);
        return int(at + 6 - out);
    }
    if (degrees == 0)
        degrees = 0; // no sign before a zero
    char digits[64];
    const char *end = std::to_chars(digits, digits + sizeof digits, double(degrees), std::chars_format::fixed, 8).ptr;
    const char *point = static_cast<const char *>(std::memchr(digits, '.', size_t(end - digits)));
    if (point && end - point > 7)
        end = point + 7;
    const int size = qMin(int(end - digits), DegreesTextSize);
    std::memcpy(out, digits, size_t(size));
    return size;
}

} // namespace Coordinates
