import QtQuick 2.14

// A weld of a welder for pre-insulated joints ("ZEVp", "ZEVx").
WeldPage {
    context: "PreInsWeldPage"

    // The texts of the shared design, in this page's catalogue context.
    readonly property var designTexts: [QT_TR_NOOP("Weld nr"), QT_TR_NOOP("Info"), QT_TR_NOOP("Location"),
        QT_TR_NOOP("Report"), QT_TR_NOOP("No GPS data"), QT_TR_NOOP("No Internet connection"),
        QT_TR_NOOP("Try again"), QT_TR_NOOP("Report creating"), QT_TR_NOOP("Creating report..."),
        QT_TR_NOOP("No description for this error number")]

    fields: [
        [{ caption: QT_TR_NOOP("Date"), keys: ["date", "time"] },
         { caption: QT_TR_NOOP("Error nr"), keys: ["errorNr"] }],
        [{ caption: QT_TR_NOOP("Investor"), keys: ["investor"] },
         { caption: QT_TR_NOOP("Contractor"), keys: ["contractor"] }],
        [{ caption: QT_TR_NOOP("Operator"), keys: ["operatorr"] },
         { caption: QT_TR_NOOP("Construction"), keys: ["construction"] }],
        [{ caption: QT_TR_NOOP("Doc nr"), keys: ["docNr"] },
         { caption: QT_TR_NOOP("Program"), keys: ["program"] }],
        [{ caption: QT_TR_NOOP("Diameter"), unit: QT_TR_NOOP("[mm]"), keys: ["diameter"] },
         { caption: QT_TR_NOOP("Amb. temp."), unit: QT_TR_NOOP("[°C]"), keys: ["temp"] }],
        [{ caption: QT_TR_NOOP("Meas. resistance"), unit: QT_TR_NOOP("[mΩ]"), keys: ["measResist"] },
         { caption: QT_TR_NOOP("Cor. resistance"), unit: QT_TR_NOOP("[mΩ]"), keys: ["corResist"] }],
        [{ caption: QT_TR_NOOP("Current"), unit: QT_TR_NOOP("[A]"), keys: ["current"] },
         { caption: QT_TR_NOOP("Voltage"), unit: QT_TR_NOOP("[V]"), keys: ["voltage"] }],
        [{ caption: QT_TR_NOOP("Phase 1 time"), unit: QT_TR_NOOP("[s]"), keys: ["phase1Time"] },
         { caption: QT_TR_NOOP("Total time"), unit: QT_TR_NOOP("[s]"), keys: ["totalTime"] }],
        [{ caption: QT_TR_NOOP("Req. cool. time"), unit: QT_TR_NOOP("[min]"), keys: ["reqCoolTime"] },
         { caption: QT_TR_NOOP("Cool. time"), unit: QT_TR_NOOP("[min]"), keys: ["coolTime"] }],
        [{ caption: QT_TR_NOOP("TWR"), unit: QT_TR_NOOP("[1/MK]"), keys: ["TWR"] }]
    ]
}
