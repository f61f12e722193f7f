#pragma once

#include "model/checkProfiles.h"
#include "model/weldCheck.h"

#include <QByteArray>
#include <QString>

namespace WeldCheck {
class MachineCheck;
}

// The weld check on the command line: the `check` command (in command.h's
// list of families) and the "check" object that the weld JSON of
// `welds --json` and `export --format json` carries.
namespace Cli {

// The setup the command line checks with: the configured profiles and the
// user's choice (as the window has them), or `profile` (an id or a name)
// for every weld; null, with a message, for a profile that is not known.
// The reason a user's profile file could not be read goes to standard error.
WeldCheck::SetupPtr checkSetup(const QString &profile = QString());

namespace CheckJson {

// A JSON string of a text (escaped as JSON escapes it).
QByteArray string(const QString &text);
// One finding as the command line writes it, members in this order:
// {"check", "severity", "value" (number, the text as written, or null),
// "limit" (text or null), "unit", "rule", "source"}; the rule and the
// source in English, or in Polish with --lang pl.
QByteArray finding(const WeldCheck::Finding &finding);
QByteArray findings(const QVector<WeldCheck::Finding> &findings);

// A weld's "check" object of the weld JSON: {"worst": "critical" |
// "advisory" | "unknown" | "none", "findings": [...]} (compact).
QByteArray weldCheck(const WeldCheck::MachineCheck &check, int weld);

} // namespace CheckJson

} // namespace Cli
