import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4
import Fusora.Sites 1.0

// The figures of a site's shown welds: the counts, welds per day (or
// week), results by error code, and a table per operator and per machine.
Item {
    id: figuresTab
    property var weldList: null
    readonly property var figures: weldList ? weldList.figures : ({})

    KeyFlickable {
        id: flick
        objectName: "figuresFlick"
        anchors.fill: parent
        clip: true
        contentHeight: figuresColumn.height
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: figuresColumn
            width: flick.width
            padding: 20
            spacing: 12
            readonly property real innerWidth: width - leftPadding - rightPadding

            GridLayout {
                objectName: "figureCounts"
                width: figuresColumn.innerWidth
                columns: width > 600 ? 4 : 2
                columnSpacing: 16
                rowSpacing: 6
                Repeater {
                    model: [
                        { caption: qsTr("Welds"), value: figuresTab.figures.welds },
                        { caption: qsTr("Failed welds"), value: figuresTab.figures.errors },
                        { caption: qsTr("Machines"), value: (figuresTab.figures.machines || []).length },
                        { caption: qsTr("Operators"), value: (figuresTab.figures.operators || []).length },
                        { caption: qsTr("First weld"), value: figuresTab.figures.firstWeld },
                        { caption: qsTr("Last weld"), value: figuresTab.figures.lastWeld }
                    ]
                    Column {
                        Layout.fillWidth: true
                        Label { text: modelData.caption + ":" }
                        Label {
                            font.bold: true
                            text: modelData.value === undefined ? "" : String(modelData.value)
                        }
                    }
                }
            }

            Label {
                font.bold: true
                font.pixelSize: 16
                text: figuresTab.figures.period === "week" ? qsTr("Welds per week") : qsTr("Welds per day")
            }
            SiteChart {
                objectName: "barsChart"
                width: figuresColumn.innerWidth
                height: 220
                kind: "bars"
                figures: figuresTab.figures
                font: chartFont.font
                correctText: qsTr("Correct")
                failedText: qsTr("Failed")
            }

            Label {
                font.bold: true
                font.pixelSize: 16
                text: qsTr("Results by error code")
            }
            SiteChart {
                objectName: "codesChart"
                width: figuresColumn.innerWidth
                height: implicitHeight
                kind: "codes"
                figures: figuresTab.figures
                font: chartFont.font
            }

            Label {
                font.bold: true
                font.pixelSize: 16
                text: qsTr("Operators")
            }
            SiteTally {
                objectName: "operatorTally"
                width: figuresColumn.innerWidth
                nameTitle: qsTr("Operator")
                entries: figuresTab.figures.operators || []
            }

            Label {
                font.bold: true
                font.pixelSize: 16
                text: qsTr("Machines")
            }
            SiteTally {
                objectName: "machineTally"
                width: figuresColumn.innerWidth
                nameTitle: qsTr("Machine")
                entries: figuresTab.figures.machines || []
            }

            Label { id: chartFont; visible: false }
        }
    }

    Rectangle {
        width: parent.width
        height: 20
        anchors.bottom: parent.bottom
        opacity: 0.3
        gradient: Gradient {
            GradientStop { position: 0; color: Material.background }
            GradientStop { position: 1; color: "gray" }
        }
    }
}
