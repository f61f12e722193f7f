// Test helper: saves large machine files over and over until it is killed.
//   storeSaver <folder> <machines> <weldsA> <weldsB>
// Machine i (0-based) is saved as "<folder>/<name i>.txt", alternately with
// the welds 1..weldsA and 1..weldsB (the texts of storeSaverTexts.h, which
// the test builds the same way). Prints "saving" once it has begun.

#include "store/welderFile.h"
#include "storeSaverTexts.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString folder = args.at(1);
    const int machines = args.at(2).toInt();
    const int welds[2] = {args.at(3).toInt(), args.at(4).toInt()};

    QVector<QString> texts[2];
    for (int version = 0; version < 2; ++version) {
        for (int i = 0; i < machines; ++i)
            texts[version].append(StoreSaverTexts::savedText(i, welds[version]));
    }
    std::printf("saving\n");
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        for (int i = 0; i < machines; ++i) {
            if (!WelderFile::writeTextFile(folder + u'/' + StoreSaverTexts::name(i), texts[round % 2].at(i),
                                           WelderFile::plainExtension()))
                return 1;
        }
    }
}
