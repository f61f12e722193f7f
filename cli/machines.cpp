/*
 * Gives the commands the store's machines: all of them sorted by name, one by name, or those the
 * arguments pick, and the welds of a machine that pass the filter. Reading goes through `load`,
 * which runs the window's StoreLoader inside a local event loop and passes each machine to a
 * callback that can stop loading early. After a full read, files that gave no machine are named
 * with their reason on standard error. findMachine tries the file named after the machine before
 * scanning the store.
 */
#include "cli/machines.h"

#include "cli/command.h"
#include "cli/console.h"
#include "device/welderBytes.h"
#include "device/welderText.h"
#include "store/storeLoader.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Cli {

namespace {

const QStringList &rowKeys()
{
    // The row's fields in output order, with the record spelling "operatorr".
    static const QStringList keys = {
        QStringLiteral("nr"),         QStringLiteral("date"),       QStringLiteral("time"),
        QStringLiteral("errorNr"),    QStringLiteral("investor"),   QStringLiteral("contractor"),
        QStringLiteral("operatorr"),  QStringLiteral("construction")};
    return keys;
}

// Reads the store with the window's loader. With `reportSkipped`, files
// that gave no machine are named with the reason (read again for it: such
// files are few, and a file written meanwhile that now reads well is not
// named).
void load(const std::function<bool(const MachinePtr &)> &take, bool reportSkipped)
{
    const QString folder = WelderStore::welderFolder();
    StoreLoader loader;
    QEventLoop loop;
    // Paths of every machine loaded; after loading, the folder's other files are those that gave
    // no machine.
    QSet<QString> read;
    bool more = true;
    QObject::connect(&loader, &StoreLoader::machineLoaded, &loop, [&](const MachinePtr &machine) {
        read.insert(machine->source().path);
        // Once `take` returns false, `more` stays false, so machines signalled before the loop
        // stops are ignored.
        if (more && !take(machine)) {
            more = false;
            loop.quit();
        }
    });
    QObject::connect(&loader, &StoreLoader::finished, &loop, &QEventLoop::quit);
    loader.start(folder);
    // The loop is entered only while the loader still runs, so a loader that finished within
    // `start` does not leave `exec` waiting.
    if (loader.isRunning())
        loop.exec();
    // An early stop leaves files unread, so they are not reported as skipped.
    if (!reportSkipped || !more)
        return;
    QSet<QString> duplicates;
    for (const StoreLoader::Duplicate &duplicate : loader.duplicates()) {
        duplicates.insert(duplicate.path);
        Console::errLine(tr("Skipped %1: it holds the machine %2 again, which is listed from %3")
                                 .arg(Console::shown(QFileInfo(duplicate.path).fileName()),
                                      Console::shown(duplicate.machine),
                                      Console::shown(QFileInfo(duplicate.listedFrom).fileName())));
    }
    for (const QFileInfo &file : WelderStore::listFiles(folder)) {
        // Files already named as duplicates are not named again.
        if (read.contains(file.absoluteFilePath()) || duplicates.contains(file.absoluteFilePath()))
            continue;
        // Why it is no machine: a file that cannot be read (no permission,
        // too large) says so, not what its missing content would say.
        WelderBytes::Text text;
        WelderFile::ReadFailure unread;
        WelderFile::readMachineBytes(file.filePath(), text, nullptr, &unread);
        const QString status = WelderFile::readFailureText(unread, WelderBytes::validate(text));
        // A file is named when it could not be read or when its validation text is not a success.
        if (unread.isReadError() || !WelderText::isSuccess(status))
            Console::errLine(tr("Skipped %1: %2").arg(Console::shown(file.fileName()), status));
    }
}

bool byName(const MachinePtr &a, const MachinePtr &b)
{
    return a->name() < b->name();
}

} // namespace

void readStore(const std::function<void(const MachinePtr &)> &take)
{
    load([&take](const MachinePtr &machine) {
        take(machine);
        return true;
    }, true);
}

