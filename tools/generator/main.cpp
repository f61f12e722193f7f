// fusora-gen: writes an invented welder text for tests, benchmarks and the
// machine simulator.

#include "commandLine.h"
#include "welderTextGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>
#include <limits>

using WelderTextGenerator::readWholeNumber;

namespace {

// Writes the message to standard error, prefixed with the program name, and returns 1 so that main
// can hand it straight back as the exit status.
int fail(const QString &message)
{
    QTextStream(stderr) << "fusora-gen: " << message << '\n';
    return 1;
}

} // namespace

// Checks every option into an Options value, has generate build the text, and then applies the
// line endings and the encoding before writing the bytes to a file or to standard output. It
// returns 0 on success and 1 at the first rejected option or I/O failure.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fusora-gen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes an invented welder text: a header line and one line per weld, as a welding machine "
        "hands them over. The same options always give the same text, and the same weld number gives "
        "the same weld line in every text of one machine."));
    parser.addHelpOption();
    // The defaults given here for welds, samples, seed and first only show in --help.
    // readWholeNumber leaves its value untouched unless the option is set, so those starting
    // values come from Options.
    parser.addOptions({
        {QStringLiteral("type"), QStringLiteral("Welder type code: BZW (butt fusion), ZEVe (electrofusion), "
                                                "ZEVp or ZEVx (pre-insulated joints). Default BZW."),
         QStringLiteral("BZW|ZEVe|ZEVp|ZEVx"), QStringLiteral("BZW")},
        {QStringLiteral("welds"), QStringLiteral("Number of weld lines. Default 10."), QStringLiteral("N"),
         QStringLiteral("10")},
        {QStringLiteral("samples"),
         QStringLiteral("Measurement samples per weld; 0 leaves the samples section empty. Default 20."),
         QStringLiteral("S"), QStringLiteral("20")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the invented data (0 to 4294967295). Default 1."),
         QStringLiteral("K"), QStringLiteral("1")},
        {QStringLiteral("first"), QStringLiteral("Number of the first weld; the welds are numbered on from it. "
                                                 "Default 1."),
         QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("triples"), QStringLiteral("Three values per sample (sets bit 12, value 4096, of the "
                                                   "header's config1) instead of two.")},
        {QStringLiteral("machine-type"), QStringLiteral("Machine type, e.g. \"ZZ 315\". Default: derived "
                                                        "from the seed."),
         QStringLiteral("T")},
        {QStringLiteral("machine-nr"), QStringLiteral("Machine number. Default: derived from the seed."),
         QStringLiteral("N")},
        {QStringLiteral("config-nr"), QStringLiteral("Configuration number. Default: derived from the seed."),
         QStringLiteral("N")},
        {QStringLiteral("global-count"), QStringLiteral("The header's global weld count. Default: the last "
                                                        "weld number."),
         QStringLiteral("N")},
        {QStringLiteral("project"), QStringLiteral("Number of a project whose construction sites several "
                                                   "machines share (give each machine the same number and a "
                                                   "seed of its own). Default 0: sites of the machine's own."),
         QStringLiteral("K")},
        {QStringLiteral("project-sites"), QStringLiteral("Sites of the project, 1 to 12. Default 4."),
         QStringLiteral("N")},
        {QStringLiteral("guideline"), QStringLiteral("Butt fusion: the guideline the welds meet, pe (DVS 2207-1, PE 100 "
                                                     "and PE 80 pipes, default) or pp (DVS 2207-11, PP pipes)."),
         QStringLiteral("pe|pp"), QStringLiteral("pe")},
        {QStringLiteral("machine-errors"), QStringLiteral("Share of the welds the machine judges faulty (each with the "
                                                          "fault its result code names), 0 to 1. Default 0.06."),
         QStringLiteral("SHARE")},
        {QStringLiteral("deviations"), QStringLiteral("Share of the welds the machine judges correct that deviate all "
                                                      "the same, 0 to 1. Default 0."),
         QStringLiteral("SHARE")},
        {QStringLiteral("deviation"), QStringLiteral("The deviations to make, weld check ids separated by commas "
                                                     "(default: any of the welder type's): %1.")
                                              .arg(WelderTextGenerator::allDeviationKinds().join(QStringLiteral(", "))),
         QStringLiteral("IDS")},
        {QStringLiteral("gaps"), QStringLiteral("Share of weld numbers left out (the numbering runs on past them), 0 to "
                                                "0.9. Default 0."),
         QStringLiteral("SHARE")},
        {QStringLiteral("encoding"), QStringLiteral("Bytes of the output: utf8 (default) or cp1250 "
                                                    "(Windows-1250, as a machine sends)."),
         QStringLiteral("utf8|cp1250"), QStringLiteral("utf8")},
        {QStringLiteral("crlf"), QStringLiteral("End lines with CR LF instead of LF.")},
        {QStringLiteral("out"), QStringLiteral("Write to FILE instead of standard output."),
         QStringLiteral("FILE")},
    });
    // process handles --help itself, and on an unknown option or a missing value it reports the
    // error and exits before any check below runs.
    parser.process(app);

    // No positional arguments are accepted. Only the first unexpected one is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\" (see --help)")
                        .arg(parser.positionalArguments().constFirst()));

    WelderTextGenerator::Options o;
    o.welderType = parser.value(QStringLiteral("type"));
    static const QStringList types{QStringLiteral("BZW"), QStringLiteral("ZEVe"), QStringLiteral("ZEVp"),
                                   QStringLiteral("ZEVx")};
    // The comparison is case-sensitive, so "bzw" is rejected while "BZW" is accepted.
    if (!types.contains(o.welderType))
        return fail(QStringLiteral("unknown welder type \"%1\" (expected BZW, ZEVe, ZEVp or ZEVx)")
                        .arg(o.welderType));

    const qint64 intMax = std::numeric_limits<int>::max();
    // The numbers are read into qint64 copies, starting from the Options values. This lets each
    // range check run before any narrowing cast to int or quint32.
    qint64 welds = o.welds, samples = o.samples, seed = o.seed, first = o.firstWeldNr,
           globalCount = o.globalCount, project = o.project, projectSites = o.projectSites;
    QString error;
    // The || chain stops at the first failing option, so error holds only that option's message.
    // The seed and project bounds equal the largest quint32, so the later casts keep their values.
    if (!readWholeNumber(parser, QStringLiteral("welds"), 0, intMax, welds, error)
        || !readWholeNumber(parser, QStringLiteral("samples"), 0, 1000000, samples, error)
        || !readWholeNumber(parser, QStringLiteral("seed"), 0, std::numeric_limits<quint32>::max(), seed, error)
        || !readWholeNumber(parser, QStringLiteral("first"), 0, intMax, first, error)
        || !readWholeNumber(parser, QStringLiteral("global-count"), 0, std::numeric_limits<qint64>::max(), globalCount,
                    error)
        || !readWholeNumber(parser, QStringLiteral("project"), 0, std::numeric_limits<quint32>::max(), project, error)
        || !readWholeNumber(parser, QStringLiteral("project-sites"), 1, 12, projectSites, error))
        return fail(error);
    // The last weld number, first + welds - 1, must still fit an int. For example, first =
    // 2147483600 with welds = 100 gives 2147483699, which is over 2147483647 and is rejected. With
    // welds = 0 no number is written, so no check is made.
    if (welds > 0 && first + welds - 1 > intMax)
        return fail(QStringLiteral("the weld numbers --first + --welds - 1 exceed %1").arg(intMax));
    o.welds = int(welds);
    o.samples = int(samples);
    o.seed = quint32(seed);
    o.firstWeldNr = int(first);
    o.globalCount = globalCount;
    o.project = quint32(project);
    o.projectSites = int(projectSites);
    o.triples = parser.isSet(QStringLiteral("triples"));
    // This is the same pattern as readWholeNumber, but for fractional shares from 0 to most. An
    // unset option keeps the Options value, and a bad one fills problem and gives false.
    const auto share = [&parser](const char *name, double most, double &value, QString &problem) {
        const QString option = QLatin1String(name);
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        const double v = parser.value(option).toDouble(&ok);
        if (!ok || v < 0 || v > most) {
            problem = QStringLiteral("invalid value for --%1: \"%2\" (expected a share from 0 to %3)")
                          .arg(option, parser.value(option))
                          .arg(most);
            return false;
        }
        value = v;
        return true;
    };
    // gaps is capped at 0.9 rather than 1, while the other two shares may reach 1.
    if (!share("machine-errors", 1, o.machineErrors, error) || !share("deviations", 1, o.deviations, error)
        || !share("gaps", 0.9, o.gaps, error))
        return fail(error);
    // The guideline is lowercased first, so "PE" and "Pp" are accepted as well.
    o.guideline = parser.value(QStringLiteral("guideline")).toLower();
    if (o.guideline != QLatin1String("pe") && o.guideline != QLatin1String("pp"))
        return fail(QStringLiteral("unknown guideline \"%1\" (expected pe or pp)").arg(o.guideline));
    if (parser.isSet(QStringLiteral("deviation"))) {
        // The list is split on commas with empty pieces dropped, and each id is trimmed before it
        // is checked and stored. So "coolTime, ambient" yields two kinds. If every piece is empty,
        // deviationKinds stays empty.
        for (const QString &kind : parser.value(QStringLiteral("deviation")).split(u',', Qt::SkipEmptyParts)) {
            if (!WelderTextGenerator::allDeviationKinds().contains(kind.trimmed()))
                return fail(QStringLiteral("unknown deviation \"%1\" (expected %2)")
                                .arg(kind, WelderTextGenerator::allDeviationKinds().join(QStringLiteral(", "))));
            o.deviationKinds.append(kind.trimmed());
        }
    }
    o.machineType = parser.value(QStringLiteral("machine-type"));
    o.machineNr = parser.value(QStringLiteral("machine-nr"));
    o.configNr = parser.value(QStringLiteral("config-nr"));
    // These fields are copied verbatim into the header. TAB separates fields, LF and CR end lines,
    // and RS opens a weld's samples section, so such characters would break the text's structure.
    // 0x04 is refused along with them.
    for (const QString &field : {o.machineType, o.machineNr, o.configNr}) {
        for (const QChar c : field) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
                || c.unicode() == 0x1E || c.unicode() == 0x04)
                return fail(QStringLiteral("machine fields may not contain TAB, LF, CR, RS or 0x04"));
        }
    }

    // The encoding name is lowercased, so "UTF8" and "CP1250" also match.
    const QString encoding = parser.value(QStringLiteral("encoding")).toLower();
    QTextCodec *codec = nullptr;
    if (encoding == QLatin1String("cp1250")) {
        // codecForName gives null when the Qt build has no such codec. That case is reported here
        // instead of failing at the write.
        codec = QTextCodec::codecForName("Windows-1250");
        if (!codec)
            return fail(QStringLiteral("the Windows-1250 codec is not available"));
    } else if (encoding != QLatin1String("utf8")) {
        return fail(QStringLiteral("unknown encoding \"%1\" (expected utf8 or cp1250)").arg(encoding));
    }

    // Only the three user-given fields are checked. They are checked before generation, so an
    // unencodable value is named in the message instead of being silently replaced.
    if (codec) {
        for (const QString &field : {o.machineType, o.machineNr, o.configNr}) {
            if (!codec->canEncode(field))
                return fail(QStringLiteral("\"%1\" cannot be written in Windows-1250").arg(field));
        }
    }

    QString text = WelderTextGenerator::generate(o);
    // The replacement runs over the finished text. The machine fields were checked to contain no
    // LF, so every LF here is a line end. A text of n lines thus grows by n characters.
    if (parser.isSet(QStringLiteral("crlf")))
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // Once the bytes exist, the string is no longer needed. Clearing it releases its memory before
    // the write, which matters for large --welds counts.
    const QByteArray bytes = codec ? codec->fromUnicode(text) : text.toUtf8();
    text.clear();

    QFile out;
    const QString path = parser.value(QStringLiteral("out"));
    // An empty --out writes to standard output through QFile's FILE* overload. Otherwise the file
    // is created, or truncated if it exists.
    const bool opened = path.isEmpty() ? out.open(stdout, QIODevice::WriteOnly)
                                       : (out.setFileName(path), out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!opened)
        return fail(QStringLiteral("cannot open %1: %2")
                        .arg(path.isEmpty() ? QStringLiteral("standard output") : path, out.errorString()));
    // Both a short write and a failed flush count as write failures. The flush pushes buffered
    // bytes out while errorString can still explain a failure.
    if (out.write(bytes) != bytes.size() || !out.flush())
        return fail(QStringLiteral("cannot write %1: %2")
                        .arg(path.isEmpty() ? QStringLiteral("standard output") : path, out.errorString()));
    out.close();
    return 0;
}
