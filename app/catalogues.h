#pragma once

#include <QString>

class QTranslator;

// The program's catalogues (Polish, and the empty English ones that keep Qt
// from following the system's language), for the window and the command
// line alike.
namespace Startup {

enum class Catalogues { None, Polish, English };

// Which catalogues a stored language choice and the system locale's name
// select ("System" follows the locale; the comparisons are exact).
Catalogues chooseCatalogues(const QString &storedLanguage, const QString &localeName);

// The translators of the program, installed in the application as chosen.
struct Translators
{
    QTranslator *program;        // the program's own catalogue (Polish, or English plurals)
    QTranslator *qtBase;         // Qt base catalogue (Polish or English)
    QTranslator *quickControls;  // Qt Quick Controls 1 catalogue (English)
    QTranslator *quickControls2; // Qt Quick Controls 2 catalogue (English)
    QTranslator *qt;             // Qt umbrella catalogue (English)
};
void installCatalogues(Catalogues catalogues, const Translators &translators);

} // namespace Startup
