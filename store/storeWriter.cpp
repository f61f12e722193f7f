#include "store/storeWriter.h"

#include "cloud/cloudExchange.h"
#include "device/welderText.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

namespace StoreWriter {

namespace {

const QLatin1String LockSuffix(".txt.lock");

// A lock older than this is taken over even when its holder seems alive
// (a writer on another computer of a shared folder that died): no write
// holds a lock nearly that long.
constexpr int StaleLockMs = 10 * 60 * 1000;

QString notSaved()
{
    return QCoreApplication::translate("MainContent", "The data could not be saved");
}

QString busy()
{
    return QCoreApplication::translate("MainContent", "Another Fusora window or fusora-cli is saving this machine; "
                                                      "nothing was stored. Try again");
}

QString machinePath(const QString &folder, const QString &welderName)
{
    return folder + u'/' + welderName + WelderFile::plainExtension();
}

// The first line of a text.
QString headerLine(const QString &text)
{
    const int lf = text.indexOf(u'\n');
    return lf < 0 ? text : text.left(lf);
}

// The machine's file as the merge base: its text (empty when there is no
// file of this machine) and the stamp it was read with.
struct Base
{
    WelderText::Utf8Text text;
    QString header;
    int welds = 0;
    MachinePtr held;        // the process's copy, when that is the base
    QString readText;       // else the text read from the file now
    Machine::Source stamp;
    QString keptAside;      // the path of a file moved aside
    QString keptAs;         // and where it went
    bool failed = false;    // a file to keep aside could not be moved
};

void takeHeld(Base &base, const MachinePtr &held)
{
    base.held = held;
    base.text = held->utf8Text();
    base.header = held->headerValue(QStringLiteral("Header"));
    base.welds = held->weldCount();
}

// The file as it is now, as the base of a merge into machine `name`. A file
// that does not read as this machine is moved aside, never overwritten; the
// machine as this process last saw it is then the base (its welds would
// otherwise be in no file at all).
Base currentBase(const QString &path, const QString &name, const MachinePtr &held)
{
    Base base;
    base.stamp = WelderStore::stampOf(path);
    if (held && held->source() == base.stamp) {
        takeHeld(base, held);
        return base;
    }
    // A link is never read nor written through (the write refuses it).
    const QFileInfo file(path);
    if (file.isSymLink())
        return base;
    if (!file.exists()) {
        // Read from a file of another name (put into the folder by hand):
        // its welds go into the machine's own file. (Read from this one,
        // the machine was removed since.)
        if (held && held->name() == name && held->source().path != file.absoluteFilePath())
            takeHeld(base, held);
        return base;
    }
    if (!file.isFile())
        return base;
    QByteArray sameBytes;
    QString text = WelderFile::readMachineText(path, &sameBytes);
    const QString status = WelderText::validate(text);
    if (WelderText::isSuccess(status) && WelderText::welderName(text) == name) {
        base.text = WelderText::Utf8Text::of(text, sameBytes.isNull() ? text.toUtf8() : sameBytes);
        base.header = headerLine(text);
        base.welds = WelderText::weldCount(text);
        base.readText = std::move(text);
        return base;
    }
    const QString kept = WelderFile::unreadableKeptName(path, QDateTime::currentDateTime());
    const QString why = WelderText::isSuccess(status)
            ? QStringLiteral("plik innej zgrzewarki: ") + WelderText::welderName(text)
            : status;
    if (!QFile::rename(path, kept)) {
        qDebug() << "Nie udało się zachować nieczytelnego pliku, nie zapisano" << path;
        base.failed = true;
        return base;
    }
    qDebug().noquote() << "Zachowano nieczytelny plik" << path << "jako" << kept << "-" << why;
    base.keptAside = path;
    base.keptAs = kept;
    base.stamp = Machine::Source();
    if (held && held->name() == name)
        takeHeld(base, held);
    return base;
}

// The machine a file holds after `utf8` was written to it (under the lock,
// so nobody else has changed it since). A text with a CR is read back: a CR
// before a line end does not survive reading.
MachinePtr writtenMachine(const QString &path, const QByteArray &utf8, const QString &text)
{
    if (utf8.contains('\r'))
        return WelderStore::loadMachine(path);
    return MachinePtr::create(text, WelderStore::stampOf(path), utf8);
}

// Writes a machine's file; the translated reason when that failed.
QString write(const QString &folder, const QString &name, const QByteArray &utf8)
{
    WelderFile::WriteFailure failure = WelderFile::WriteFailure::None;
    if (WelderFile::writeUtf8File(folder + u'/' + name, utf8, WelderFile::plainExtension(), &failure))
        return QString();
    return WelderFile::writeFailureText(failure, notSaved());
}

// The lock of a machine, whose name must serve as a file name in the
// folder; the reason when it could not be had. (On a full disk not even the
// lock file can be written.)
QString takeLock(MachineLock &lock, const QString &folder, const QString &name)
{
    if (!WelderText::isUsableWelderName(name)) {
        qDebug() << "Nieprawidłowa nazwa pliku" << name;
        return notSaved();
    }
    if (lock.lock(lockTimeout()))
        return QString();
    qDebug() << "Nie udało się zablokować pliku zgrzewarki" << name;
    if (lock.isBusy())
        return busy();
    const bool full = WelderFile::isDiskFull(machinePath(folder, name), 4096);
    return WelderFile::writeFailureText(full ? WelderFile::WriteFailure::NoSpace : WelderFile::WriteFailure::Other,
                                        notSaved());
}

} // namespace

int lockTimeout()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("FUSORA_STORE_LOCK_TIMEOUT_MS", &ok);
    return ok && value >= 0 ? value : 30000;
}

