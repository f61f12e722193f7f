#include "app/mainContent.h"

#include "device/welderBytes.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/importReport.h"
#include "store/removedMachines.h"
#include "store/storeLoader.h"
#include "store/storeLog.h"
#include "store/storeWatcher.h"
#include "store/storeWriteQueue.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

// The welder store: files, scrambling, loading, saving, export and import.
// The file and folder work is done by WelderFile and WelderStore; here are
// the flags, status texts and signals around it.

// A machine that this program saved or read again replaces the listed one;
// the store's watcher then knows its file as it is.
void MainContent::listMachine(const MachinePtr &machine)
{
    if (!machine)
        return;
    machineList->add(machine, true);
    if (storeWatcher)
        storeWatcher->noteFile(machine->source(), machine->name());
    // Its weld check is worked out meanwhile, off the window's thread.
    checkInBackground({machine}, false);
    emit storedMachineChanged(machine->name());
}

MachinePtr MainContent::currentMachine(const QString &welderName)
{
    waitForLoad();
    const MachinePtr held = machineList->find(welderName);
    if (!held || held->source() == WelderStore::stampOf(held->source().path))
        return held;
    // Changed by another process since it was read.
    const MachinePtr now = WelderStore::loadMachine(held->source().path);
    if (!now || now->name() != welderName)
        return held;
    listMachine(now);
    emit filesChanged();
    return now;
}

QString MainContent::readWelderFile(const QString &path) const
{
    return WelderFile::readWelderFile(path);
}

bool MainContent::writeTextFile(const QString &path, const QString &text, const QString &extension) const
{
    return WelderFile::writeTextFile(path, text, extension);
}

void MainContent::loadFiles()
{
    if (storeLoader->isRunning())
        return;
    // The first load reads every file off the interface thread; the list
    // fills as the machines come in.
    if (isFirstLoad) {
        setIsInitialLoadingFiles(true);
        storeLoader->start(WelderStore::welderFolder());
        return;
    }
    for (const QFileInfo &file : WelderStore::listFiles(WelderStore::welderFolder())) {
        if (changedWelderList.contains(file.completeBaseName(), Qt::CaseSensitive))
            listMachine(WelderStore::loadMachine(file.filePath()));
    }
    changedWelderList.clear();
    emit filesChanged();
}

void MainContent::firstLoadFinished()
{
    isFirstLoad = false;
    changedWelderList.clear();
    setIsInitialLoadingFiles(false);
    emit filesChanged();
    if (followsStore)
        startFollowingStore();
}

void MainContent::followStore()
{
    if (followsStore)
        return;
    followsStore = true;
    if (!isFirstLoad && !storeLoader->isRunning())
        startFollowingStore();
}

void MainContent::startFollowingStore()
{
    if (storeWatcher)
        return;
    storeWatcher = new StoreWatcher(this);
    storeWatcher->setCheckSetup(checkSetup);
    // A machine changed elsewhere replaces the listed one; an open page
    // follows it (storedMachineChanged). While a write of this window has
    // the machine in hand, what the watcher sees of it is that write's, and
    // the write's outcome lists the machine as it left it.
    connect(storeWatcher, &StoreWatcher::machineChanged, this, [this](const MachinePtr &machine) {
        if (writes && writes->isWriting(machine->name()))
            return;
        machineList->add(machine, true);
        emit filesChanged();
        emit storedMachineChanged(machine->name());
    });
    connect(storeWatcher, &StoreWatcher::machineRemoved, this, [this](const QString &welderName) {
        if ((writes && writes->isWriting(welderName)) || !machineList->remove(welderName))
            return;
        emit filesChanged();
        emit storedMachineRemoved(welderName);
    });
    storeWatcher->start(WelderStore::welderFolder(), machineList->machines());
}

void MainContent::waitForLoad()
{
    storeLoader->wait();
}

QObject *MainContent::getMachineList() const
{
    return machineList;
}

QVariantMap MainContent::welderPageData(QString welderName)
{
    waitForLoad();
    const MachinePtr machine = machineList->find(welderName);
    return machine ? machine->pageMap() : QVariantMap();
}

