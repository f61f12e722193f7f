import QtQuick 2.14
import QtQuick.Controls 2.14

// A table of welds, failed welds and error rate per name (operator or
// machine), as the site's figures give them; names wrap, never cut.
Column {
    id: tally
    property string nameTitle: ""
    property var entries: []

    readonly property real numberWidth: width * 0.17

    Repeater {
        model: [{ name: tally.nameTitle, welds: qsTr("Welds"), errors: qsTr("Failed"),
                  rate: qsTr("Error rate"), heading: true }].concat(tally.entries)

        Row {
            id: tallyRow
            readonly property var values: modelData
            readonly property bool heading: modelData.heading === true
            width: tally.width

            Label {
                width: tally.width - 3 * tally.numberWidth
                padding: 4
                wrapMode: Label.WordWrap
                font.bold: tallyRow.heading
                text: tallyRow.values.name
            }
            Repeater {
                model: ["welds", "errors", "rate"]
                Label {
                    width: tally.numberWidth
                    padding: 4
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Label.WordWrap
                    font.bold: tallyRow.heading
                    color: !tallyRow.heading && modelData === "errors" && tallyRow.values.errors > 0 ? "#c62828" : "#212121"
                    text: tallyRow.heading || modelData !== "rate" ? String(tallyRow.values[modelData])
                                                                   : (100 * tallyRow.values.rate).toFixed(1) + " %"
                }
            }
        }
    }
}
