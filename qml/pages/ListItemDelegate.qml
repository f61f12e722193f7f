import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14

// One row of the welder and weld lists: a bold main text, up to four small
// texts around it, a coloured status text and an arrow at the right. The
// list that uses it places its own MouseArea inside.
Item {
    id: listItem
    objectName: "listRow"
    width: parent ? parent.width : 0
    implicitWidth: parent ? parent.width : 0
    height: 70
    implicitHeight: 70

    property alias text: mainText.text
    property int number: 0
    property string errorText: ""
    property string errorTextColor: "transparent"
    property string smallErrorText: ""
    property string smallText: ""
    property string smallText2: ""
    property string smallText3: ""
    property string smallText4: ""
    // The keyboard's current row of its list.
    property bool current: false
    // Verdict colours dark enough to read as small text on the light
    // background (WCAG AA).
    readonly property color goodColor: "#1b5e20"
    readonly property color badColor: "#c62828"

    Accessible.role: Accessible.ListItem
    Accessible.name: [text, errorText, smallText, smallText2, smallText3, smallText4]
                     .filter(function (part) { return part !== "" }).join(", ")
    Accessible.selected: current

    Rectangle {
        objectName: "currentMark"
        anchors.fill: parent
        color: "#fff3cd"
        border.color: "#ffb300"
        border.width: 2
        visible: listItem.current
    }

    // The small texts stand in two columns: the second one 150 from the
    // left edge, or nearer the middle of a wide row; each column elides
    // what does not fit instead of running into the next. A left text
    // with nothing beside it may use the whole row.
    readonly property real secondColumnX: Math.max(150, Math.round(width * 0.45))

    Rectangle {
        objectName: "separator"
        height: 1
        color: "#424246"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 25
        anchors.rightMargin: 25
        visible: typeof index === "undefined" || index !== 0
    }

    Text {
        id: mainText
        objectName: "mainText"
        text: typeof modelData === "undefined" ? "" : modelData
        font.pixelSize: 14
        font.bold: true
        color: "black"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 30
    }

    Text {
        id: statusText
        objectName: "statusText"
        text: listItem.errorText
        font.pixelSize: 14
        color: listItem.errorTextColor
        horizontalAlignment: Text.AlignHCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: arrow.left
        anchors.rightMargin: listItem.width / 10 - 3 * listItem.errorText.length
    }

    Text {
        objectName: "smallErrorText"
        text: listItem.smallErrorText
        font.pixelSize: 12
        color: listItem.badColor
        anchors.top: statusText.bottom
        anchors.horizontalCenter: statusText.horizontalCenter
    }

    Text {
        text: listItem.smallText
        font.pixelSize: 12
        color: "black"
        width: listItem.smallText2 === "" ? Math.max(0, arrow.x - 30 - 10) : listItem.secondColumnX - 30 - 10
        elide: Text.ElideRight
        anchors.bottom: mainText.top
        anchors.bottomMargin: 5
        anchors.left: parent.left
        anchors.leftMargin: 30
    }

    Text {
        text: listItem.smallText2
        font.pixelSize: 12
        color: "black"
        width: Math.max(0, arrow.x - listItem.secondColumnX - 10)
        elide: Text.ElideRight
        anchors.bottom: mainText.top
        anchors.bottomMargin: 5
        anchors.left: parent.left
        anchors.leftMargin: listItem.secondColumnX
    }

    Text {
        text: listItem.smallText3
        font.pixelSize: 12
        color: "black"
        width: listItem.smallText4 === "" ? Math.max(0, arrow.x - 30 - 10) : listItem.secondColumnX - 30 - 10
        elide: Text.ElideRight
        anchors.top: mainText.bottom
        anchors.topMargin: 5
        anchors.left: parent.left
        anchors.leftMargin: 30
    }

    Text {
        text: listItem.smallText4
        font.pixelSize: 12
        color: "black"
        width: Math.max(0, arrow.x - listItem.secondColumnX - 10)
        elide: Text.ElideRight
        anchors.top: mainText.bottom
        anchors.topMargin: 5
        anchors.left: parent.left
        anchors.leftMargin: listItem.secondColumnX
    }

    Image {
        id: arrow
        objectName: "arrow"
        source: "qrc:/icons/fusora/24x24/right.png"
        asynchronous: true
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
    }
}
