#pragma once

#include "cli/console.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace Cli {

// Waits in the event loop until `done` holds, checked whenever `object`
// emits one of `changes`, or until `seconds` have passed (0: no limit);
// false on time-out. The progress line shows `progressText` meanwhile.
template <typename Object, typename... Signals>
bool waitFor(Object *object, const std::function<bool()> &done, int seconds, Console::Progress &progress,
             const std::function<QString()> &progressText, Signals... changes)
{
    if (done())
        return true;
    QEventLoop loop;
    bool timedOut = false;
    const auto check = [&loop, &done] {
        if (done())
            loop.quit();
    };
    (QObject::connect(object, changes, &loop, check), ...);
    QTimer limit;
    if (seconds > 0) {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&loop, &timedOut] {
            timedOut = true;
            loop.quit();
        });
        limit.start(seconds * 1000);
    }
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&progress, &progressText] { progress.show(progressText()); });
    ticker.start(250);
    loop.exec();
    return !timedOut;
}

} // namespace Cli
