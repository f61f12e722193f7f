#include "app/mainContent.h"

#include "cloud/cloudExchange.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/importReport.h"
#include "store/storeLoader.h"
#include "store/storeWatcher.h"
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
    return saveCheckedWelderText(text).isEmpty();
}

// Nothing that would not load again is written, and a machine is never
// replaced by a text of another welder type: either would lose its welds at
// the next start.
QString MainContent::saveCheckedWelderText(const QString &text, const QByteArray &knownUtf8)
{
    waitForLoad();
    const QString base = WelderStore::baseFolder();
    createDir(base);
    const QString folder = WelderStore::welderFolder();
    createDir(folder);

    const QString name = welderNameFromText(text);
    const QString status = validateWelderText(text);
    QString failure;
    if (name.isEmpty()) {
        qDebug() << "Nazwa pliku jest pusta!!!";
        failure = tr("The data could not be saved");
    } else if (!WelderText::isSuccess(status)) {
        qDebug().noquote() << "Tekst nie przeszedł kontroli, nie zapisano" << name << "-" << status;
        failure = status;
    } else {
        // The stored machine's header line tells its type; its whole text
        // is not needed for that.
        const MachinePtr stored = machineList->find(name);
        failure = WelderText::typeConflict(stored ? stored->headerValue(QStringLiteral("Header")) : QString(), text);
        if (!failure.isEmpty())
            qDebug().noquote() << "Inny rodzaj zgrzewarki, nie zapisano" << name;
    }
    // The UTF-8 written is the one the listed machine keeps.
    QByteArray utf8;
    if (failure.isEmpty()) {
        utf8 = knownUtf8.isNull() ? text.toUtf8() : knownUtf8;
        if (!WelderStore::writeMachineFile(folder, name, utf8, storedSource(name)))
            failure = tr("The data could not be saved");
    }
    if (failure.isEmpty()) {
        listSavedMachine(text, utf8);
    } else {
        changedWelderList.append(name);
        loadFiles();
    }
    return failure;
}

// The saved text is listed as it is, without reading the file back, when
// reading it back would give the same text: it holds no CR (a CR before a
// line end is not read back) and no lone surrogate (written as a
// replacement character).
void MainContent::listSavedMachine(const QString &text, const QByteArray &utf8)
{
    if (text.contains(u'\r') || !QStringView(text).isValidUtf16()) {
        changedWelderList.append(welderNameFromText(text));
        loadFiles();
        return;
    }
    const QString file = WelderStore::welderFolder() + u'/' + welderNameFromText(text) + WelderFile::plainExtension();
    listMachine(MachinePtr::create(text, WelderStore::stampOf(file), utf8));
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
    emit storedMachineChanged(machine->name());
}

Machine::Source MainContent::storedSource(const QString &welderName) const
{
    const MachinePtr machine = machineList->find(welderName);
    return machine ? machine->source() : Machine::Source();
}

QString MainContent::mergeForStore(const QString &storedText, const QString &text, QString &merged) const
{
    merged.clear();
    const QString conflict = WelderText::typeConflict(storedText, text);
    if (!conflict.isEmpty())
        return conflict;
    // A header alone merged with stored welds takes a weld line's closing
    // TAB; a header line carries none.
    QString result = CloudExchange::withPlainHeader(mergeWelderText(storedText, text));
    const QString status = validateWelderText(result);
    if (!WelderText::isSuccess(status))
        return status;
    merged = result;
    return QString();
}

// The same steps as mergeForStore, on UTF-8: the stored machine's text is
// merged as it is kept, without a UTF-16 copy. Takes the text by value:
// handed over with std::move, it goes as soon as it is in UTF-8.
QString MainContent::storeWelderText(QString text)
{
    waitForLoad();
    const MachinePtr stored = machineList->find(welderNameFromText(text));
    const QString conflict = WelderText::typeConflict(
            stored ? stored->headerValue(QStringLiteral("Header")) : QString(), text);
    if (!conflict.isEmpty())
        return conflict;
    QByteArray utf8 = text.toUtf8();
    const WelderText::Utf8Text fresh = WelderText::Utf8Text::of(text, utf8);
    text = QString();
    // A header alone merged with stored welds takes a weld line's closing
    // TAB; a header line carries none.
    QByteArray merged8 = CloudExchange::withPlainHeader(
            WelderText::mergeUtf8(stored ? stored->utf8Text() : WelderText::Utf8Text(), fresh));
    utf8 = QByteArray();
    const QString merged = QString::fromUtf8(merged8.constData(), merged8.size());
    const QString status = validateWelderText(merged);
    if (!WelderText::isSuccess(status))
        return status;
    return saveCheckedWelderText(merged, merged8);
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
    if (WelderStore::contains(WelderStore::welderFolder(), welderNameFromText(header)))
        return 2;
    return saveWelderText(header) ? 1 : 0;
}

int MainContent::removeWelderFile(QString welderFileName)
{
    waitForLoad();
    if (WelderStore::removeFile(WelderStore::welderFolder(), welderFileName) == 0)
        return 0;
    if (storeWatcher)
        storeWatcher->noteRemoved(WelderStore::welderFolder() + u'/' + welderFileName + WelderFile::plainExtension());
    if (machineList->remove(welderFileName))
        emit filesChanged();
    return 1;
}

void MainContent::saveWeldersFromFiles(QList<QUrl> filesList)
{
    setReadDataLogMessage(tr("Receiving data..."));
    setImportReport(QString());
    setIsBusy(true);
    // Each valid file is merged and saved before the next one is read, so
    // two files of one machine are merged with each other.
    QVector<ImportReport::Outcome> outcomes;
    for (const QUrl &url : filesList) {
        const QString path = WelderStore::localPath(url);
        // Read and unescaped in one pass.
        QString text = WelderFile::readMachineText(path);
        const QString name = welderNameFromText(text);
        QString failure = validateWelderText(text);
        if (WelderText::isSuccess(failure))
            failure = storeWelderText(std::move(text));
        setReadDataLogMessage(failure.isEmpty() ? tr("Receiving data completed") : failure);
        outcomes.append({QFileInfo(path).fileName(), failure.isEmpty() ? name : QString(), failure});
    }
    // One file shows its own outcome; several show each file's.
    if (outcomes.size() > 1) {
        setReadDataLogMessage(ImportReport::countLine(outcomes));
        setImportReport(ImportReport::text(outcomes));
    }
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
    if (!writeTextFile(file, WelderFile::scrambledContent(plain), extension)) {
        setSaveDataLogMessage(tr("The data could not be saved"));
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
