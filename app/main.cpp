/*
 * Starts the program. It handles help requests, sets the application's identity, and hands the
 * launch files to an already running window for the same store. It then installs the chosen
 * translations and loads the QML window with a MainContent as its context property. Files named on
 * the command line are opened only after the first frame, through MainContent.
 */
#include "app/appConfig.h"
#include "app/launchFiles.h"
#include "app/mainContent.h"
#include "app/programHelp.h"
#include "app/singleWindow.h"
#include "app/startup.h"
#include "store/welderStore.h"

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
    // Help is handled before any QApplication exists; a handled request ends the program with 0.
    if (ProgramHelp::handled(argc, argv))
        return 0;
    // This attribute only takes effect when it is set before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication application(argc, argv);

    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    // Runs after the names above are set, because the user's configuration folder that load reads
    // depends on them.
    QCoreApplication::setOrganizationDomain(AppConfig::load().organizationDomain);
    QIcon::setThemeName(QStringLiteral("fusora"));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.torvalen.Fusora"));

    // One window per store: a start on a store that already has its window
    // hands its files to that window and ends.
    const QList<QUrl> files = LaunchFiles::fromArguments(QCoreApplication::arguments(), QDir::currentPath());
    SingleWindow singleWindow(WelderStore::welderFolder());
    // A handed-over start exits with 0 and a refused one with 1; only a new window goes on.
    switch (singleWindow.start(files)) {
    case SingleWindow::Start::HandedOver:
        return 0;
    case SingleWindow::Start::Refused:
        return 1;
    case SingleWindow::Start::Window:
        break;
    }

    // The default QSettings also relies on the organisation and application names set above.
    QSettings settings;
    // The translators live in main's scope, so they outlive application.exec while installed.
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
    mainContent.setFilesToOpen(files);
    QObject::connect(&singleWindow, &SingleWindow::filesReceived, &mainContent, &MainContent::openFiles);
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &mainContent);
    Startup::loadInterface(engine, QUrl(QStringLiteral("qrc:/main.qml")));
    Startup::afterFirstFrame(engine, &mainContent, [&mainContent] { mainContent.loadFiles(); });

    return application.exec();
}