QVector<MachinePtr> allMachines()
{
    QVector<MachinePtr> machines;
    readStore([&machines](const MachinePtr &machine) { machines.append(machine); });
    // The stable sort keeps load order among machines with equal names.
    std::stable_sort(machines.begin(), machines.end(), byName);
    return machines;
}

MachinePtr findMachine(const QString &name)
{
    if (WelderText::isUsableWelderName(name)) {
        // For the name M1, the file M1 plus the plain extension in the store folder is tried and
        // accepted only if its machine is named exactly M1. Otherwise the whole store is scanned,
        // stopping at the first match.
        const QString path = QDir(WelderStore::welderFolder()).filePath(name + WelderFile::plainExtension());
        if (QFileInfo(path).isFile()) {
            const MachinePtr machine = WelderStore::loadMachine(path);
            if (machine && machine->name() == name)
                return machine;
        }
    }
    MachinePtr found;
    load([&found, &name](const MachinePtr &machine) {
        if (machine->name() != name)
            return true;
        found = machine;
        return false;
    }, false);
    return found;
}

QString unknownMachine(const QString &name)
{
    // A file named after the machine that cannot be read (no permission,
    // too large) is why it is not found.
    if (WelderText::isUsableWelderName(name)) {
        const QString path = QDir(WelderStore::welderFolder()).filePath(name + WelderFile::plainExtension());
        QByteArray bytes;
        WelderFile::ReadFailure unread;
        // Only a read error gives the file's own message; a missing file gives the plain
        // unknown-machine text.
        if (!WelderFile::readFileBytes(path, bytes, &unread) && unread.isReadError())
            return tr("Machine %1: its file %2: %3")
                    .arg(Console::shown(name), Console::shown(QFileInfo(path).fileName()),
                         WelderFile::readFailureText(unread, QString()));
    }
    return tr("Unknown machine: %1 (fusora-cli list shows the machines of the store)").arg(Console::shown(name));
}

int selectMachines(const QCommandLineParser &parser, QVector<MachinePtr> &machines)
{
    const QStringList names = parser.positionalArguments();
    // Names and --all together are refused, as is neither.
    if (parser.isSet(QStringLiteral("all"))) {
        if (!names.isEmpty()) {
            Console::errLine(tr("Give machine names or --all, not both"));
            return BadUsage;
        }
        machines = allMachines();
        return Success;
    }
    if (names.isEmpty()) {
        Console::errLine(tr("Name a machine (or give --all)"));
        return BadUsage;
    }
    int status = Success;
    // Each unknown name is reported and the others are still collected; the command then returns
    // Failed with the machines that were found.
    for (const QString &name : names) {
        const MachinePtr machine = findMachine(name);
        if (machine) {
            machines.append(machine);
        } else {
            Console::errLine(unknownMachine(name));
            status = Failed;
        }
    }
    return status;
}

QVariantMap rowValues(const Machine &machine, int weld)
{
    return machine.weldValues(weld, rowKeys());
}

QVector<int> filteredWelds(const Machine &machine, WeldFilter::Criteria criteria)
{
    const int count = machine.weldCount();
    const bool any = criteria.dateFrom >= 0 || criteria.dateTo >= 0 || criteria.hasInvestor
                     || criteria.hasContractor || criteria.hasOperator || criteria.hasConstruction
                     || criteria.result != WeldFilter::Result::All || criteria.hasNrFrom || criteria.hasNrTo;
    QVector<int> welds;
    welds.reserve(count);
    // With no criterion, every weld index is listed without reading any field.
    if (!any) {
        for (int i = 0; i < count; ++i)
            welds.append(i);
        return welds;
    }
    // The welder page's filter over the same values its rows hold, read as
    // the page reads them.
    criteria.welderType = machine.welderType();
    QVector<int> fields;
    // Field positions are looked up once per machine, not once per weld.
    for (const QString &key : WeldFilter::Weld::keys())
        fields.append(machine.fieldIndex(key));
    for (int i = 0; i < count; ++i) {
        if (WeldFilter::matches(WeldFilter::Weld::of(machine.weldFields(i, fields)), criteria))
            welds.append(i);
    }
    return welds;
}

} // namespace Cli
