#include "app/launchFiles.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

namespace LaunchFiles {

namespace {

// "file:" URLs, and "scheme://" for the others: a drive letter ("C:/") or
// a colon in a file name would parse as a scheme.
bool isUrl(const QString &argument)
{
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        || otherScheme.match(argument).hasMatch();
}

} // namespace

QList<QUrl> fromArguments(const QStringList &arguments, const QString &workingFolder)
{
    QList<QUrl> files;
    bool optionsEnded = false;
    const QDir folder(workingFolder);
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.isEmpty())
            continue;
        if (!optionsEnded && argument.startsWith(u'-')) {
            optionsEnded = argument == QLatin1String("--");
            continue;
        }
        QString path = argument;
        if (isUrl(argument)) {
            QUrl url(argument);
            // file://localhost/... is this machine; other hosts are network
            // shares, which only Windows opens by their UNC path.
            if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
                url.setHost(QString());
#ifndef Q_OS_WIN
            if (!url.host().isEmpty())
                url = QUrl();
#endif
            if (!url.isValid() || !url.isLocalFile()) {
                qWarning() << "Not a local file, not opened:" << argument;
                continue;
            }
            path = url.toLocalFile();
        }
        files.append(QUrl::fromLocalFile(QDir::cleanPath(folder.absoluteFilePath(path))));
    }
    return files;
}

} // namespace LaunchFiles