void MainContent::createDir(QString directory)
{
    directory.replace(QLatin1String("//"), QLatin1String("/"));
    if (QDir(directory).exists()) {
        qCDebug(lcStore) << "The folder exists already:" << directory;
        return;
    }
    // Missing parents are created too: on a first run even the
    // organisation's folder above the program's data folder is missing.
    if (QDir().mkpath(directory))
        qCDebug(lcStore) << "Folder created:" << directory;
    else
        qCDebug(lcStore) << "The folder could not be created:" << directory;
}

int MainContent::createEmptyMachine(QString welderType, QString machineType, QString machineNr, QString configNr)
{
    const auto refused = [this] {
        emit emptyMachineCreated(Failed, QString());
        return int(Failed);
    };
    // A value of blanks alone makes a name without that part.
    for (const QString *value : {&welderType, &machineType, &machineNr, &configNr}) {
        if (value->trimmed().isEmpty()) {
            qCDebug(lcStore) << "Empty field of a machine: not created";
            return refused();
        }
    }
    const QString header = WelderStore::emptyMachineHeader(welderType, machineType, machineNr, configNr,
                                                           QDate::currentDate());
    // A header that would not load again (a name that could leave the welder
    // folder, a TAB or line break in a value) is not written.
    if (!WelderText::isSuccess(validateWelderText(header))) {
        qCDebug(lcStore) << "Unusable file name:" << welderNameFromText(header);
        return refused();
    }
    waitForLoad();
    const QString folder = WelderStore::welderFolder();
    auto result = std::make_shared<int>(UnderWay);
    runWrite([this, folder, header, result]() -> std::function<void()> {
        StoreWriter::Outcome outcome;
        if (!StoreWriteQueue::isCancelled()) {
            QDir().mkpath(folder);
            outcome = StoreWriter::create(folder, header);
        }
        if (!outcome.machine && !outcome.existed && StoreWriteQueue::isCancelled()) {
            outcome.cancelled = true;
            outcome.failure = tr("Cancelled; nothing was stored");
        }
        return [this, outcome, result] {
            if (outcome.cancelled)
                *result = Cancelled;
            else if (outcome.existed)
                *result = Existed;
            else if (!outcome.failure.isEmpty() || !outcome.machine)
                *result = Failed;
            else
                *result = Done;
            if (*result == Done)
                listStored(outcome);
            emit emptyMachineCreated(*result, *result == Failed ? outcome.failure : QString());
        };
    });
    return *result;
}

namespace {

// What a removal did, on the writer's thread.
struct Removal
{
    QString moved;        // the file's path in the Removed folder; empty when nothing was moved
    bool failed = false;  // the file is still in the store
    bool cancelled = false;
    int welds = 0;        // the welds of the file removed
};

Removal removeMachine(const QString &folder, const QString &welderName)
{
    Removal removal;
    if (StoreWriteQueue::isCancelled()) {
        removal.failed = removal.cancelled = true;
        return removal;
    }
    removal.moved = RemovedMachines::moveToRemoved(folder, welderName, &removal.failed);
    removal.cancelled = removal.failed && StoreWriteQueue::isCancelled();
    // The machine as the removal found it.
    if (!removal.moved.isEmpty()) {
        WelderBytes::Text text;
        WelderFile::readMachineBytes(removal.moved, text);
        removal.welds = WelderBytes::weldCount(text);
    }
    return removal;
}

} // namespace

int MainContent::removeWelderFile(QString welderFileName)
{
    waitForLoad();
    // The file is kept in the "Removed" folder beside the store, from
    // which undoRemoval puts it back.
    const QString folder = WelderStore::welderFolder();
    auto result = std::make_shared<int>(UnderWay);
    runWrite([this, folder, welderFileName, result]() -> std::function<void()> {
        const Removal removal = removeMachine(folder, welderFileName);
        return [this, folder, welderFileName, removal, result] {
            if (removal.failed) {
                relist(welderFileName);
                *result = removal.cancelled ? Cancelled : Failed;
                emit welderFileRemoved(*result, QString());
                return;
            }
            setRemoved(removal.moved.isEmpty() ? QString() : welderFileName, removal.moved);
            if (storeWatcher)
                storeWatcher->noteRemoved(folder + u'/' + welderFileName + WelderFile::plainExtension());
            if (machineList->remove(welderFileName))
                emit filesChanged();
            *result = Done;
            emit welderFileRemoved(Done, removal.moved.isEmpty()
                                                 ? QString()
                                                 : tr("%1 (%n welds) is kept in the folder %2; Undo puts it back.",
                                                      nullptr, removal.welds)
                                                           .arg(welderFileName, QDir::toNativeSeparators(
                                                                                        QFileInfo(removal.moved).path())));
        };
    });
    return *result;
}

