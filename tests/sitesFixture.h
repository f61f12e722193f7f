#pragma once

// Machines that share construction sites, as a crew's machines do, and a
// plain count of their sites straight from the parsed welder maps, to hold
// the site index and everything built on it against.

#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "welderTextGenerator.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace SitesFixture {

// One machine of the fixture: its name (no blanks, so that a PDF's words
// hold it whole) and text.
struct MachineText {
    QString name;
    QString text;
};

inline QString generated(const QString &type, const QString &machineType, int nr, int welds, quint32 project)
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    o.welds = welds;
    o.samples = 3;
    o.seed = quint32(20 + nr);
    o.project = project;
    o.projectSites = 3;
    o.machineType = machineType;
    o.machineNr = QString::number(nr);
    o.configNr = QStringLiteral("1");
    return WelderTextGenerator::generate(o);
}

// Sets the site (field 7) of the weld lines at the given line numbers.
inline QString withSites(const QString &text, const QMap<int, QString> &sites)
{
    QStringList lines = text.split(u'\n');
    for (auto it = sites.cbegin(); it != sites.cend(); ++it) {
        QString &line = lines[it.key()];
        const int rs = line.indexOf(QChar(0x1E));
        QStringList fields = line.left(rs).split(u'\t');
        fields[6] = it.value();
        line = fields.join(u'\t') + line.mid(rs);
    }
    return lines.join(u'\n');
}

// The field 7 of a weld line.
inline QString siteOf(const QString &text, int line)
{
    return text.split(u'\n').at(line).section(u'\t', 6, 6);
}

// Four machines of one project (three sites) of three types, one machine
// on sites of its own; the generator writes some sites in capitals, with
// blanks around them and empty, and the last machine adds its own
// spellings: capitals, inner blanks doubled, no site.
inline QVector<MachineText> machines()
{
    QVector<MachineText> list{
        {QStringLiteral("ZZ315_1_1"), generated(QStringLiteral("BZW"), QStringLiteral("ZZ315"), 1, 90, 3)},
        {QStringLiteral("ZE160_2_1"), generated(QStringLiteral("ZEVe"), QStringLiteral("ZE160"), 2, 120, 3)},
        {QStringLiteral("PX_3_1"), generated(QStringLiteral("ZEVp"), QStringLiteral("PX"), 3, 60, 3)},
        {QStringLiteral("ZZ250_4_1"), generated(QStringLiteral("BZW"), QStringLiteral("ZZ250"), 4, 40, 0)},
    };
    QString last = generated(QStringLiteral("ZEVe"), QStringLiteral("ZE40"), 5, 50, 3);
    const QString site = siteOf(last, 2).simplified();
    QString doubled = site;
    doubled.replace(u' ', QStringLiteral("  "));
    last = withSites(last, {{2, site.toUpper()}, {3, QString()}, {4, u' ' + doubled + u' '}, {5, QStringLiteral(" ")}});
    list.append({QStringLiteral("ZE40_5_1"), last});
    return list;
}

using Keys = QSet<QPair<QString, QString>>; // machine, weld nr

// A site as the plain count sees it.
struct Site {
    QString name;          // the spelling of its earliest weld
    qint64 nameDate = -1;
    int welds = 0;
    int errors = 0;
    int positioned = 0;
    QSet<QString> machines;
    QSet<QString> operators;
    QMap<QString, QPair<int, int>> perOperator; // welds, errors
    qint64 first = -1, last = -1;
    Keys weldKeys;
    QMap<QPair<QString, QString>, QString> failedCodes; // machine, weld nr -> result code
};

struct Count {
    QMap<QString, Site> sites; // by lower-case simplified name
    int unsited = 0;
};

inline QString machineName(const QVariantMap &welder)
{
    return WelderModel::welderMapName(welder);
}

// The count, machine by machine in name order, every weld of the parsed
// welder maps.
inline Count count(const QVector<MachineText> &list)
{
    QVector<MachineText> byName = list;
    std::sort(byName.begin(), byName.end(), [](const MachineText &a, const MachineText &b) { return a.name < b.name; });
    Count c;
    for (const MachineText &machine : byName) {
        const QVariantMap welder = WelderModel::parseWelderText(machine.text);
        const QString type = welder.value(QStringLiteral("welderType")).toString();
        for (const QVariant &entry : welder.value(QStringLiteral("Welds")).toList()) {
            const QVariantMap weld = entry.toMap();
            const auto value = [&weld](const char *key) { return weld.value(QLatin1String(key)).toString(); };
            const QString key = value("construction").simplified().toLower();
            if (key.isEmpty()) {
                ++c.unsited;
                continue;
            }
            Site &site = c.sites[key];
            const qint64 when = WeldFilter::dateKey(value("date"), value("time"));
            if (site.welds == 0 || (when >= 0 && (site.nameDate < 0 || when < site.nameDate))) {
                site.name = value("construction").simplified();
                site.nameDate = when;
            }
            const bool failed = !ErrorCatalogue::isWeldCorrect(value("errorNr"), type);
            ++site.welds;
            site.errors += failed ? 1 : 0;
            site.positioned += Coordinates::isMissing(value("GPSLat"), value("GPSLatType"), value("GPSLong"),
                                                      value("GPSLongType")) ? 0 : 1;
            site.machines.insert(machineName(welder));
            site.operators.insert(value("operatorr"));
            QPair<int, int> &op = site.perOperator[value("operatorr")];
            ++op.first;
            op.second += failed ? 1 : 0;
            if (when >= 0 && (site.first < 0 || when < site.first))
                site.first = when;
            site.last = qMax(site.last, when);
            site.weldKeys.insert({machineName(welder), value("nr")});
            if (failed)
                site.failedCodes.insert({machineName(welder), value("nr")}, value("errorNr"));
        }
    }
    return c;
}

// The name of the site with the most welds.
inline QString largestSite(const Count &count)
{
    QString name;
    int welds = -1;
    for (const Site &site : count.sites) {
        if (site.welds > welds) {
            welds = site.welds;
            name = site.name;
        }
    }
    return name;
}

} // namespace SitesFixture
