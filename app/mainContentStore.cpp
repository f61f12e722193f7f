#include "app/mainContent.h"

#include "cloud/cloudExchange.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/importReport.h"
#include "store/removedMachines.h"
#include "store/storeLoader.h"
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
    machineList->add(MachinePtr::create(text, WelderStore::stampOf(file), utf8), true);
    emit filesChanged();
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
            machineList->add(WelderStore::loadMachine(file.filePath()), true);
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
    // The file is kept in the "Removed" folder beside the store, from
    // which undoRemoval puts it back.
    bool failed = false;
    const QString moved = RemovedMachines::moveToRemoved(WelderStore::welderFolder(), welderFileName, &failed);
    if (failed)
        return 0;
    setRemoved(moved.isEmpty() ? QString() : welderFileName, moved);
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

bool MainContent::undoRemoval()
{
    waitForLoad();
    const QString name = removedWelderName;
    if (name.isEmpty() || !RemovedMachines::restore(removedPath, WelderStore::welderFolder(), name))
        return false;
    setRemoved(QString(), QString());
    changedWelderList.append(name);
    loadFiles();
    return true;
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
    for (const QUrl &url : filesList) {
        const QString path = WelderStore::localPath(url);
        // Read and unescaped in one pass.
        QString text = WelderFile::readMachineText(path);
        const QString name = welderNameFromText(text);
        QString failure = validateWelderText(text);
        const int welds = WelderText::weldCount(text);
        const int storedBefore = weldCountOf(name);
        if (WelderText::isSuccess(failure))
            failure = storeWelderText(std::move(text));
        setReadDataLogMessage(failure.isEmpty() ? tr("Receiving data completed") : failure);
        // One file names its machine and what it brought, as a transfer does.
        if (failure.isEmpty() && filesList.size() == 1)
            setTransferResult(tr("%1: %2 welds, %3 new").arg(name).arg(welds).arg(weldCountOf(name) - storedBefore));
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
