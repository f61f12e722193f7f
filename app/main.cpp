#include "app/appConfig.h"
#include "app/launchFiles.h"
#include "app/mainContent.h"
#include "app/programHelp.h"
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSettings>
#include <QTranslator>

int main(int argc, char *argv[])
{
    if (ProgramHelp::handled(argc, argv))
        return 0;
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication application(argc, argv);

    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QCoreApplication::setOrganizationDomain(AppConfig::load().organizationDomain);
    QIcon::setThemeName(QStringLiteral("fusora"));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.torvalen.Fusora"));

    QSettings settings;
    QTranslator programTranslator;
    QTranslator qtBaseTranslator;
    QTranslator quickControlsTranslator;
    QTranslator quickControls2Translator;
    QTranslator qtTranslator;

    const QString language = settings.value(QStringLiteral("language"), QString()).toString();
    Startup::installCatalogues(
            Startup::chooseCatalogues(language, QLocale::system().name()),
            {&programTranslator, &qtBaseTranslator, &quickControlsTranslator,
             &quickControls2Translator, &qtTranslator});

    MainContent mainContent;
    // The store is read while the interface loads.
    mainContent.loadFiles();
    mainContent.setFilesToOpen(LaunchFiles::fromArguments(QCoreApplication::arguments(), QDir::currentPath()));
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &mainContent);
    Startup::loadInterface(engine, QUrl(QStringLiteral("qrc:/main.qml")));

    return application.exec();
}
