/*
 * ShareUtils forwards viewFile to a PlatformShareUtils it owns, whose implementation here only
 * logs the request.
 */
#include "app/shareUtils.h"

#include "app/windowLog.h"

PlatformShareUtils::PlatformShareUtils(QObject *parent) : QObject(parent) {}

void PlatformShareUtils::viewFile(const QString &filePath, const QString &title, const QString &mimeType)
{
    qCDebug(lcWindow) << "viewFile" << filePath << title << mimeType;
}

// The platform object is a child of this one and is deleted with it.
ShareUtils::ShareUtils(QObject *parent) : QObject(parent), platform(new PlatformShareUtils(this)) {}

void ShareUtils::viewFile(const QString &filePath, const QString &title, const QString &mimeType)
{
    platform->viewFile(filePath, title, mimeType);
}
