#pragma once

#include <QLoggingCategory>

// The window's own messages (one window per store, files named on the
// command line, the file viewer), under "fusora.window": warnings show,
// information and debug lines only when asked for
// (QT_LOGGING_RULES="fusora.window.info=true").
inline const QLoggingCategory &lcWindow()
{
    static const QLoggingCategory category("fusora.window", QtWarningMsg);
    return category;
}
