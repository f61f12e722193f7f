/*
 * Turns welds into CSV or JSON documents appended to a caller's byte array. Both entry points
 * build CSV rows from captions() and cells(), which take WeldTable's English texts and translate
 * them through text() when the options ask. JSON is built with WeldJson::Writer, given the check
 * that checkOf works out. Each asks `more` after every weld and stops once it answers false.
 */
#include "cli/weldExport.h"

#include "cli/weldJson.h"
#include "model/machineCheck.h"
#include "model/weldFilter.h"
#include "model/weldTable.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace WeldExport {

namespace {

// The values a CSV row shows of a weld (WeldTable::cells reads them).
QVariantMap rowValues(const Machine &machine, int weld)
{
    return machine.weldValues(weld, WeldFilter::Weld::keys());
}

QByteArray csvRow(const QStringList &cells, const Options &options)
{
    return WeldTable::csvRow(cells, options.separator).toUtf8();
}

// An English text of the table as the options want it.
QString text(const Options &options, const char *context, const QString &english)
{
    if (!options.translated)
        return english;
    const QByteArray source = english.toUtf8();
    // An empty answer falls back to the English text.
    const QString translated = options.translator ? options.translator->translate(context, source.constData())
                                                  : QCoreApplication::translate(context, source.constData());
    return translated.isEmpty() ? english : translated;
}

QStringList captions(const Options &options)
{
    QStringList list = WeldTable::captions(false);
    for (QString &caption : list)
        caption = text(options, "WelderPage", caption);
    return list;
}

// WeldTable's cells, the verdict word (the third) translated as the
// captions are.
QStringList cells(const Machine &machine, int weld, const Options &options)
{
    QStringList list = WeldTable::cells(rowValues(machine, weld), machine.welderType(), false);
    // This relies on WeldTable::cells giving at least three cells. Only the verdict word is
    // translated; the other cells stay as the machine wrote them.
    list[2] = text(options, "WelderPage", list.at(2));
    return list;
}

// The machine's weld check under the options' setup, or none.
QSharedPointer<const WeldCheck::MachineCheck> checkOf(const Machine &machine, const Options &options)
{
    // Without a setup the pointer is null, so the writer is given no check and its welds carry no
    // "check".
    return options.check ? machine.check(options.check) : QSharedPointer<const WeldCheck::MachineCheck>();
}

} // namespace

bool machineWelds(QByteArray &out, const Machine &machine, const QVector<int> &welds, const Options &options,
                  const More &more)
{
    bool going = true;
    if (options.format == Format::Csv) {
        out += WeldTable::csvStart() + csvRow(captions(options), options);
        // `going` is tested before each row, so the row after which more() said stop is already in
        // `out`.
        for (int k = 0; k < welds.size() && going; ++k) {
            out += csvRow(cells(machine, welds.at(k), options), options);
            going = more();
        }
        return going;
    }
    Cli::WeldJson::Writer writer(machine);
    // The check must outlive the writer, which is given only its raw pointer through data().
    const QSharedPointer<const WeldCheck::MachineCheck> check = checkOf(machine, options);
    writer.setCheck(check.data(), options.translated);
    out += writer.begin();
    for (int k = 0; k < welds.size() && going; ++k) {
        writer.appendWeld(out, welds.at(k));
        going = more();
    }
    // The closing bytes are added even after a stop, so `out` ends with a whole document. The
    // return value still reports the stop.
    out += Cli::WeldJson::Writer::end();
    return going;
}

bool siteWelds(QByteArray &out, const QString &site, const QVector<SiteWeld> &welds, const Options &options,
               const More &more)
{
    if (options.format == Format::Csv) {
        out += WeldTable::csvStart()
               + csvRow(QStringList{text(options, "Cli", QString::fromUtf8(QT_TRANSLATE_NOOP("Cli", "Machine")))}
                                + captions(options),
                        options);
        for (const SiteWeld &weld : welds) {
            // The machine column is the machine's stored name, not translated. Rows keep the
            // site's order, with machines interleaved.
            out += csvRow(QStringList{weld.machine->name()} + cells(*weld.machine, weld.weld, options), options);
            // Unlike machineWelds, a stop returns at once and leaves the site document unclosed.
            if (!more())
                return false;
        }
        return true;
    }
    // Welds are grouped per machine, and machines are ordered by their first weld. Site welds A1,
    // B1, A2 give machines [A, B], with A's list [1, 2] and B's [1]. So JSON writes A1, A2, B1,
    // while CSV keeps A1, B1, A2.
    QVector<MachinePtr> machines;
    QHash<const Machine *, QVector<int>> perMachine;
    for (const SiteWeld &weld : welds) {
        QVector<int> &list = perMachine[weld.machine.data()];
        if (list.isEmpty())
            machines.append(weld.machine);
        list.append(weld.weld);
    }
    // The site name is escaped by serialising the one-element array [site] compactly and cutting
    // off the brackets, which leaves just the quoted JSON string.
    out += "{\"format\": 1, \"site\": "
           + QJsonDocument(QJsonArray{site}).toJson(QJsonDocument::Compact).mid(1).chopped(1)
           + ", \"machines\": [";
    for (int i = 0; i < machines.size(); ++i) {
        Cli::WeldJson::Writer writer(*machines.at(i));
        const QSharedPointer<const WeldCheck::MachineCheck> check = checkOf(*machines.at(i), options);
        writer.setCheck(check.data(), options.translated);
        // Each element is a whole machine document from its own writer, with its own check; a
        // comma separates them.
        out += (i > 0 ? ", " : "") + writer.begin();
        for (const int weld : perMachine.value(machines.at(i).data())) {
            writer.appendWeld(out, weld);
            if (!more())
                return false;
        }
        out += Cli::WeldJson::Writer::end();
    }
    out += "]}\n";
    return true;
}

} // namespace WeldExport
