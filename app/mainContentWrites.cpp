#include "app/mainContent.h"

#include "device/welderBytes.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/importReport.h"
#include "store/storeLog.h"
#include "store/storeWatcher.h"
#include "store/storeWriteQueue.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

// The store's writes: where they run, how their outcomes come back, and the
// road that received, imported and downloaded text takes into the store.

StoreWriter::Outcome MainContent::mergeIntoStore(const QString &folder, const WelderBytes::Text &text,
                                                 const QString &name, const MachinePtr &held)
{
    StoreWriter::Outcome outcome;
    if (StoreWriteQueue::isCancelled()) {
        outcome.cancelled = true;
        outcome.failure = tr("Cancelled; nothing was stored");
        return outcome;
    }
    QDir().mkpath(folder);
    const QString status = WelderBytes::validate(text);
    if (name.isEmpty()) {
        qCDebug(lcStore) << "Empty welder name: nothing stored";
        outcome.failure = tr("The data could not be saved");
    } else if (!WelderText::isSuccess(status)) {
        qCDebug(lcStore).noquote() << "Text failed its check, not stored:" << name << "-" << status;
        outcome.failure = status;
    } else {
        outcome = StoreWriter::merge(folder, text, held);
        // Stored nothing because its wait for the lock was given up.
        if (!outcome.machine && StoreWriteQueue::isCancelled()) {
            outcome.cancelled = true;
            outcome.failure = tr("Cancelled; nothing was stored");
        }
    }
    return outcome;
}

void MainContent::writeInBackground()
{
    if (writes)
        return;
    writes = new StoreWriteQueue(this);
    connect(writes, &StoreWriteQueue::waitingChanged, this, &MainContent::storeWaitMachineChanged);
}

quint64 MainContent::runWrite(const std::function<std::function<void()>()> &write)
{
    if (writes)
        return writes->add(write);
    write()();
    return 0;
}

void MainContent::waitForWrites()
{
    if (writes)
        writes->finish();
}

void MainContent::cancelStoreWait()
{
    if (writes)
        writes->cancelCurrent();
}

QString MainContent::getStoreWaitMachine() const
{
    return writes ? writes->waitingFor() : QString();
}

void MainContent::setIsLastReadStored(bool value)
{
    if (isLastReadStored == value)
        return;
    isLastReadStored = value;
    emit isLastReadStoredChanged();
}

// Waits for the write: for the command line and the tests; the window's own
// saves never come this way.
bool MainContent::saveWelderText(const QString &text)
{
    auto stored = std::make_shared<bool>(false);
    storeWelderText(text, [stored](const StoreWriter::Outcome &outcome) { *stored = outcome.failure.isEmpty(); });
    waitForWrites();
    return *stored;
}

quint64 MainContent::storeWelderText(const QString &text, const StoredThen &then)
{
    return storeWelderBytes(WelderBytes::Text::fromString(text), then);
}

// Nothing that would not load again is written, and a machine is never
// replaced by a text of another welder type: either would lose its welds at
// the next start. The text is merged into its machine's file as that file is
// on disk now, under the machine's lock (another window or fusora-cli may
// have written it since this process read it); the list then shows what
// was stored.
quint64 MainContent::storeWelderBytes(const WelderBytes::Text &text, const StoredThen &then)
{
    waitForLoad();
    const QString folder = WelderStore::welderFolder();
    const QString name = welderNameFromText(WelderBytes::headerLine(text));
    const MachinePtr held = name.isEmpty() ? MachinePtr() : machineList->find(name);
    return runWrite([this, folder, text, name, held, then]() -> std::function<void()> {
        const StoreWriter::Outcome outcome = mergeIntoStore(folder, text, name, held);
        return [this, name, outcome, then] {
            lastStored = ImportReport::of(outcome, QString(), name);
            listWritten(name, outcome);
            then(outcome);
        };
    });
}

void MainContent::listWritten(const QString &name, const StoreWriter::Outcome &outcome)
{
    if (outcome.failure.isEmpty() && outcome.machine)
        listStored(outcome);
    else
        relist(name);
}

// The machine as its file is now (once the store was loaded): another
// writer may have changed or removed it while this process waited for it.
void MainContent::relist(const QString &name)
{
    if (isFirstLoad)
        return;
    if (!name.isEmpty() && !QFileInfo::exists(WelderStore::welderFolder() + u'/' + name + WelderFile::plainExtension())
        && machineList->remove(name)) {
        emit filesChanged();
        emit storedMachineRemoved(name);
        return;
    }
    changedWelderList.append(name);
    loadFiles();
}

void MainContent::listStored(const StoreWriter::Outcome &outcome)
{
    // A file of this machine's name that held another machine was kept
    // aside: that machine is listed again from where it went (unless
    // another file holds it too).
    const StoreWriter::KeptAside &kept = outcome.keptAside;
    if (!kept.isEmpty()) {
        const QString path = QFileInfo(kept.path).absoluteFilePath();
        for (const MachinePtr &machine : machineList->machines()) {
            if (machine->source().path == path && machine->name() != outcome.machine->name()) {
                const QString listed = machine->name();
                machineList->remove(listed);
                break;
            }
        }
        if (!kept.machine.isEmpty() && !machineList->find(kept.machine))
            listMachine(WelderStore::loadMachine(kept.keptAs));
    }
    // A saved machine stands at the end of the store's order, also when its
    // file needed no change.
    listMachine(outcome.machine);
    emit filesChanged();
}
