#pragma once

// `fusora --help` and `fusora --version`: what the window program takes on
// its command line, printed without opening a window (also where there is
// no display, as when the manual page is made from it).
namespace ProgramHelp {

// Prints the help or the version and returns true when the arguments ask
// for one of them; the program then ends with exit status 0.
bool handled(int argc, char *argv[]);

} // namespace ProgramHelp
