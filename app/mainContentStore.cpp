#include "app/mainContent.h"

#include "device/welderBytes.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/importReport.h"
#include "store/removedMachines.h"
#include "store/storeLoader.h"
#include "store/storeWatcher.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The welder store: files, scrambling, loading, saving, export and import.
// The file and folder work is done by WelderFile and WelderStore; here are
// the flags, status texts and signals around it.

bool MainContent::saveWelderText(const QString &text)
{
    return storeWelderText(text).failure.isEmpty();
}

// Nothing that would not load again is written, and a machine is never
// replaced by a text of another welder type: either would lose its welds at
// the next start. The text is merged into its machine's file as that file is
// on disk now, under the machine's lock (another window or fusora-cli may
// have written it since this process read it); the list then shows what
// was stored.
StoreWriter::Outcome MainContent::storeWelderText(const QString &text)
{
    return storeWelderBytes(WelderBytes::Text::fromString(text));
}

StoreWriter::Outcome MainContent::storeWelderBytes(const WelderBytes::Text &text)
{
    waitForLoad();
    createDir(WelderStore::baseFolder());
    const QString folder = WelderStore::welderFolder();
    createDir(folder);

    const QString name = welderNameFromText(WelderBytes::headerLine(text));
    const QString status = WelderBytes::validate(text);
    StoreWriter::Outcome outcome;
    if (name.isEmpty()) {
        qDebug() << "Nazwa pliku jest pusta!!!";
        outcome.failure = tr("The data could not be saved");
    } else if (!WelderText::isSuccess(status)) {
        qDebug().noquote() << "Tekst nie przeszedł kontroli, nie zapisano" << name << "-" << status;
        outcome.failure = status;
    } else {
        outcome = StoreWriter::merge(folder, text, machineList->find(name));
    }
    lastStored = ImportReport::of(outcome, QString(), name);
    if (!outcome.failure.isEmpty() || !outcome.machine) {
        // The list shows the file as it is (once the store was loaded).
        if (!isFirstLoad) {
            changedWelderList.append(name);
            loadFiles();
        }
        return outcome;
    }
    listStored(outcome);
    return outcome;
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
    // follows it (storedMachineChanged).
    connect(storeWatcher, &StoreWatcher::machineChanged, this, [this](const MachinePtr &machine) {
        machineList->add(machine, true);
        emit filesChanged();
        emit storedMachineChanged(machine->name());
    });
    connect(storeWatcher, &StoreWatcher::machineRemoved, this, [this](const QString &welderName) {
        if (!machineList->remove(welderName))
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
        qDebug() << "Ścieżka już istnieje";
        return;
    }
    // Missing parents are created too: on a first run even the
    // organisation's folder above the program's data folder is missing.
    if (QDir().mkpath(directory))
        qDebug() << "Utworzono nową ścieżkę";
    else
        qDebug() << "Coś złego się stało";
}

int MainContent::createEmptyMachine(QString welderType, QString machineType, QString machineNr, QString configNr)
{
    // A value of blanks alone makes a name without that part.
    for (const QString *value : {&welderType, &machineType, &machineNr, &configNr}) {
        if (value->trimmed().isEmpty()) {
            qDebug() << "Puste pole zgrzewarki";
            return 0;
        }
    }
    const QString header = WelderStore::emptyMachineHeader(welderType, machineType, machineNr, configNr,
                                                           QDate::currentDate());
    // A header that would not load again (a name that could leave the welder
    // folder, a TAB or line break in a value) is not written.
    if (!WelderText::isSuccess(validateWelderText(header))) {
        qDebug() << "Nieprawidłowa nazwa pliku" << welderNameFromText(header);
        return 0;
    }
    waitForLoad();
    createDir(WelderStore::baseFolder());
    createDir(WelderStore::welderFolder());
    const StoreWriter::Outcome outcome = StoreWriter::create(WelderStore::welderFolder(), header);
    if (outcome.existed)
        return 2;
    if (!outcome.failure.isEmpty() || !outcome.machine)
        return 0;
    listStored(outcome);
    return 1;
}

int MainContent::removeWelderFile(QString welderFileName)
{
    waitForLoad();
    // The file is kept in the "Removed" folder beside the store, from
    // which undoRemoval puts it back.
    bool failed = false;
    const QString moved = RemovedMachines::moveToRemoved(WelderStore::welderFolder(), welderFileName, &failed);
    if (failed)
        return 0;
    setRemoved(moved.isEmpty() ? QString() : welderFileName, moved);
    if (storeWatcher)
        storeWatcher->noteRemoved(WelderStore::welderFolder() + u'/' + welderFileName + WelderFile::plainExtension());
    if (machineList->remove(welderFileName))
        emit filesChanged();
    return 1;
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
    if (name.isEmpty())
        return 0;
    switch (RemovedMachines::restore(removedPath, WelderStore::welderFolder(), name)) {
    case RemovedMachines::Restore::Restored:
        setRemoved(QString(), QString());
        changedWelderList.append(name);
        loadFiles();
        return 1;
    case RemovedMachines::Restore::StoredAgain: return 2; // mergeRemoved can still take it in
    case RemovedMachines::Restore::Failed: break;
    }
    return 0;
}

QString MainContent::mergeRemoved()
{
    // The removed copy goes into the machine that is in the store again,
    // the one road of every write; the copy itself stays in "Removed".
    WelderBytes::Text text;
    WelderFile::ReadFailure unread;
    WelderFile::readMachineBytes(removedPath, text, nullptr, &unread);
    QString failure = WelderFile::readFailureText(unread, WelderBytes::validate(text));
    if (!removedWelderName.isEmpty() && WelderText::isSuccess(failure) && !unread.failed())
        failure = storeWelderBytes(text).failure;
    else if (WelderText::isSuccess(failure))
        failure = tr("The data could not be saved");
    if (failure.isEmpty())
        setRemoved(QString(), QString());
    return failure;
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

void MainContent::saveWeldersFromFiles(QList<QUrl> filesList)
{
    setReadDataLogMessage(tr("Receiving data..."));
    setImportReport(QString());
    setTransferResult(QString());
    setIsBusy(true);
    // Each valid file is merged and saved before the next one is read, so
    // two files of one machine are merged with each other.
    QVector<ImportReport::Outcome> outcomes;
    bool details = false;
    for (const QUrl &url : filesList) {
        const QString path = WelderStore::localPath(url);
        const QString file = QFileInfo(path).fileName();
        // Read, unescaped and checked on the file's bytes: a clean UTF-8
        // file is never decoded as a whole. A file that cannot be read says
        // why; one that reads says what it holds.
        WelderBytes::Text text;
        WelderFile::ReadFailure unread;
        WelderFile::readMachineBytes(path, text, nullptr, &unread);
        const QString name = welderNameFromText(WelderBytes::headerLine(text));
        const QString status = WelderFile::readFailureText(unread, WelderBytes::validate(text));
        const int welds = WelderBytes::weldCount(text);
        ImportReport::Outcome outcome;
        if (!unread.isReadError() && WelderText::isSuccess(status)) {
            outcome = ImportReport::of(storeWelderBytes(text), file, name);
        } else {
            outcome.file = file;
            outcome.status = status;
        }
        const bool stored = !outcome.machine.isEmpty();
        setReadDataLogMessage(stored ? tr("Receiving data completed") : outcome.status);
        // One file names its machine and what it brought, as a transfer does.
        if (stored && filesList.size() == 1)
            setTransferResult(tr("%1: %2 welds, %3 new").arg(name).arg(welds).arg(outcome.newWelds));
        outcomes.append(outcome);
        details = details || ImportReport::hasDetails(outcome);
    }
    lastImport = outcomes;
    // One file shows its own outcome; several show each file's, and so
    // does a file with a weld line cut short or a file of the store kept
    // aside.
    if (outcomes.size() > 1)
        setReadDataLogMessage(ImportReport::countLine(outcomes));
    if (outcomes.size() > 1 || details)
        setImportReport(ImportReport::text(outcomes));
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
        qDebug() << "Nazwa pliku jest pusta!!!";
        setSaveDataLogMessage(tr("The data could not be saved"));
        return false;
    }
    if (!WelderText::isUsableWelderName(name)) {
        qDebug() << "Nieprawidłowa nazwa pliku" << name;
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
        qDebug() << "Plik odczytany po zapisie różni się od zapisanego, usunięto" << file + extension;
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
    setSaveDataLogMessage(tr("Data saving completed") + u'\n' + QDir::toNativeSeparators(file));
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
