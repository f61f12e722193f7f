#pragma once

#include "app/catalogues.h"

#include <QUrl>

#include <functional>

class QObject;
class QQmlApplicationEngine;

namespace Startup {

// Loads the main interface; the event loop then ends with -1 when it fails.
void loadInterface(QQmlApplicationEngine &engine, const QUrl &url);

// Starts `load` once the interface's window has drawn its first frame (at
// once when the interface has no window): read while the interface loads,
// the store would take the cores the window needs to appear.
void afterFirstFrame(QQmlApplicationEngine &engine, QObject *context, const std::function<void()> &load);

} // namespace Startup
