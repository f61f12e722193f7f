#pragma once

#include <QString>
#include <QVariantMap>

// The result codes of the welds as translated messages, per welder type.
namespace ErrorCatalogue {

// The catalogue: type code -> (result code -> message), translated in the
// language that is active when it is built. "ZEVx" has no table of its own.
QVariantMap build();

// The message for a result code, or an empty string.
QString errorText(const QVariantMap &errorMap, const QString &errorNr, const QString &welderType);

} // namespace ErrorCatalogue
