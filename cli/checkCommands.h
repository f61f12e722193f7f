#pragma once

#include "model/checkProfiles.h"
#include "model/weldCheck.h"

#include <QString>

// The weld check on the command line: the `check` command (in command.h's
// list of families) and the setup that the "check" object of the weld JSON
// of `welds --json` and `export --format json` is worked out under
// (cli/checkJson.h writes it).
namespace Cli {

// The setup the command line checks with: the configured profiles and the
// user's choice (as the window has them), or `profile` (an id or a name)
// for every weld; null, with a message, for a profile that is not known.
// The reason a user's profile file could not be read goes to standard error.
WeldCheck::SetupPtr checkSetup(const QString &profile = QString());

} // namespace Cli
