/*
 * Answers --help and --version without starting the window program. The arguments are scanned
 * first. Only when one of those options is found does it build a minimal core application, give
 * its five translators the catalogues Startup chooses from the saved language and the system
 * locale, and print to standard output.
 */
#include "app/programHelp.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace ProgramHelp {

namespace {

// Gives help() a tr() under the ProgramHelp translation context, since a free function has no
// class of its own to supply one.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ProgramHelp)
};

QString help()
{
    return Texts::tr("Usage: fusora [FILE...]") + QStringLiteral("\n\n")
           + Texts::tr("Fusora reads the weld protocol records of plastic-pipe welding machines over a serial "
                       "cable or Bluetooth, keeps every machine's records in its store, shows machines and welds "
                       "with filters and a map, prints PDF reports and exchanges the records with a cloud "
                       "database.")
           + QStringLiteral("\n\n")
           + Texts::tr("Welder files named on the command line (plain .txt or scrambled .fsd files, paths or "
                       "file: URLs) are imported into the store as \"Read from files\" does. While Fusora "
                       "runs on the same store, they go to its window and no second window opens.")
           + QStringLiteral("\n\n") + Texts::tr("Options:") + u'\n'
           + QStringLiteral("  -h, --help     %1\n").arg(Texts::tr("Show this help."))
           + QStringLiteral("  --version      %1\n\n").arg(Texts::tr("Show the program's version."))
           + Texts::tr("The command line companion fusora-cli works on the same store from scripts.") + u'\n';
}

} // namespace

bool handled(int argc, char *argv[])
{
    bool wantsHelp = false;
    bool wantsVersion = false;
    for (int i = 1; i < argc; ++i) {
        // Everything after "--" is an argument, not an option: fusora -- --help prints nothing and
        // returns false.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        wantsHelp = wantsHelp || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        wantsVersion = wantsVersion || std::strcmp(argv[i], "--version") == 0;
    }
    if (!wantsHelp && !wantsVersion)
        return false;
    // The application and its names come before QSettings, which finds the stored language by
    // organisation and application name.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QTranslator program, qtBase, quickControls, quickControls2, qt;
    Startup::installCatalogues(Startup::chooseCatalogues(QSettings().value(QStringLiteral("language")).toString(),
                                                         QLocale::system().name()),
                               {&program, &qtBase, &quickControls, &quickControls2, &qt});
    // Help wins when both options are given.
    const QByteArray out = wantsHelp ? help().toUtf8() : QByteArrayLiteral("fusora " FUSORA_VERSION "\n");
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return true;
}

} // namespace ProgramHelp
