#pragma once

// Another process that holds a machine's lock of the store, in the middle
// of a save (tests/storeLockHolder), until it is let go.

#include <QProcess>
#include <QtTest>

class LockHolder
{
public:
    ~LockHolder() { release(); }

    // True once the other process holds the lock.
    bool hold(const QString &welderFolder, const QString &welderName)
    {
        process.start(QStringLiteral(FUSORA_STORE_LOCK_HOLDER), {welderFolder, welderName});
        if (!process.waitForStarted())
            return false;
        QByteArray said;
        return QTest::qWaitFor([&] {
            said += process.readAllStandardOutput();
            return said.contains("holding") || process.state() == QProcess::NotRunning;
        }, 30000) && said.contains("holding");
    }

    // Ends the other process, which lets the lock go.
    void release()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        process.waitForFinished();
    }

private:
    QProcess process;
};