int MainContent::weldCountOf(QString welderName)
{
    waitForLoad();
    const MachinePtr machine = machineList->find(welderName);
    return machine ? machine->weldCount() : 0;
}

int MainContent::undoRemoval()
{
    waitForLoad();
    const QString name = removedWelderName;
    if (name.isEmpty() || undoPending) {
        emit removalUndone(Failed);
        return Failed;
    }
    undoPending = true;
    const QString path = removedPath;
    const QString folder = WelderStore::welderFolder();
    auto result = std::make_shared<int>(UnderWay);
    runWrite([this, name, path, folder, result]() -> std::function<void()> {
        int restored = Cancelled;
        if (!StoreWriteQueue::isCancelled()) {
            switch (RemovedMachines::restore(path, folder, name)) {
            case RemovedMachines::Restore::Restored: restored = Done; break;
            // Another program stored it again: mergeRemoved can still take
            // the removed copy into it.
            case RemovedMachines::Restore::StoredAgain: restored = Existed; break;
            case RemovedMachines::Restore::Failed:
                restored = StoreWriteQueue::isCancelled() ? Cancelled : Failed;
                break;
            }
        }
        return [this, name, restored, result] {
            undoPending = false;
            *result = restored;
            if (restored == Done) {
                setRemoved(QString(), QString());
                changedWelderList.append(name);
                loadFiles();
            }
            emit removalUndone(restored);
        };
    });
    return *result;
}

int MainContent::mergeRemoved()
{
    waitForLoad();
    const QString name = removedWelderName;
    if (name.isEmpty() || undoPending) {
        emit removedMerged(Failed, tr("The data could not be saved"));
        return Failed;
    }
    undoPending = true;
    // The removed copy goes into the machine that is in the store again,
    // the one road of every write; the copy itself stays in "Removed".
    const QString path = removedPath;
    const QString folder = WelderStore::welderFolder();
    const MachinePtr held = machineList->find(name);
    auto result = std::make_shared<int>(UnderWay);
    runWrite([this, name, path, folder, held, result]() -> std::function<void()> {
        StoreWriter::Outcome outcome;
        WelderBytes::Text text;
        WelderFile::ReadFailure unread;
        if (!StoreWriteQueue::isCancelled())
            WelderFile::readMachineBytes(path, text, nullptr, &unread);
        const QString status = WelderFile::readFailureText(unread, WelderBytes::validate(text));
        // (The machine the copy holds, which is the removed one's.)
        const QString stored = WelderText::welderName(WelderBytes::headerLine(text));
        if (StoreWriteQueue::isCancelled() || (WelderText::isSuccess(status) && !unread.failed()))
            outcome = mergeIntoStore(folder, text, stored, stored == name ? held : MachinePtr());
        else
            outcome.failure = WelderText::isSuccess(status) ? tr("The data could not be saved") : status;
        return [this, stored, outcome, result] {
            undoPending = false;
            lastStored = ImportReport::of(outcome, QString(), stored);
            listWritten(stored, outcome);
            *result = outcome.cancelled                                 ? Cancelled
                      : outcome.failure.isEmpty() && outcome.machine ? Done
                                                                        : Failed;
            if (*result == Done)
                setRemoved(QString(), QString());
            emit removedMerged(*result, outcome.failure);
        };
    });
    return *result;
}

void MainContent::setRemoved(const QString &name, const QString &path)
{
    removedPath = path;
    if (removedWelderName == name)
        return;
    removedWelderName = name;
    emit removedWelderNameChanged();
}

void MainContent::reloadStore()
{
    if (storeLoader->isRunning())
        return;
    // The machines are read off the interface thread as at the start; the
    // list keeps showing the old ones until the new ones are all read.
    reloading = true;
    reloaded.clear();
    storeLoader->start(WelderStore::welderFolder());
}

