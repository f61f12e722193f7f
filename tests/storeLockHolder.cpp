// Test helper: a writer of the store caught in the middle of a save.
//   storeLockHolder <folder> <welder name>
// Takes the machine's lock, begins a save of its file (the temporary file
// is written, never renamed into place), prints "holding",
// and waits until its standard input closes. Killed meanwhile, it leaves
// what a killed writer leaves: its lock and the temporary file.

#include "store/storeWriter.h"
#include "store/welderFile.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    StoreWriter::MachineLock lock(args.at(1), args.at(2));
    if (!lock.lock(0))
        return 1;
    // Named as the temporary file of an atomic save (which, where the
    // system lets it, stays nameless until it is complete); asking for the
    // name gives it one.
    QTemporaryFile file(args.at(1) + u'/' + args.at(2) + WelderFile::plainExtension() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open() || file.write("BZW\thalf a save") < 0 || !file.flush() || file.fileName().isEmpty())
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
