#pragma once

#include <QObject>
#include <QString>

// The platform's way of showing a file; on the desktop it only logs.
class PlatformShareUtils : public QObject
{
    Q_OBJECT
public:
    explicit PlatformShareUtils(QObject *parent = nullptr);
    virtual void viewFile(const QString &filePath, const QString &title, const QString &mimeType);
};

class ShareUtils : public QObject
{
    Q_OBJECT
public:
    explicit ShareUtils(QObject *parent = nullptr);
    Q_INVOKABLE void viewFile(const QString &filePath, const QString &title, const QString &mimeType);

private:
    PlatformShareUtils *platform;
};