// One file of an import as the writer's thread read and stored it.
struct MainContent::ImportedFile
{
    ImportReport::Outcome report;
    QString name;                 // the machine the file holds
    StoreWriter::Outcome stored;  // its write (none when the file was refused)
    bool written = false;
};

void MainContent::saveWeldersFromFiles(QList<QUrl> filesList)
{
    setReadDataLogMessage(tr("Receiving data..."));
    setImportReport(QString());
    setTransferResult(QString());
    setIsBusy(true);
    waitForLoad();
    // The files are read, checked and merged on the writer's thread, against
    // the machines as this process holds them while their files have not
    // changed since.
    QHash<QString, MachinePtr> held;
    for (const MachinePtr &machine : machineList->machines())
        held.insert(machine->name(), machine);
    const QString folder = WelderStore::welderFolder();
    runWrite([this, filesList, held, folder]() mutable -> std::function<void()> {
        // Each valid file is merged and saved before the next one is read,
        // so two files of one machine are merged with each other.
        QVector<ImportedFile> files;
        for (const QUrl &url : filesList) {
            const QString path = WelderStore::localPath(url);
            ImportedFile file;
            file.report.file = QFileInfo(path).fileName();
            // Read, unescaped and checked on the file's bytes: a clean UTF-8
            // file is never decoded as a whole. A file that cannot be read
            // says why; one that reads says what it holds.
            WelderBytes::Text text;
            WelderFile::ReadFailure unread;
            if (!StoreWriteQueue::isCancelled())
                WelderFile::readMachineBytes(path, text, nullptr, &unread);
            file.name = WelderText::welderName(WelderBytes::headerLine(text));
            file.report.status = WelderFile::readFailureText(unread, WelderBytes::validate(text));
            if ((!unread.isReadError() && WelderText::isSuccess(file.report.status)) || StoreWriteQueue::isCancelled()) {
                file.stored = mergeIntoStore(folder, text, file.name, held.value(file.name));
                file.written = true;
                file.report = ImportReport::of(file.stored, file.report.file, file.name);
                if (file.stored.machine)
                    held.insert(file.name, file.stored.machine);
            }
            file.report.fileWelds = WelderBytes::weldCount(text);
            files.append(file);
        }
        return [this, files] { importFinished(files); };
    });
}

void MainContent::importFinished(const QVector<ImportedFile> &files)
{
    QVector<ImportReport::Outcome> outcomes;
    bool details = false;
    for (const ImportedFile &file : files) {
        if (file.written) {
            listWritten(file.name, file.stored);
            lastStored = ImportReport::of(file.stored, QString(), file.name);
        }
        const QString &failure = file.report.status;
        setReadDataLogMessage(failure.isEmpty() ? tr("Receiving data completed") : failure);
        // One file names its machine and what it brought, as a transfer does.
        if (failure.isEmpty() && files.size() == 1 && file.stored.machine) {
            setTransferResult(ImportReport::storedText(file.name, file.report.fileWelds, file.report.newWelds) + u'\n'
                              + ImportReport::heldText(file.stored.machine->weldCount()));
        }
        outcomes.append(file.report);
        details = details || ImportReport::hasDetails(file.report);
    }
    lastImport = outcomes;
    // One file shows its own outcome; several show each file's, and so
    // does a file with a weld line cut short or a file of the store kept
    // aside.
    if (outcomes.size() > 1)
        setReadDataLogMessage(ImportReport::countLine(outcomes));
    if (outcomes.size() > 1 || details)
        setImportReport(ImportReport::text(outcomes));
    setIsLastReadStored(std::any_of(outcomes.cbegin(), outcomes.cend(),
                                    [](const ImportReport::Outcome &outcome) { return !outcome.machine.isEmpty(); }));
    setIsBusy(false);
    setIsDataTransferCompleted(true);
}

void MainContent::setFilesToOpen(const QList<QUrl> &value)
{
    if (filesToOpen == value)
        return;
    filesToOpen = value;
    emit filesToOpenChanged();
}

QList<QUrl> MainContent::takeFilesToOpen()
{
    const QList<QUrl> files = filesToOpen;
    setFilesToOpen({});
    return files;
}

void MainContent::openFiles(QList<QUrl> files)
{
    setFilesToOpen(filesToOpen + files);
    emit filesHandedOver();
}

