#pragma once

#include <QLoggingCategory>

// The device links' debug lines (ports found, searches, transfers), under
// "fusora.device": off unless asked for
// (QT_LOGGING_RULES="fusora.device.debug=true"); its warnings always show.
inline const QLoggingCategory &lcDevice()
{
    static const QLoggingCategory category("fusora.device", QtWarningMsg);
    return category;
}
