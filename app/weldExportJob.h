#pragma once

#include "cli/weldExport.h"

#include <QObject>
#include <QString>
#include <QThread>

// One export of welds into a file, written on a thread of its own so that
// the window goes on answering while a large machine is written. The file
// is replaced whole or not at all (written under a temporary name and
// renamed into place when complete).
class WeldExportJob : public QObject
{
    Q_OBJECT

public:
    // What to write: a machine's welds, or a site's welds across machines.
    struct Welds {
        MachinePtr machine;
        QVector<int> machineWelds;
        QString site;
        QVector<SiteWeld> siteWelds;
        int count() const { return machine ? machineWelds.size() : siteWelds.size(); }
    };

    WeldExportJob(const Welds &welds, const WeldExport::Options &options, const QString &path,
                  QObject *parent = nullptr);
    // Waits for the thread: a job is never left writing.
    ~WeldExportJob() override;

    void start();
    const QString &path() const { return target; }
    int count() const { return welds.count(); }

signals:
    // On the thread the job belongs to, once the writing has ended: whether
    // the file was put in place, and the file system's reason when not.
    void finished(bool written, const QString &error);

private:
    void run();

    Welds welds;
    WeldExport::Options options;
    QString target;
    QThread *thread = nullptr;
    bool written = false;
    QString error;
};
