#pragma once

#include "model/checkProfiles.h"
#include "model/machine.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVector>

// Follows the welder folder for what other processes do to it (fusora-cli,
// another program, the file manager): machine files added, replaced or
// removed. A burst of changes is read once, after the folder has been quiet
// for a moment; changed files are read and checked as the load reads them,
// on a thread of their own, and handed over on the thread that owns the
// watcher. Temporary files of saves in progress are never read: a file
// written that way counts once its writer has renamed it into place. What
// the program itself wrote or removed (noteFile, noteRemoved) is not
// reported back.
class StoreWatcher : public QObject
{
    Q_OBJECT

public:
    explicit StoreWatcher(QObject *parent = nullptr);
    ~StoreWatcher() override; // waits for a running read

    // Starts following `folder` (which may not exist yet), whose files the
    // program holds as `machines` tell.
    void start(const QString &folder, const QVector<MachinePtr> &machines);

    // The program wrote or read this file itself, as it is now and holding
    // the machine of that name; or removed it.
    void noteFile(const Machine::Source &source, const QString &welderName);
    void noteRemoved(const QString &path);

    // The weld check a machine read here is checked under, on the reading
    // thread (Machine::check); null: not checked.
    void setCheckSetup(const WeldCheck::SetupPtr &setup) { checkSetup = setup; }

signals:
    // A machine file that another process added or changed, read and
    // checked; its machine replaces the one of the same name.
    void machineChanged(MachinePtr machine);
    // Another process removed the file of this machine, and no other file
    // of the folder holds it.
    void machineRemoved(QString welderName);

private:
    struct Known {
        Machine::Source stamp;
        QString name; // the machine the file held, empty when it held none
    };
    struct Read {
        QString path;
        Machine::Source stamp; // of the file as it was read
        MachinePtr machine;    // null when it did not read as a machine
    };

    void changed();
    void scan();
    void watchFolder();
    void readFiles(const QStringList &paths);
    void readFinished();
    bool isHeld(const QString &welderName) const;

    QString folder;
    QFileSystemWatcher watcher;
    // A burst of changes is read once the folder has been quiet for a
    // moment (quietDelay), but never put off for longer than longestDelay
    // (ms).
    QTimer quietTimer;
    QElapsedTimer burst;
    static constexpr int quietDelay = 100;
    static constexpr int longestDelay = 400;
    QHash<QString, Known> known; // absolute path -> the file as last seen
    QThread *reader = nullptr;
    bool scanAgain = false;
    QStringList removedWhileReading;
    QVector<Read> reads; // written by the reader, read once it has ended
    WeldCheck::SetupPtr checkSetup;
};
