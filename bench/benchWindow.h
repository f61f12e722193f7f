#pragma once

// The program's window in a benchmark: waiting for a condition or the next
// frame, running script in a page, the rows a table has drawn.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <functional>

namespace Bench {

inline QQuickWindow *window = nullptr;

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
