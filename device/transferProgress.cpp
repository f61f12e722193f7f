/*
 * Counts a transfer's bytes and line ends for every batch but shows them at a limited rate.
 * received either shows at once or arms the single-shot refresh for the rest of the interval. show
 * copies the counted figures to the shown ones and emits changed.
 */
#include "device/transferProgress.h"

#include "store/welderFile.h"

#include <QElapsedTimer>

#include <algorithm>

TransferProgress::TransferProgress(QObject *parent)
    : QObject(parent)
{
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    // Every instance shares one steady timer, started by the first construction.
    clock = [] { return steady.elapsed(); };
    refresh.setSingleShot(true);
    connect(&refresh, &QTimer::timeout, this, &TransferProgress::show);
}

void TransferProgress::setClock(Clock value)
{
    clock = std::move(value);
}

void TransferProgress::received(const QString &text, int from)
{
    if (from <= 0) {
        from = 0;
        countedLineEnds = 0;
        shownAt = -1;
        // A scrambled text carries its line ends as another character.
        scrambled = text.startsWith(QChar(WelderFile::ScrambledMarker));
    }
    const QChar lineEnd = scrambled ? QChar(WelderFile::LineFeedCode) : QChar(u'\n');
    countedLineEnds += QStringRef(&text, from, text.size() - from).count(lineEnd);
    countedBytes = text.size();

    const qint64 now = clock();
    // Shown at 1000 ms, a batch at 1100 starts the refresh for 150 ms, so it shows at 1250.
    if (shownAt < 0 || now - shownAt >= RefreshInterval)
        show();
    else if (!refresh.isActive())
        refresh.start(int(RefreshInterval - (now - shownAt)));
}

void TransferProgress::finish(int welds)
{
    // The header's line end is no weld; the last weld line may have none.
    countedLineEnds = welds + 1;
    show();
}

void TransferProgress::cancel()
{
    refresh.stop();
    shownAt = -1;
}

void TransferProgress::show()
{
    refresh.stop();
    shownAt = clock();
    shownBytes = countedBytes;
    // The header's line end is no weld, so one is taken off, never going below zero.
    shownWelds = std::max(0, countedLineEnds - 1);
    emit changed();
}
