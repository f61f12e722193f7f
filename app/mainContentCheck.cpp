/*
 * Implements MainContent's weld-check calls for the pages, turning the model's findings, profiles
 * and counts into QVariant maps and lists. One shared check setup, rebuilt whenever a machine's or
 * a site's profile choice changes, is handed to the loader, the watcher and every check made here.
 * Machines are checked in batches on one QThread at a time, and batches queued while it runs are
 * started when it finishes. The per-weld, per-machine and per-site calls wait for the store to
 * load, then read each machine's check for the current setup.
 */
#include "app/mainContent.h"

#include "app/checkConfig.h"
#include "device/welderText.h"
#include "model/checkFigures.h"
#include "model/machineCheck.h"
#include "model/machineListModel.h"
#include "model/records.h"
#include "model/siteIndex.h"
#include "model/weldCurve.h"
#include "store/storeLoader.h"
#include "store/storeWatcher.h"

#include <QHash>
#include <QThread>

// The weld check as the pages see it: the profiles and the user's choice of
// them, one weld's findings, a machine's and a site's figures. The check
// itself is the model's (model/weldCheck, model/machineCheck); a stored
// machine's findings are worked out once per setup, by the loader, the
// store's watcher or the checker thread here, never on the window's thread
// unless a page asks before they are ready.

namespace {

// Maps NaN to a null QVariant: value == value is false only for NaN, so a NaN low limit reaches
// the page as null rather than a number.
QVariant numberOrNull(double value)
{
    return value == value ? QVariant(value) : QVariant();
}

// Weld indices become weld numbers through check. An index it cannot number is dropped, and with a
// null check the list is always empty. A finding with no numeric value but written text reports
// that text as its value.
QVariantMap findingMap(const WeldCheck::Finding &finding, const WeldCheck::MachineCheck *check)
{
    QVariantList welds;
    for (const int w : finding.welds) {
        qint64 number = 0;
        if (check && check->weldNumber(w, number))
            welds.append(number);
    }
    QVariant value = numberOrNull(finding.value);
    if (!finding.hasValue() && !finding.written.isEmpty())
        value = finding.written;
    return {{QStringLiteral("check"), QLatin1String(WeldCheck::checkId(finding.check))},
            {QStringLiteral("severity"), QLatin1String(WeldCheck::severityName(finding.severity))},
            {QStringLiteral("severityText"), WeldCheck::severityText(finding.severity)},
            {QStringLiteral("value"), value},
            {QStringLiteral("valueText"), WeldCheck::valueText(finding)},
            {QStringLiteral("limit"), WeldCheck::limitText(finding)},
            {QStringLiteral("low"), numberOrNull(finding.low)},
            {QStringLiteral("high"), numberOrNull(finding.high)},
            {QStringLiteral("unit"), QString::fromUtf8(finding.unit)},
            {QStringLiteral("rule"), WeldCheck::ruleText(finding, true)},
            {QStringLiteral("source"), WeldCheck::sourceText(finding, true)},
            {QStringLiteral("welds"), welds}};
}

// Packs a weld's findings together with the worst severity among them and the profile they were
// judged by.
QVariantMap weldResult(const QVector<WeldCheck::Finding> &findings, const WeldCheck::Profile &profile,
                       const WeldCheck::MachineCheck *check)
{
    QVariantList list;
    for (const WeldCheck::Finding &finding : findings)
        list.append(findingMap(finding, check));
    const WeldCheck::Severity worst = WeldCheck::worstOf(findings);
    return {{QStringLiteral("worst"), QLatin1String(WeldCheck::severityName(worst))},
            {QStringLiteral("worstText"), WeldCheck::severityText(worst)},
            {QStringLiteral("profile"), profile.displayName(true)},
            {QStringLiteral("profileId"), profile.id},
            {QStringLiteral("findings"), list}};
}

// The layout of a weld map that comes without its machine, by the keys
// only one layout has.
int layoutOf(const QVariantMap &weld)
{
    // Tried in this order, so a map holding both calcWall and barcode counts as layout 0; -1 means
    // no known layout.
    if (weld.contains(QStringLiteral("calcWall")))
        return 0;
    if (weld.contains(QStringLiteral("barcode")))
        return 1;
    return weld.contains(QStringLiteral("TWR")) ? 2 : -1;
}

} // namespace

