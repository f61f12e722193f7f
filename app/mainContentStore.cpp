#include "app/mainContent.h"

#include "device/welderText.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QDate>
#include <QDebug>
#include <QDir>

// The welder store: files, scrambling, loading, saving, export and import.
// The file and folder work is done by WelderFile and WelderStore; here are
// the flags, status texts and signals around it.

bool MainContent::saveWelderText(const QString &text)
{
    const QString base = WelderStore::baseFolder();
    createDir(base);
    const QString folder = WelderStore::welderFolder();
    createDir(folder);

    const QString name = welderNameFromText(text);
    bool saved = false;
    if (name.isEmpty()) {
        qDebug() << "Nazwa pliku jest pusta!!!";
    } else if (!WelderText::isUsableWelderName(name)) {
        qDebug() << "Nieprawidłowa nazwa pliku" << name;
    } else {
        saved = writeTextFile(folder + u'/' + name, text, WelderFile::plainExtension());
    }
    changedWelderList.append(name);
    loadFiles();
    return saved;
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
    WelderStore::load(welderList, WelderStore::welderFolder(), isFirstLoad, changedWelderList);
    isFirstLoad = false;
    changedWelderList.clear();
    emit filesChanged();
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
    if (WelderStore::removeFile(WelderStore::welderFolder(), welderFileName) == 0)
        return 0;
    if (WelderStore::removeFromList(welderList, welderFileName))
        emit filesChanged();
    return 1;
}

void MainContent::saveWeldersFromFiles(QList<QUrl> filesList)
{
    setReadDataLogMessage(tr("Receiving data..."));
    setIsBusy(true);
    // Each valid file is merged and saved before the next one is read, so
    // two files of one machine are merged with each other.
    for (const QUrl &url : filesList) {
        QString text = readWelderFile(WelderStore::localPath(url));
        unescapeWelderText(text);
        const QString status = validateWelderText(text);
        if (!WelderText::isSuccess(status)) {
            setReadDataLogMessage(status);
            continue;
        }
        const QString merged = mergeWelderText(findStoredWelderText(welderNameFromText(text)), text);
        if (saveWelderText(merged))
            setReadDataLogMessage(tr("Receiving data completed"));
        else
            setReadDataLogMessage(tr("The data could not be saved"));
    }
    setIsBusy(false);
    setIsDataTransferCompleted(true);
}

bool MainContent::saveWelder(QString path, QString header, QVariantList weldsList)
{
    const QString name = welderNameFromText(header);
    if (name.isEmpty()) {
        qDebug() << "Nazwa pliku jest pusta!!!";
        return false;
    }
    if (!WelderText::isUsableWelderName(name)) {
        qDebug() << "Nieprawidłowa nazwa pliku" << name;
        return false;
    }
    const QString content = WelderFile::scrambledContent(header, weldsList);
    return writeTextFile(WelderStore::localPath(path) + u'/' + name, content, WelderFile::scrambledExtension());
}

QString MainContent::encryptFile(QString file)
{
    return WelderFile::encrypt(file);
}

QString MainContent::decryptFile(QString file)
{
    return WelderFile::decrypt(file);
}
