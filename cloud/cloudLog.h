#pragma once

#include <QLoggingCategory>

// The cloud exchange's debug lines (refused uploads, unexpected answers, the
// credential store), under "fusora.cloud": off unless asked for
// (QT_LOGGING_RULES="fusora.cloud.debug=true"); its warnings always show.
inline const QLoggingCategory &lcCloud()
{
    static const QLoggingCategory category("fusora.cloud", QtWarningMsg);
    return category;
}