void MainContent::renewCheckSetup()
{
    // The setup depends on the current time, and a profile-file error is written to
    // checkProfileFileError.
    checkSetup = CheckConfig::setup(QDateTime::currentDateTime(), &checkProfileFileError);
    storeLoader->setCheckSetup(checkSetup);
    if (storeWatcher)
        storeWatcher->setCheckSetup(checkSetup);
}

// The announce flag accumulates across calls until a batch takes it. A new thread starts only when
// none is running; otherwise the finished handler below picks up the queue.
void MainContent::checkInBackground(const QVector<MachinePtr> &machines, bool announce)
{
    pendingChecks += machines;
    announcePending = announcePending || announce;
    if (!checker)
        startChecker();
}

void MainContent::startChecker()
{
    // Emptying the queue here means machines queued while this batch runs wait for the next one.
    const QVector<MachinePtr> batch = std::exchange(pendingChecks, {});
    const bool announce = std::exchange(announcePending, false);
    // The setup is captured by value, so a renewal during the run does not change the setup this
    // batch checks against.
    const WeldCheck::SetupPtr setup = checkSetup;
    checker = QThread::create([batch, setup] {
        for (const MachinePtr &machine : batch)
            machine->check(setup);
    });
    // With this as the context object, the handler runs in this object's thread. If only
    // announcePending is set, an empty batch is started so that its finish emits weldCheckChanged.
    connect(checker, &QThread::finished, this, [this, announce] {
        // deleteLater, because the thread's own finished signal is being handled.
        checker->deleteLater();
        checker = nullptr;
        if (announce)
            emit weldCheckChanged();
        if (!pendingChecks.isEmpty() || announcePending)
            startChecker();
    });
    checker->start();
}

QVariantList MainContent::getCheckProfiles() const
{
    QVariantList list;
    for (const WeldCheck::Profile &profile : checkSetup->profiles().profiles())
        list.append(QVariantMap{{QStringLiteral("id"), profile.id},
                                {QStringLiteral("name"), profile.displayName(true)},
                                {QStringLiteral("guideline"), profile.isGuideline()}});
    return list;
}

QString MainContent::machineCheckProfile(QString welderName) const
{
    return CheckConfig::machineProfile(welderName);
}

void MainContent::setMachineCheckProfile(QString welderName, QString profileId)
{
    // An unchanged choice returns at once, so no recheck of every machine is queued.
    if (CheckConfig::machineProfile(welderName) == profileId)
        return;
    CheckConfig::setMachineProfile(welderName, profileId);
    waitForLoad();
    renewCheckSetup();
    // Every listed machine is rechecked against the new setup, and weldCheckChanged is emitted
    // when that batch ends.
    checkInBackground(machineList->machines(), true);
}

QString MainContent::siteCheckProfile(QString siteName) const
{
    return CheckConfig::siteProfile(siteName);
}

void MainContent::setSiteCheckProfile(QString siteName, QString profileId)
{
    if (CheckConfig::siteProfile(siteName) == profileId)
        return;
    CheckConfig::setSiteProfile(siteName, profileId);
    waitForLoad();
    renewCheckSetup();
    checkInBackground(machineList->machines(), true);
}

// The stored machine of a weld map and the weld's place in it: the weld of
// its number whose line is the map's (the first of that number when none
// is).
MachinePtr MainContent::checkedMachine(const QString &welderName, const QVariantMap &weldData, int &weld)
{
    // Set first so that every null return leaves weld at -1.
    weld = -1;
    waitForLoad();
    const MachinePtr machine = machineList->find(welderName);
    if (!machine)
        return machine;
    const QString line = weldData.value(QStringLiteral("WeldData")).toString();
    bool usable = false;
    // The number comes from the WeldData line when there is one, else from the nr field. For
    // example, nr "12" with no line gives 12, and the first weld numbered 12 is picked.
    const qint64 number = line.isEmpty() ? weldData.value(QStringLiteral("nr")).toString().toLongLong(&usable)
                                         : WelderText::weldNumber(line, &usable);
    // An unparsable number yields a null machine, and the callers then treat the weld as unstored.
    if (!usable)
        return MachinePtr();
    const QVector<int> welds = machine->check(checkSetup)->weldsNumbered(number);
    for (const int w : welds) {
        if (line.isEmpty() || machine->weldLine(w) == line) {
            weld = w;
            return machine;
        }
    }
    if (welds.isEmpty())
        return MachinePtr();
    weld = welds.first();
    return machine;
}

