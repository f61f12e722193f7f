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

QString tr(const char *text)
{
    return QCoreApplication::translate("MainContent", text);
}

} // namespace

QVariantMap build()
{
    const QStringList buttCodes = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const QStringList buttMessages = {
        tr("Weld correct"),
        tr("Power failure"),
        tr("Heating-up pressure too high"),
        tr("Heating-up pressure too low"),
        tr("Heating-up time exceeded"),
        tr("Heating plate temperature too high"),
        tr("Heating plate temperature too low"),
        tr("Joining time exceeded"),
        tr("Cooling pressure too high"),
        tr("Cooling pressure too low")};

    const QStringList electrCodes = {
        "O.K.", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
        "14", "15", "16", "17", "18", "19", "34", "35", "50", "51"};
    const QStringList electrMessages = {
        tr("Weld correct"),
        tr("Incompatible fitting"),
        tr("Short circuit"),
        tr("Circuit break"),
        tr("No regulation - up"),
        tr("No regulation - down"),
        tr("Welding time limit exceeded"),
        tr("Internal damage, output voltage present"),
        tr("Voltage converter defective"),
        tr("Device temperature too high"),
        tr("Power exceeded"),
        tr("Ambient temperature too low"),
        tr("Regulator error"),
        tr("Ambient temperature too high"),
        tr("Incompatible coupler manufacturer"),
        tr("Changing the fitting after the identification process"),
        tr("Incorrect barcode"),
        tr("Supply voltage too high"),
        tr("Time error"),
        tr("Process aborted by the operator"),
        tr("Power failure during welding"),
        tr("Power failure during cooling - weld correct"),
        tr("Device temperature too high - weld correct"),
        tr("Power failure during cooling - weld correct"),
        tr("Device temperature too high - weld correct")};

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

} // namespace ErrorCatalogue
