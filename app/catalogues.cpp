/*
 * Maps a stored language choice and the locale's name to a set of catalogues, then loads and
 * installs translators for that set. chooseCatalogues only decides. installCatalogues loads the
 * .qm files from the resources into the caller's translators and installs them, so those
 * translators must outlive their use by the application.
 */
#include "app/catalogues.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Startup {

Catalogues chooseCatalogues(const QString &storedLanguage, const QString &localeName)
{
    // An empty stored choice counts as "System". With locale "pl_PL" it gives Polish and with
    // "en_US" English. With "en_CA" or "de_DE" it gives None, as does any stored name other than
    // the three compared here.
    const QString language = storedLanguage.isEmpty() ? QStringLiteral("System") : storedLanguage;
    if (language == QLatin1String("English"))
        return Catalogues::English;
    if (language == QLatin1String("Polski"))
        return Catalogues::Polish;
    if (language == QLatin1String("System")) {
        if (localeName == QLatin1String("pl_PL"))
            return Catalogues::Polish;
        if (localeName == QLatin1String("en_GB") || localeName == QLatin1String("en_US"))
            return Catalogues::English;
    }
    return Catalogues::None;
}

namespace {

// The program's English catalogue: the singular forms of the texts with a
// count ("1 weld"; the source texts say "%n welds").
void installEnglish(QTranslator *program)
{
    // The load result is ignored: a missing file leaves the translator empty, and installing it
    // then changes no text.
    program->load(QStringLiteral(":/translations/english.qm"));
    QCoreApplication::installTranslator(program);
}

} // namespace

void installCatalogues(Catalogues catalogues, const Translators &translators)
{
    // A catalogue that is missing simply translates nothing.
    switch (catalogues) {
    case Catalogues::Polish:
        // Only the program and Qt base catalogues are loaded for Polish; the other three
        // translators stay empty and are never installed.
        translators.program->load(QStringLiteral(":/translations/polish.qm"));
        translators.qtBase->load(QStringLiteral(":/translations/qtbase_pl.qm"));
        QCoreApplication::installTranslator(translators.program);
        QCoreApplication::installTranslator(translators.qtBase);
        break;
    case Catalogues::English:
        installEnglish(translators.program);
        translators.qtBase->load(QStringLiteral(":/translations/qtbase_en.qm"));
        translators.quickControls->load(QStringLiteral(":/translations/qtquickcontrols_en.qm"));
        translators.quickControls2->load(QStringLiteral(":/translations/qtquickcontrols2_en.qm"));
        translators.qt->load(QStringLiteral(":/translations/qt_en.qm"));
        QCoreApplication::installTranslator(translators.qtBase);
        QCoreApplication::installTranslator(translators.quickControls);
        QCoreApplication::installTranslator(translators.quickControls2);
        QCoreApplication::installTranslator(translators.qt);
        break;
    case Catalogues::None:
        // The source texts are English; a count still needs its singular.
        installEnglish(translators.program);
        break;
    }
}

} // namespace Startup