QVariantMap MainContent::weldCheckAt(QString welderName, int weldIndex)
{
    waitForLoad();
    const MachinePtr machine = machineList->find(welderName);
    // Returns an empty map for an unknown machine or an index outside 0..weldCount-1.
    if (!machine || weldIndex < 0 || weldIndex >= machine->weldCount())
        return QVariantMap();
    const auto check = machine->check(checkSetup);
    return weldResult(check->findings(weldIndex), check->profile(weldIndex), check.data());
}

QVariantMap MainContent::weldCheck(QString welderName, QVariantMap weldData)
{
    int weld = -1;
    // A stored weld is judged inside its machine's check, where machine-wide context and weld
    // numbers are available.
    if (const MachinePtr machine = checkedMachine(welderName, weldData, weld))
        return weldCheckAt(welderName, weld);
    // A weld of no stored machine: its record alone, by its material.
    const int type = layoutOf(weldData);
    if (type < 0)
        return QVariantMap();
    // storage is declared before record and lives until the function returns, past the point where
    // record is checked.
    std::string storage;
    // The triples flag reads whether the first measurement has meas3, and a missing or zero
    // timeMultip becomes 1.
    const WeldCheck::Weld record = WeldCheck::Weld::fromWeldMap(
        weldData, type, weldData.value(QStringLiteral("Measurements")).toList().value(0).toMap().contains(
                            QStringLiteral("meas3")),
        qMax(1, weldData.value(QStringLiteral("timeMultip")).toInt()), storage);
    const WeldCheck::Profile &profile =
        checkSetup->profileFor(welderName, WeldCheck::siteOf(record), WeldCheck::materialOf(record));
    return weldResult(WeldCheck::checkWeld(record, profile), profile, nullptr);
}

QVariantMap MainContent::weldCurveChart(QString welderName, QVariantMap weldData)
{
    int weld = -1;
    const MachinePtr machine = checkedMachine(welderName, weldData, weld);
    // Charts only machines of the first welder type in RecordKeys, and only welds found in the
    // store.
    if (!machine || machine->welderType() != RecordKeys::welderTypes().first())
        return QVariantMap();
    std::string scratch;
    std::string_view first, second;
    // first and second view the weld's two sections, and scratch backs them when needed, so it
    // must outlive record.
    machine->weldSections(weld, first, second, scratch);
    const WeldCheck::Weld record =
        WeldCheck::Weld::fromSections(first, second, 0, machine->usesTriples(), machine->timeMultip());
    return WeldCheck::curveChart(record, machine->check(checkSetup)->profile(weld));
}

QVariantMap MainContent::machineCheckSummary(QString welderName)
{
    waitForLoad();
    const MachinePtr machine = machineList->find(welderName);
    if (!machine)
        return QVariantMap();
    const auto check = machine->check(checkSetup);
    const WeldCheck::MachineCheck::Counts counts = check->counts();
    QVariantList findings;
    for (const WeldCheck::Finding &finding : check->machineFindings())
        findings.append(findingMap(finding, check.data()));
    // Profiles are deduplicated by address, in the order of the first weld that uses each.
    QVector<const WeldCheck::Profile *> used;
    for (int w = 0; w < check->weldCount(); ++w) {
        if (!used.contains(&check->profile(w)))
            used.append(&check->profile(w));
    }
    QStringList profiles;
    for (const WeldCheck::Profile *profile : qAsConst(used))
        profiles.append(profile->displayName(true));
    return {{QStringLiteral("welds"), check->weldCount()},
            {QStringLiteral("critical"), counts.critical},
            {QStringLiteral("advisory"), counts.advisory},
            {QStringLiteral("unknown"), counts.unknown},
            {QStringLiteral("none"), counts.none},
            {QStringLiteral("profiles"), profiles},
            {QStringLiteral("findings"), findings}};
}

QVariantMap MainContent::siteCheckFigures(QString siteName)
{
    waitForLoad();
    // Caches one check per machine, so check() runs once per machine however many of its welds the
    // site has.
    QHash<const Machine *, QSharedPointer<const WeldCheck::MachineCheck>> checks;
    QVector<CheckFigures::Weld> welds;
    for (const SiteWeld &weld : getSiteIndex()->siteWelds(siteName)) {
        auto &check = checks[weld.machine.data()];
        if (!check)
            check = weld.machine->check(checkSetup);
        const QVector<QString> operatorr =
            weld.machine->weldFields(weld.weld, {weld.machine->fieldIndex(QStringLiteral("operatorr"))});
        welds.append({check.data(), weld.weld, weld.machine->name(), operatorr.value(0)});
    }
    return CheckFigures::figures(welds);
}
