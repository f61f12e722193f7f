#include "app/mainContent.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWindow>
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

// The folder dialog of the program (the export's): the folder chosen is the
// one the user typed or selected, not merely the one the dialog was showing
// when it was accepted, and the dialog opens in the folder chosen last.
void MainContent::chooseFolder(QString purpose, QString title)
{
    if (folderDialog) {
        static_cast<QFileDialog *>(folderDialog.data())->raise();
        return;
    }
    auto *dialog = new QFileDialog(nullptr, title, fileDialogFolder(purpose).toLocalFile());
    folderDialog = dialog;
    dialog->setObjectName(QStringLiteral("folderDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->winId();
    if (QWindow *parent = QGuiApplication::focusWindow())
        dialog->windowHandle()->setTransientParent(parent);
    connect(dialog, &QFileDialog::fileSelected, this, [this, purpose](const QString &folder) {
        const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(folder));
        rememberFileDialogFolder(purpose, {url});
        emit folderChosen(purpose, url);
    });
    dialog->open();
}
