#pragma once

#include <QString>

// A machine's cloud password as the window remembers it: the settings flag
// welder name + "_RP" = "1" and the password in the platform's credential
// store under the service of the program's name, entry welder name + "_PW".
namespace RememberedPassword {

// The remembered password, or an empty string when none is remembered or
// the credential store cannot give it (not running, locked, refused).
QString read(const QString &welderName);

// Forgets the password as the window does after the cloud refused it: the
// flag goes back to "0", so that the next exchange asks for the password.
void forget(const QString &welderName);

} // namespace RememberedPassword
