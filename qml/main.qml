import QtQuick 2.14
import QtQuick.Controls 2.14

ApplicationWindow {
    id: window
    visible: true
    width: 850
    height: 700
    title: qsTr("Fusora")

    Component.onCompleted: {
        mainContent.loadFiles()
        mainContent.setIsInitialLoadingFiles(false)
    }

    ListView {
        id: welderTable
        anchors.fill: parent
        model: mainContent.welderList
        delegate: ItemDelegate {
            width: welderTable.width
            text: modelData.machineType + "_" + modelData.machineNr + "_" + modelData.configNr
        }
        Connections {
            target: mainContent
            function onFilesChanged() { welderTable.model = mainContent.welderList }
        }
    }

    Label {
        anchors.centerIn: parent
        visible: welderTable.count === 0
        text: qsTr("No welders in memory")
    }
}
