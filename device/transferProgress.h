#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// What a transfer from a machine has brought so far: the bytes of its text
// and the weld lines completed, for the read page to show while the machine
// sends. The figures are counted for every batch of bytes but shown (the
// `changed` signal) at most once per RefreshInterval: a long dump arrives in
// thousands of small batches, and redrawing the page for each would slow the
// reading down. A batch that comes too soon after the last refresh is shown
// by a refresh at the end of the interval, so the figures shown always catch
// up with the figures counted, and `finish` shows the end at once.
class TransferProgress : public QObject
{
    Q_OBJECT

public:
    // Milliseconds of a steady clock; tests set their own.
    using Clock = std::function<qint64()>;
    static constexpr qint64 RefreshInterval = 250;

    explicit TransferProgress(QObject *parent = nullptr);
    void setClock(Clock clock);

    // The text received so far of the current transfer, whose characters
    // from `from` on are new; `from` 0 starts a new transfer.
    void received(const QString &text, int from);
    // The transfer has ended with `welds` weld lines: shown at once.
    void finish(int welds);
    // The transfer is gone (link closed): no refresh is left pending.
    void cancel();

    // The figures as last shown.
    qint64 bytes() const { return shownBytes; }
    int welds() const { return shownWelds; }

signals:
    void changed();

private:
    void show();

    Clock clock;
    QTimer refresh;
    bool scrambled = false;
    qint64 countedBytes = 0;
    int countedLineEnds = 0;
    qint64 shownAt = -1;
    qint64 shownBytes = 0;
    int shownWelds = 0;
};
