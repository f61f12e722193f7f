#include "app/mainContent.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

// The folders the file dialogs open in: where the user last chose files,
// not the folder the program happened to be started from.

namespace {

QString settingsKey(const QString &purpose)
{
    return QStringLiteral("fileDialogFolder/") + purpose;
}

} // namespace

QUrl MainContent::fileDialogFolder(QString purpose) const
{
    const QString last = QSettings().value(settingsKey(purpose)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return QUrl::fromLocalFile(last);
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

void MainContent::rememberFileDialogFolder(QString purpose, QList<QUrl> files)
{
    for (const QUrl &file : files) {
        if (!file.isLocalFile())
            continue;
        // A chosen folder is remembered itself, a chosen file by its folder.
        const QFileInfo chosen(file.toLocalFile());
        QSettings().setValue(settingsKey(purpose), chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath());
        return;
    }
}
