#include "app/mainContent.h"

#include <QDebug>
#include <QDir>

// The welder store: files, scrambling, loading, saving, export and import.

bool MainContent::saveWelderText(const QString &) { return false; }
QString MainContent::readWelderFile(const QString &) const { return QString(); }
bool MainContent::writeTextFile(const QString &, const QString &, const QString &) const { return false; }
void MainContent::loadFiles() {}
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
int MainContent::createEmptyMachine(QString, QString, QString, QString) { return 0; }
int MainContent::removeWelderFile(QString) { return 0; }
void MainContent::saveWeldersFromFiles(QList<QUrl>) {}
bool MainContent::saveWelder(QString, QString, QVariantList) { return false; }
QString MainContent::encryptFile(QString file) { return file; }
QString MainContent::decryptFile(QString file) { return file; }
