#ifndef WELDERTEXTGENERATOR_H
#define WELDERTEXTGENERATOR_H

#include <QString>
#include <QStringList>
#include <QVector>

// Makes realistic, fully invented welder texts (a header line and one line per
// weld, as a welding machine hands them over) for tests, benchmarks and the
// machine simulator.
//
// Every value comes from a small deterministic generator seeded from the
// options, so a text can be made again byte for byte. A weld line depends only
// on the welder type, the seed, the samples layout (count, pairs or triples),
// the machine identity and the weld number: the same weld number gives the same
// line in every text of the same machine, whatever range of welds the text
// covers. Texts of overlapping weld ranges therefore share the welds they have
// in common, as two transfers from one machine would.
//
// An unknown welder type code is written to the header as given and its welds
// use the butt-fusion layout; this makes texts a validator must reject.
//
// The welds meet the weld check's guideline (the program's built-in profiles,
// resources/config/weld-check.json): a butt weld's required values are the
// guideline's for its wall and ambient temperature, its actual values keep
// within their tolerances, and its pressure curve shows the phases its record
// gives. Welds the machine judges faulty carry the fault their result code
// names. With `deviations`, a share of the welds the machine judges correct
// deviate in named ways, as an inspector finds them; with `gaps`, weld
// numbers are missing.
namespace WelderTextGenerator {

struct Options {
    QString welderType = QStringLiteral("BZW"); // "BZW", "ZEVe", "ZEVp", "ZEVx"
    int welds = 10;          // number of weld lines
    int samples = 20;        // measurement samples per weld (0 = section 2 empty but the RS separator is still present)
    quint32 seed = 1;
    int firstWeldNr = 1;     // weld numbers firstWeldNr .. firstWeldNr+welds-1
    bool triples = false;    // header config1 has bit 12 set (value 4096 | other bits) -> 3 values per sample, else 2
    QString machineType, machineNr, configNr; // empty -> derived from the seed (machine type may contain a blank, e.g. "ZZ 315")
    qint64 globalCount = -1; // -1 -> the last weld number
    // Machines of one project (the same non-zero number) share its
    // construction sites: the same site names, investors and contractors,
    // each site a pipeline a few kilometres long along which the welds lie,
    // and dates that overlap (every machine starts within a few weeks of the
    // project's start and moves between the sites). As operators type them,
    // a few welds name their site in capitals or with blanks around it, and
    // a few name none. 0: the machine works on sites of its own.
    quint32 project = 0;
    int projectSites = 4;    // sites of the project, 1 to 12
    // Butt fusion: the guideline the welds meet, "pe" (DVS 2207-1, PE 100 and
    // PE 80 pipes) or "pp" (DVS 2207-11, PP pipes).
    QString guideline = QStringLiteral("pe");
    double machineErrors = 0.06; // share of welds the machine judges faulty
    // Share of the welds the machine judges correct whose record deviates,
    // each in one of `deviationKinds` (weld check ids, deviationKindsOf;
    // empty: any of the welder type's).
    double deviations = 0;
    QStringList deviationKinds;
    double gaps = 0;         // share of weld numbers left out (the numbering runs on past them)
};

// The deviations the generator makes for a welder type: ids of the weld
// check that such a weld fails (critical or advisory).
QStringList deviationKindsOf(const QString &welderType);
// Every deviation the generator makes, of any type.
QStringList allDeviationKinds();

// The weld numbers of a text, in order (firstWeldNr on, without the gaps).
QVector<int> weldNumbers(const Options &o);

// The 11 TAB-separated header fields, without a line end.
QString headerLine(const Options &o);

// One weld: section 1 fields TAB-separated, RS (U+001E), section 2 samples
// each followed by a TAB (a lone TAB when there are no samples). No LF.
// (A weld number in a gap is written all the same.)
QString weldLine(const Options &o, int weldNr);

// The header line and LF, then every weld line of the range followed by LF.
QString generate(const Options &o);

} // namespace WelderTextGenerator

#endif // WELDERTEXTGENERATOR_H
