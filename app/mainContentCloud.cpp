#include "app/mainContent.h"

// The cloud exchange: sign-in, upload and download.

void MainContent::patch(QString, QString) {}
void MainContent::get() {}
void MainContent::get(QString, QString) {}
void MainContent::getHeader(QString, QString) {}
void MainContent::login(QString, QString) {}

void MainContent::networkStateChanged(bool isOnline)
{
    setIsWebConnected(isOnline);
}

void MainContent::onCloudResponseReady(QByteArray) {}
void MainContent::onCloudResponseLoginReady(QByteArray) {}
