#pragma once

// The program's window in a benchmark: waiting for a condition or the next
// frame, running script in a page, the rows a table has drawn.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <functional>

namespace Bench {

inline QQuickWindow *window = nullptr;

// Before the application object: a home of its own (settings, store, map
// cache), no PDF viewer, and the headless platform unless another is set.
inline void prepareEnvironment(const QString &home)
{
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.toLocal8Bit());
    qputenv("FUSORA_NO_VIEWER", "1");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

// After it: the program's identity (its store and settings) and icons.
inline void identifyProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QIcon::setThemeName(QStringLiteral("fusora"));
}

inline bool waitFor(const std::function<bool()> &condition, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline QVariant run(QObject *scope, const QString &script)
{
    QQmlExpression expression(qmlContext(scope), scope, script);
    const QVariant result = expression.evaluate();
    if (expression.hasError())
        std::fprintf(stderr, "script failed: %s\n", qPrintable(expression.error().toString()));
    return result;
}

inline QQuickItem *currentPage()
{
    QObject *stack = window->findChild<QObject *>(QStringLiteral("pageStack"));
    return stack->property("currentItem").value<QQuickItem *>();
}

// Waits for the next frame drawn after now, and returns when it is done.
inline bool nextFrame()
{
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window->update();
    const bool ok = waitFor([&] { return swapped; });
    QObject::disconnect(connection);
    return ok;
}

// Drawn rows of a table of the top page.
inline int drawnRows(const QString &table)
{
    QQuickItem *page = currentPage();
    auto *item = page ? page->findChild<QQuickItem *>(table) : nullptr;
    if (!item || !item->isVisible())
        return 0;
    int rows = 0;
    for (QQuickItem *row : item->property("contentItem").value<QQuickItem *>()->childItems())
        rows += row->isVisible() ? 1 : 0;
    return rows;
}

} // namespace Bench
