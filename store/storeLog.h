#pragma once

#include <QLoggingCategory>

// The store's debug lines (files and folders read, skipped, kept aside,
// locked, saved), under "fusora.store": off unless asked for
// (QT_LOGGING_RULES="fusora.store.debug=true"); its warnings always show.
inline const QLoggingCategory &lcStore()
{
    static const QLoggingCategory category("fusora.store", QtWarningMsg);
    return category;
}
