#include "model/errorCatalogue.h"

#include <QCoreApplication>
#include <QStringList>

namespace ErrorCatalogue {

namespace {

QVariantMap table(const QStringList &codes, const QStringList &messages)
{
    QVariantMap map;
    for (int i = 0; i < codes.size(); ++i)
        map.insert(codes.at(i), messages.at(i));
    return map;
}

} // namespace

QVariantMap build()
{
    const QStringList buttCodes = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const QStringList buttMessages = {
        QCoreApplication::translate("MainContent", "Weld correct"),
        QCoreApplication::translate("MainContent", "Power failure"),
        QCoreApplication::translate("MainContent", "Heating-up pressure too high"),
        QCoreApplication::translate("MainContent", "Heating-up pressure too low"),
        QCoreApplication::translate("MainContent", "Heating-up time exceeded"),
        QCoreApplication::translate("MainContent", "Heating plate temperature too high"),
        QCoreApplication::translate("MainContent", "Heating plate temperature too low"),
        QCoreApplication::translate("MainContent", "Joining time exceeded"),
        QCoreApplication::translate("MainContent", "Cooling pressure too high"),
        QCoreApplication::translate("MainContent", "Cooling pressure too low")};

    const QStringList electrCodes = {
        "O.K.", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
        "14", "15", "16", "17", "18", "19", "34", "35", "50", "51"};
    const QStringList electrMessages = {
        QCoreApplication::translate("MainContent", "Weld correct"),
        QCoreApplication::translate("MainContent", "Incompatible fitting"),
        QCoreApplication::translate("MainContent", "Short circuit"),
        QCoreApplication::translate("MainContent", "Circuit break"),
        QCoreApplication::translate("MainContent", "No regulation - up"),
        QCoreApplication::translate("MainContent", "No regulation - down"),
        QCoreApplication::translate("MainContent", "Welding time limit exceeded"),
        QCoreApplication::translate("MainContent", "Internal damage, output voltage present"),
        QCoreApplication::translate("MainContent", "Voltage converter defective"),
        QCoreApplication::translate("MainContent", "Device temperature too high"),
        QCoreApplication::translate("MainContent", "Power exceeded"),
        QCoreApplication::translate("MainContent", "Ambient temperature too low"),
        QCoreApplication::translate("MainContent", "Regulator error"),
        QCoreApplication::translate("MainContent", "Ambient temperature too high"),
        QCoreApplication::translate("MainContent", "Incompatible coupler manufacturer"),
        QCoreApplication::translate("MainContent", "Changing the fitting after the identification process"),
        QCoreApplication::translate("MainContent", "Incorrect barcode"),
        QCoreApplication::translate("MainContent", "Supply voltage too high"),
        QCoreApplication::translate("MainContent", "Time error"),
        QCoreApplication::translate("MainContent", "Process aborted by the operator"),
        QCoreApplication::translate("MainContent", "Power failure during welding"),
        QCoreApplication::translate("MainContent", "Power failure during cooling - weld correct"),
        QCoreApplication::translate("MainContent", "Device temperature too high - weld correct"),
        QCoreApplication::translate("MainContent", "Power failure during cooling - weld correct"),
        QCoreApplication::translate("MainContent", "Device temperature too high - weld correct")};

    const QVariantMap electr = table(electrCodes, electrMessages);
    QVariantMap map;
    map.insert(QStringLiteral("BZW"), table(buttCodes, buttMessages));
    map.insert(QStringLiteral("ZEVe"), electr);
    map.insert(QStringLiteral("ZEVp"), electr);
    return map;
}

QString errorText(const QVariantMap &errorMap, const QString &errorNr, const QString &welderType)
{
    const QString type = welderType == QLatin1String("ZEVx") ? QStringLiteral("ZEVp") : welderType;
    return errorMap.value(type).toMap().value(errorNr).toString();
}

QString correctSign(const QString &welderType)
{
    return welderType == QLatin1String("BZW") ? QStringLiteral("0") : QStringLiteral("O.K.");
}

Verdict verdict(const QString &errorNr, const QString &welderType)
{
    if (errorNr == correctSign(welderType))
        return Verdict::Correct;
    const bool butt = welderType == QLatin1String("BZW");
    if (butt) {
        static const QStringList buttFaults = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        return buttFaults.contains(errorNr) ? Verdict::Error : Verdict::Unknown;
    }
    // Electrofusion and pre-insulated machines: after these codes the machine
    // itself judged the joint correct (the power failed or the device got hot
    // only while the joint was cooling).
    static const QStringList correctFaults = {"34", "35", "50", "51"};
    if (correctFaults.contains(errorNr))
        return Verdict::CorrectWithNote;
    static const QStringList electrFaults = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                             "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"};
    return electrFaults.contains(errorNr) ? Verdict::Error : Verdict::Unknown;
}

bool isWeldCorrect(const QString &errorNr, const QString &welderType)
{
    const Verdict v = verdict(errorNr, welderType);
    return v == Verdict::Correct || v == Verdict::CorrectWithNote;
}

} // namespace ErrorCatalogue