void MainContent::setImportReport(const QString &value)
{
    if (importReport == value)
        return;
    importReport = value;
    emit importReportChanged();
}

void MainContent::resetReadState()
{
    setIsConnectionError(false);
    setIsDeviceListEmpty(false);
    setIsSearchingError(false);
    setImportReport(QString());
}

bool MainContent::saveWelder(QString path, QString header, QVariantList weldsList)
{
    const QString name = welderNameFromText(header);
    if (name.isEmpty()) {
        qCDebug(lcStore) << "Empty welder name: nothing written";
        setSaveDataLogMessage(tr("The data could not be saved"));
        return false;
    }
    if (!WelderText::isUsableWelderName(name)) {
        qCDebug(lcStore) << "Unusable file name:" << name;
        setSaveDataLogMessage(tr("The data could not be saved"));
        return false;
    }
    const QString plain = WelderFile::exportText(header, weldsList);
    const QString file = WelderStore::localPath(path) + u'/' + name;
    const QString extension = WelderFile::scrambledExtension();
    WelderFile::WriteFailure failure = WelderFile::WriteFailure::None;
    if (!WelderFile::writeTextFile(file, WelderFile::scrambledContent(plain), extension, &failure)) {
        setSaveDataLogMessage(WelderFile::writeFailureText(failure, tr("The data could not be saved")));
        return false;
    }
    // Scrambling shifts every UTF-16 unit, so a character outside the basic
    // plane or next to the surrogates can turn into a lone surrogate or a
    // line break, which the file cannot carry as it is: a file that would
    // import other data than the welds shown is removed.
    if (readWelderFile(file + extension) != plain) {
        qCDebug(lcStore) << "The file read back differs from the one written; removed:" << file + extension;
        QFile::remove(file + extension);
        setSaveDataLogMessage(tr("The saved file could not be read back unchanged (some characters cannot be "
                                 "stored in an exchange file); the file was not saved"));
        return false;
    }
    setSaveDataLogMessage(tr("Data saving completed"));
    return true;
}

QString MainContent::exportFilePath(QString folder, QString header) const
{
    const QString name = welderNameFromText(header);
    if (name.isEmpty() || !WelderText::isUsableWelderName(name))
        return QString();
    return QDir::cleanPath(WelderStore::localPath(folder) + u'/' + name + WelderFile::scrambledExtension());
}

int MainContent::exportWelder(QString folder, QString header, QVariantList weldsList, bool replace)
{
    const QString file = exportFilePath(folder, header);
    const QFileInfo target(file);
    if (!file.isEmpty() && !replace && (target.exists() || target.isSymLink())) {
        setSaveDataLogMessage(tr("The file %1 already exists").arg(QDir::toNativeSeparators(file)));
        return 2;
    }
    // A folder typed in the folder dialog may not exist yet.
    if (!file.isEmpty())
        QDir().mkpath(target.absolutePath());
    if (!saveWelder(target.absolutePath(), header, weldsList))
        return 0;
    setSaveDataLogMessage(tr("Data saving completed") + u'\n'
                          + tr("%n welds written to %1", nullptr, int(weldsList.size())).arg(QDir::toNativeSeparators(file)));
    return 1;
}

QStringList MainContent::importNameFilters() const
{
    // Scrambled files by their suffix in any letter case; plain welder
    // texts as machines and older versions name them.
    const QString scrambled = QStringLiteral("*.fsd *.FSD *.Fsd");
    const QString plain = QStringLiteral("*.BZW *.bzw *.txt *.TXT");
    return {tr("Welder files") + QStringLiteral(" (") + scrambled + u' ' + plain + u')',
            tr("Encrypted files") + QStringLiteral(" (") + scrambled + u')',
            tr("Unencrypted files") + QStringLiteral(" (") + plain + u')',
            tr("All files") + QStringLiteral(" (*)")};
}

QString MainContent::getSaveDataLogMessage() const
{
    return saveDataLogMessage;
}

void MainContent::setSaveDataLogMessage(const QString &value)
{
    saveDataLogMessage = value;
    emit saveDataLogMessageChanged();
}

QString MainContent::encryptFile(QString file)
{
    return WelderFile::encrypt(file);
}

QString MainContent::decryptFile(QString file)
{
    return WelderFile::decrypt(file);
}
