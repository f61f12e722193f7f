#include "app/mainContent.h"

// The PDF reports.

void MainContent::createWelderTableReport(QVariantMap, QVariantList, QString, bool) {}

void MainContent::createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign)
{
    createWelderTableReport(welderData, weldsModel, errorSign, false);
}

void MainContent::createWeldReport(QVariantMap, QString, QString, int) {}
void MainContent::addWelderImages(QVariant, int) {}
void MainContent::addWeldImages(QVariant, int) {}
