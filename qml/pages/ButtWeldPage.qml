import QtQuick 2.14

// A weld of a butt-fusion welder ("BZW").
WeldPage {
    context: "ButtWeldPage"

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
        [{ caption: QT_TR_NOOP("Material"), keys: ["material"] },
         { caption: QT_TR_NOOP("Weld. angle"), keys: ["angle"] }],
        [{ caption: QT_TR_NOOP("Diameter"), unit: QT_TR_NOOP("[mm]"), keys: ["diameter"] },
         { caption: QT_TR_NOOP("Amb. temp."), unit: QT_TR_NOOP("[°C]"), keys: ["temp"] }],
        [{ caption: QT_TR_NOOP("SDR"), keys: ["SDR"] },
         { caption: QT_TR_NOOP("Wall thick."), unit: QT_TR_NOOP("[mm]"), keys: ["calcWall"] }],
        [{ caption: QT_TR_NOOP("Ruller"), keys: ["ruller"],
           values: { "0": QT_TR_NOOP("No"), "1": QT_TR_NOOP("Enabled"), "2": QT_TR_NOOP("Disabled") } },
         { caption: QT_TR_NOOP("Unit press."), unit: QT_TR_NOOP("[N/mm^2]"), keys: ["unitP"] }],
        [{ caption: QT_TR_NOOP("Drag press."), unit: QT_TR_NOOP("[bar]"), keys: ["dragP"] },
         { caption: QT_TR_NOOP("Mill press."), unit: QT_TR_NOOP("[bar]"), keys: ["millP"] }],
        [{ caption: QT_TR_NOOP("Req. heat. pl. temp."), unit: QT_TR_NOOP("[°C]"), keys: ["reqHeatPlateT"] },
         { caption: QT_TR_NOOP("Heat pl. temp."), unit: QT_TR_NOOP("[°C]"), keys: ["heatPlateT"] }],
        [{ caption: QT_TR_NOOP("Req. align. press."), unit: QT_TR_NOOP("[bar]"), keys: ["reqAlignP"] },
         { caption: QT_TR_NOOP("Align. press."), unit: QT_TR_NOOP("[bar]"), keys: ["alignP"] }],
        [{ caption: QT_TR_NOOP("Align. time"), unit: QT_TR_NOOP("[s]"), keys: ["alignTime"] },
         { caption: QT_TR_NOOP("Heat-up press."), unit: QT_TR_NOOP("[bar]"), keys: ["heatUpP"] }],
        [{ caption: QT_TR_NOOP("Req. heat-up time"), unit: QT_TR_NOOP("[s]"), keys: ["reqHeatUpTime"] },
         { caption: QT_TR_NOOP("Heat-up time"), unit: QT_TR_NOOP("[s]"), keys: ["heatUpTime"] }],
        [{ caption: QT_TR_NOOP("Max. changeov. time"), unit: QT_TR_NOOP("[s]"), keys: ["maxChangeoverTime"] },
         { caption: QT_TR_NOOP("Changeov. time"), unit: QT_TR_NOOP("[s]"), keys: ["changeoverTime"] }],
        [{ caption: QT_TR_NOOP("Max. join. time"), unit: QT_TR_NOOP("[s]"), keys: ["maxJoinTime"] },
         { caption: QT_TR_NOOP("Join. time"), unit: QT_TR_NOOP("[s]"), keys: ["joinTime"] }],
        [{ caption: QT_TR_NOOP("Req. cool. press."), unit: QT_TR_NOOP("[bar]"), keys: ["reqCoolP"] },
         { caption: QT_TR_NOOP("Cool. press."), unit: QT_TR_NOOP("[bar]"), keys: ["coolP"] }],
        [{ caption: QT_TR_NOOP("Req. cool. time"), unit: QT_TR_NOOP("[min]"), keys: ["reqCoolTime"] },
         { caption: QT_TR_NOOP("Cool. time"), unit: QT_TR_NOOP("[min]"), keys: ["coolTime"] }]
    ]
}
