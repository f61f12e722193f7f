#include "cli/rememberedPassword.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QSettings>

#include <qt5keychain/keychain.h>

namespace RememberedPassword {

QString read(const QString &welderName)
{
    if (QSettings().value(welderName + QStringLiteral("_RP")).toString() != QLatin1String("1"))
        return QString();
    QKeychain::ReadPasswordJob job(QCoreApplication::applicationName());
    job.setAutoDelete(false);
    job.setKey(welderName + QStringLiteral("_PW"));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() != QKeychain::NoError) {
        qDebug() << "Credential store:" << job.errorString();
        return QString();
    }
    return job.textData();
}

void forget(const QString &welderName)
{
    QSettings().setValue(welderName + QStringLiteral("_RP"), QStringLiteral("0"));
}

} // namespace RememberedPassword