bool isLockFile(const QString &fileName)
{
    return fileName.endsWith(LockSuffix) || fileName.endsWith(LockSuffix + QLatin1String(".rmlock"));
}

MachineLock::MachineLock(const QString &folder, const QString &welderName)
    : file(folder + u'/' + welderName + LockSuffix)
{
    file.setStaleLockTime(StaleLockMs);
}

bool MachineLock::lock(int timeout)
{
    // Short pauses first: most writes take milliseconds.
    const QDeadlineTimer deadline(timeout);
    int pause = 1;
    while (!file.tryLock(0)) {
        if (file.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(ulong(qBound<qint64>(0, deadline.remainingTime(), pause)));
        pause = qMin(pause * 2, 50);
    }
    return true;
}

Outcome merge(const QString &folder, QString text, const MachinePtr &held)
{
    Outcome outcome;
    const QString name = WelderText::welderName(text);
    MachineLock lock(folder, name);
    outcome.failure = takeLock(lock, folder, name);
    if (!outcome.failure.isEmpty())
        return outcome;

    const QString path = machinePath(folder, name);
    Base base = currentBase(path, name, held);
    outcome.keptAside = base.keptAside;
    outcome.weldsBefore = base.welds;
    if (base.failed) {
        outcome.failure = notSaved();
        return outcome;
    }
    const QString conflict = WelderText::typeConflict(base.header, headerLine(text));
    if (!conflict.isEmpty()) {
        qDebug().noquote() << "Inny rodzaj zgrzewarki, nie zapisano" << name;
        outcome.failure = conflict;
        return outcome;
    }
    // The new text goes as soon as it is in UTF-8.
    QByteArray freshUtf8 = text.toUtf8();
    const WelderText::Utf8Text fresh = WelderText::Utf8Text::of(text, freshUtf8);
    text = QString();
    // A header alone merged with stored welds takes a weld line's closing
    // TAB; a header line carries none.
    const QByteArray merged8 =
            CloudExchange::withPlainHeader(WelderText::mergeUtf8(base.text, fresh, &outcome.cutWelds));
    freshUtf8 = QByteArray();

    // The file already reads as the merged text: nothing to write.
    if (base.keptAs.isEmpty() && !base.text.bytes.isEmpty() && merged8 == base.text.bytes) {
        outcome.machine = base.held ? base.held : MachinePtr::create(base.readText, base.stamp, merged8);
        return outcome;
    }
    const QString merged = QString::fromUtf8(merged8.constData(), merged8.size());
    const QString status = WelderText::validate(merged);
    if (!WelderText::isSuccess(status)) {
        qDebug().noquote() << "Tekst nie przeszedł kontroli, nie zapisano" << name << "-" << status;
        outcome.failure = status;
    } else {
        outcome.failure = write(folder, name, merged8);
    }
    if (!outcome.failure.isEmpty()) {
        // The store stays as it was.
        if (!base.keptAs.isEmpty() && QFile::rename(base.keptAs, path))
            outcome.keptAside.clear();
        return outcome;
    }
    outcome.machine = writtenMachine(path, merged8, merged);
    return outcome;
}

Outcome create(const QString &folder, const QString &header)
{
    Outcome outcome;
    const QString name = WelderText::welderName(header);
    MachineLock lock(folder, name);
    outcome.failure = takeLock(lock, folder, name);
    if (!outcome.failure.isEmpty())
        return outcome;
    if (WelderStore::contains(folder, name)) {
        outcome.existed = true;
        return outcome;
    }
    const QByteArray utf8 = header.toUtf8();
    outcome.failure = write(folder, name, utf8);
    if (outcome.failure.isEmpty())
        outcome.machine = writtenMachine(machinePath(folder, name), utf8, QString::fromUtf8(utf8));
    return outcome;
}

int remove(const QString &folder, const QString &welderName)
{
    MachineLock lock(folder, welderName);
    if (!takeLock(lock, folder, welderName).isEmpty())
        return 0;
    return WelderStore::removeFile(folder, welderName);
}

void removeLeftovers(const QString &folder)
{
    // The machines with a temporary file or a lock in the folder.
    const int tempSuffix = int(WelderFile::plainExtension().size()) + 7; // ".txt" + "." + 6 characters
    QHash<QString, QStringList> temporary;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files) {
        if (WelderFile::isUnfinishedSave(file))
            temporary[file.left(file.size() - tempSuffix)].append(file);
        else if (file.endsWith(LockSuffix))
            temporary[file.left(file.size() - LockSuffix.size())];
    }
    for (auto it = temporary.cbegin(); it != temporary.cend(); ++it) {
        // A lock that can be had at once is held by no live writer: the
        // temporary files of that machine are left over. (Taking a dead
        // writer's lock over and releasing it removes the lock, too.)
        MachineLock lock(folder, it.key());
        if (!lock.lock(0))
            continue;
        for (const QString &file : it.value()) {
            if (QFile::remove(folder + u'/' + file))
                qDebug() << "Usunięto pozostałość przerwanego zapisu" << file;
        }
    }
}

} // namespace StoreWriter
