import QtQuick 2.14
import QtQuick.Controls 2.14

// The machine's page. For now it names the machine; its tabs, weld list,
// reports and cloud exchange come later.
Page {
    id: welderPage
    property var welderData: 0
    objectName: welderData ? welderData.machineType + "_" + welderData.machineNr + "_" + welderData.configNr : ""

    Label {
        objectName: "welderNameLabel"
        anchors.centerIn: parent
        font.pixelSize: 20
        text: welderPage.objectName
    }
}
