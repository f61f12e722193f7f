#pragma once

#include <QCommandLineParser>
#include <QString>

namespace WelderTextGenerator {

// Reads the whole-number option `name` into `value` when it is given; a
// value that is not a whole number from `min` to `max` sets `error` and
// gives false. Shared by the command-line tools.
inline bool readWholeNumber(const QCommandLineParser &parser, const QString &name, qint64 min, qint64 max,
                            qint64 &value, QString &error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const QString text = parser.value(name);
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < min || v > max) {
        error = QStringLiteral("invalid value for --%1: \"%2\" (expected a whole number from %3 to %4)")
                    .arg(name, text)
                    .arg(min)
                    .arg(max);
        return false;
    }
    value = v;
    return true;
}

} // namespace WelderTextGenerator
