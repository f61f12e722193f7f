#pragma once

#include <QLoggingCategory>

// The reports' messages (a report or its folder that could not be written),
// under "fusora.report": warnings show, debug lines only when asked for
// (QT_LOGGING_RULES="fusora.report.debug=true").
inline const QLoggingCategory &lcReport()
{
    static const QLoggingCategory category("fusora.report", QtWarningMsg);
    return category;
}
