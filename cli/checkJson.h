#pragma once

#include "model/weldCheck.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace WeldCheck {
class MachineCheck;
}

// The weld check as JSON: the findings of the `check` command and the
// "check" object that the weld JSON carries (fusora-cli's welds --json and
// export --format json, and the window's export). `polish`: the rule and
// the source in Polish (through the application's catalogue), else in
// English.
namespace Cli::CheckJson {

// A JSON string of a text (escaped as JSON escapes it).
QByteArray string(const QString &text);
// One finding, members in this order: {"check", "severity", "value"
// (number, the text as written, or null), "limit" (text or null), "unit",
// "rule", "source"}.
QByteArray finding(const WeldCheck::Finding &finding, bool polish);
QByteArray findings(const QVector<WeldCheck::Finding> &findings, bool polish);

// A weld's "check" object of the weld JSON: {"worst": "critical" |
// "advisory" | "unknown" | "none", "findings": [...]} (compact).
QByteArray weldCheck(const WeldCheck::MachineCheck &check, int weld, bool polish);

} // namespace Cli::CheckJson
