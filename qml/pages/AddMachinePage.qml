import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4

// Registers a machine by hand: its welder type, machine type, machine number
// and configuration number make an empty welder file in the store.
Pane {
    id: addPage
    objectName: qsTr("Add machine")

    // Result of the last createEmptyMachine call; -1 while none was made.
    property int addStatus: -1
    // A machine is being written to the store (its result comes with
    // emptyMachineCreated).
    property bool adding: false

    // The fields are 200 wide, or as wide as the longest placeholder needs.
    readonly property real fieldWidth: Math.max(200, Math.ceil(Math.max(typeHint.advanceWidth, nrHint.advanceWidth,
                                                                        configHint.advanceWidth)) + 16)

    TextMetrics { id: typeHint; font: machineTypeField.font; text: machineTypeField.placeholderText }
    TextMetrics { id: nrHint; font: machineNrField.font; text: machineNrField.placeholderText }
    TextMetrics { id: configHint; font: configNrField.font; text: configNrField.placeholderText }

    // Typing starts in the first field.
    Component.onCompleted: machineTypeField.forceActiveFocus()

    function add() {
        // A field of blanks alone counts as empty.
        if (welderTypeBox.currentText.trim() == "" || machineTypeField.text.trim() == ""
                || machineNrField.text.trim() == "" || configNrField.text.trim() == "") {
            resultLabel.text = qsTr("Complete the empty fields")
            resultDialog.failed = false
            resultDialog.open()
            return
        }
        if (adding)
            return
        adding = true
        mainContent.createEmptyMachine(welderTypeBox.currentText, machineTypeField.text, machineNrField.text,
                                       configNrField.text)
    }

    Connections {
        target: mainContent
        function onEmptyMachineCreated(result, detail) {
            if (!addPage.adding)
                return
            addPage.adding = false
            addStatus = result
            if (result === 0)
                resultLabel.text = qsTr("An error occurred while saving the file") + (detail !== "" ? "\n" + detail : "")
            else if (result === 1)
                resultLabel.text = qsTr("The welder has been added to the list")
            else if (result === 2)
                resultLabel.text = qsTr("The welder is already on the list")
            else if (result === 3)
                resultLabel.text = qsTr("Cancelled; the welder was not added")
            resultDialog.failed = result === 0 || result === 3
            resultDialog.open()
        }
    }

    Column {
        id: addColumn
        anchors.fill: parent

        Rectangle {
            id: formArea
            width: parent.width
            height: addColumn.height - buttonRow.height
            color: "transparent"

            KeyFlickable {
                // Its controls take the focus, and it scrolls to them.
                activeFocusOnTab: false
                id: formFlickable
                anchors.fill: parent
                clip: true
                contentHeight: form.height
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: form
                    width: parent.width
                    // The groups keep their own heights; the form stands in
                    // the middle of the area while it fits.
                    y: Math.max(0, Math.round((formFlickable.height - height) / 2))
                    spacing: addPage.height / 10

                    Column {
                        Layout.alignment: Qt.AlignHCenter
                        topPadding: 20
                        spacing: 10

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Welder type")
                        }

                        ComboBox {
                            id: welderTypeBox
                            objectName: "welderTypeBox"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 200
                            model: mainContent.getWelderTypeStringList()
                            Accessible.name: qsTr("Welder type") + ": " + displayText
                            Component.onCompleted: currentIndex = find("BZW")
                        }
                    }

                    Column {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 10

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Machine type")
                        }

                        TextField {
                            id: machineTypeField
                            objectName: "machineTypeField"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: addPage.fieldWidth
                            horizontalAlignment: TextInput.AlignHCenter
                            placeholderText: qsTr("Type machine type")
                            placeholderTextColor: "#616161"
                            Accessible.name: qsTr("Machine type")
                            // Enter adds the machine, as the button does.
                            onAccepted: addPage.add()
                        }
                    }

                    Column {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 10

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Machine number")
                        }

                        TextField {
                            id: machineNrField
                            objectName: "machineNrField"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: addPage.fieldWidth
                            horizontalAlignment: TextInput.AlignHCenter
                            placeholderText: qsTr("Type machine nr")
                            placeholderTextColor: "#616161"
                            Accessible.name: qsTr("Machine number")
                            // Enter adds the machine, as the button does.
                            onAccepted: addPage.add()
                            validator: IntValidator { bottom: 0; top: 20000 }
                        }
                    }

                    Column {
                        Layout.alignment: Qt.AlignHCenter
                        bottomPadding: 20
                        spacing: 10

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Configuration number")
                        }

                        TextField {
                            id: configNrField
                            objectName: "configNrField"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: addPage.fieldWidth
                            horizontalAlignment: TextInput.AlignHCenter
                            placeholderText: qsTr("Type config nr")
                            placeholderTextColor: "#616161"
                            Accessible.name: qsTr("Configuration number")
                            // Enter adds the machine, as the button does.
                            onAccepted: addPage.add()
                            validator: IntValidator { bottom: 0; top: 100 }
                        }
                    }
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

        Row {
            id: buttonRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: parent.width * 0.1
            padding: 5

            Button {
                objectName: "addButton"
                text: qsTr("Add")
                icon.name: "add"
                onClicked: addPage.add()
            }
        }
    }

    AppDialog {
        id: resultDialog
        objectName: "addResultDialog"
        property bool failed: false
        title: failed ? qsTr("Not stored") : qsTr("Info")
        standardButtons: Dialog.Ok
        width: Math.round(Math.min(addPage.width, addPage.height) / 3 * 2)
        height: Math.round(addPage.height) / 3
        x: Math.round((formArea.width - width) / 2)
        y: Math.round((formArea.height - height) / 2)

        Label {
            id: resultLabel
            objectName: "addResultLabel"
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        onAccepted: {
            close()
            if (addStatus !== -1)
                stackView.pop()
        }
    }
}
