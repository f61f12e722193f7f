#include "app/launchFiles.h"

#include "app/windowLog.h"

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

bool isFileUrl(const QString &argument)
{
    return argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// The local path of a URL argument; empty when it names no file of this
// machine.
QString localPathOf(const QString &argument)
{
    QUrl url(argument);
    // file://localhost/... is this machine; other hosts are network
    // shares, which only Windows opens by their UNC path.
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        url.setHost(QString());
#ifndef Q_OS_WIN
    if (!url.host().isEmpty())
        url = QUrl();
#endif
    if (!url.isValid() || !url.isLocalFile())
        return QString();
    return url.toLocalFile();
}

const QByteArray handOverHeader = QByteArrayLiteral("FUSORA-OPEN 1");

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
            path = localPathOf(argument);
            if (path.isEmpty()) {
                qCWarning(lcWindow) << "Not a local file, not opened:" << argument;
                continue;
            }
        }
        files.append(QUrl::fromLocalFile(QDir::cleanPath(folder.absoluteFilePath(path))));
    }
    return files;
}

QByteArray handOverMessage(const QList<QUrl> &files)
{
    QByteArray message = handOverHeader + '\n';
    for (const QUrl &file : files)
        message += file.toEncoded() + '\n';
    return message + '\n';
}

HandOver readHandOverMessage(const QByteArray &message, QList<QUrl> &files)
{
    files.clear();
    if (message.size() > MaxHandOverSize)
        return HandOver::Refused;
    for (const char byte : message) {
        if ((byte < 0x20 || byte > 0x7e) && byte != '\n')
            return HandOver::Refused;
    }
    // The header, once its line is there, then file lines up to an empty one.
    const int headerEnd = message.indexOf('\n');
    if (headerEnd < 0)
        return handOverHeader.startsWith(message) ? HandOver::Incomplete : HandOver::Refused;
    if (message.left(headerEnd) != handOverHeader)
        return HandOver::Refused;
    if (!message.endsWith("\n\n"))
        return HandOver::Incomplete;
    // No files: the header's line break, then the empty line.
    if (message.size() == headerEnd + 2)
        return HandOver::Whole;
    // The lines between the header and the empty line at the end.
    const QList<QByteArray> lines = message.mid(headerEnd + 1, message.size() - headerEnd - 3).split('\n');
    if (lines.size() > MaxHandOverFiles)
        return HandOver::Refused;
    QList<QUrl> taken;
    for (const QByteArray &line : lines) {
        const QString argument = QString::fromLatin1(line);
        const QUrl url(argument, QUrl::StrictMode);
        const QString path = isFileUrl(argument) && !url.hasQuery() && !url.hasFragment() ? localPathOf(argument)
                                                                                          : QString();
        // An empty line here is a line after the end. No argument holds a
        // control character.
        static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
        if (path.isEmpty() || QDir::isRelativePath(path) || QDir::cleanPath(path) != path || path.contains(control))
            return HandOver::Refused;
        taken.append(QUrl::fromLocalFile(path));
    }
    files = taken;
    return HandOver::Whole;
}

} // namespace LaunchFiles
