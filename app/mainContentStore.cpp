#include "app/mainContent.h"

// The welder store: files, scrambling, loading, saving, export and import.

bool MainContent::saveWelderText(const QString &) { return false; }
QString MainContent::readWelderFile(const QString &) const { return QString(); }
bool MainContent::writeTextFile(const QString &, const QString &, const QString &) const { return false; }
void MainContent::loadFiles() {}
void MainContent::createDir(QString) {}
int MainContent::createEmptyMachine(QString, QString, QString, QString) { return 0; }
int MainContent::removeWelderFile(QString) { return 0; }
void MainContent::saveWeldersFromFiles(QList<QUrl>) {}
bool MainContent::saveWelder(QString, QString, QVariantList) { return false; }
QString MainContent::encryptFile(QString file) { return file; }
QString MainContent::decryptFile(QString file) { return file; }
