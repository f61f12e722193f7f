#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QQmlApplicationEngine;
class QTranslator;

namespace Startup {

enum class Catalogues { None, Polish, English };

// Which catalogues a stored language choice and the system locale's name
// select ("System" follows the locale; the comparisons are exact).
Catalogues chooseCatalogues(const QString &storedLanguage, const QString &localeName);

// The translators of the program, installed in the application as chosen.
struct Translators
{
    QTranslator *program;        // the program's own catalogue (Polish)
    QTranslator *qtBase;         // Qt base catalogue (Polish or English)
    QTranslator *quickControls;  // Qt Quick Controls 1 catalogue (English)
    QTranslator *quickControls2; // Qt Quick Controls 2 catalogue (English)
    QTranslator *qt;             // Qt umbrella catalogue (English)
};
void installCatalogues(Catalogues catalogues, const Translators &translators);

// Loads the main interface; the event loop then ends with -1 when it fails.
void loadInterface(QQmlApplicationEngine &engine, const QUrl &url);

// Starts `load` once the interface's window has drawn its first frame (at
// once when the interface has no window): read while the interface loads,
// the store would take the cores the window needs to appear.
void afterFirstFrame(QQmlApplicationEngine &engine, QObject *context, const std::function<void()> &load);

} // namespace Startup
