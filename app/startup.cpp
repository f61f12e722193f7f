/*
 * Starts the interface: a failed load of the main file ends the event loop, and work can be put
 * off until the window has shown its first frame.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSharedPointer>

namespace Startup {

void loadInterface(QQmlApplicationEngine &engine, const QUrl &url)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, QCoreApplication::instance(),
                     [url](QObject *object, const QUrl &objectUrl) {
                         // Only a failure of the requested url ends the loop; objects created for
                         // other urls are let through.
                         if (!object && url == objectUrl)
                             QCoreApplication::exit(-1);
                     }, Qt::QueuedConnection);
    engine.load(url);
}

void afterFirstFrame(QQmlApplicationEngine &engine, QObject *context, const std::function<void()> &load)
{
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        load();
        return;
    }
    // Frames swapped before the first one is handled here queue calls too.
    auto connection = QSharedPointer<QMetaObject::Connection>::create();
    auto done = QSharedPointer<bool>::create(false);
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, context, [connection, done, load] {
        QObject::disconnect(*connection);
        // The shared flag lets only the first of the queued calls run load. Disconnecting stops
        // any further calls from being made.
        if (*done)
            return;
        *done = true;
        load();
    }, Qt::QueuedConnection);
}

} // namespace Startup
