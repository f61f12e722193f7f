import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4
import Qt.labs.platform 1.1 as LabsDialogs
import QtPositioning 5.14

// New welder data enter here: welder files chosen in a file dialog, or a
// machine read over the serial port (desktop) or Bluetooth (mobile).
Pane {
    id: readPage
    objectName: qsTr("Read data")

    readonly property bool isDesktop: Qt.platform.os === "windows" || Qt.platform.os === "linux"
                                      || Qt.platform.os === "osx"
    readonly property bool isMobile: Qt.platform.os === "android" || Qt.platform.os === "ios"
    // The keyboard starts on the file import.
    readonly property Item initialFocus: fileReadButton

    // Leaving while a machine sends ends the transfer: ask first.
    readonly property string leaveWarning: mainContent.isTransferUnderway
        ? qsTr("The transfer is not finished; leaving ends it and stores nothing") : ""

    // Ctrl+I: the file dialog of the import.
    function chooseFiles() {
        fileDialog.open()
    }

    function setRunning() {
        mainContent.setReadDataLogMessage(qsTr("Receiving data..."))
        mainContent.setIsBusy(true)
    }

    // The chosen files go on as the file URLs they are, so that names with
    // "#" or "%" reach the store unchanged.
    function importFiles(urls) {
        mainContent.rememberFileDialogFolder("import", urls)
        setRunning()
        delayTimer.setTimeout(function () { mainContent.saveWeldersFromFiles(urls) }, 10)
    }

    Component.onCompleted: {
        mainContent.checkBluetoothAvailability()
        mainContent.checkBluetoothActivation()
        mainContent.setReadDataLogMessage("")
        // Every visit starts clean, whatever an earlier one left behind.
        mainContent.resetReadState()
        if (isMobile)
            mainContent.checkGPSAvailability()
    }

    Component.onDestruction: {
        mainContent.checkBluetoothAvailability()
        mainContent.checkBluetoothActivation()
        mainContent.bluetoothStopSearching()
        mainContent.bluetoothDisconnect()
        mainContent.serialDisconnect()
        mainContent.setBluetoothDevices("")
        mainContent.setSerialDevices("")
        mainContent.resetReadState()
    }

    Column {
        id: readColumn
        anchors.fill: parent

        Item {
            width: readColumn.width
            height: readColumn.height - busyIndicator.height - footer.height

            GridLayout {
                id: outerGrid
                objectName: "outerGrid"
                anchors.fill: parent
                anchors.margins: 50
                rowSpacing: 20
                columnSpacing: 20
                flow: width > height ? GridLayout.LeftToRight : GridLayout.TopToBottom

                Rectangle {
                    objectName: "fileCell"
                    color: "transparent"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: fileColumn.implicitWidth
                    implicitHeight: fileColumn.implicitHeight

                    Column {
                        id: fileColumn
                        anchors.centerIn: parent
                        spacing: 20

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Read from files") + ":"
                        }

                        Button {
                            id: fileReadButton
                            objectName: "fileReadButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Read")
                            icon.name: "file"
                            onClicked: fileDialog.open()
                        }
                    }
                }

                Rectangle {
                    objectName: "machineCell"
                    color: "transparent"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: machineColumn.implicitWidth
                    implicitHeight: machineColumn.implicitHeight

                    Column {
                        id: machineColumn
                        anchors.centerIn: parent
                        spacing: 20

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Read from machine") + ":"
                        }

                        GridLayout {
                            anchors.horizontalCenter: parent.horizontalCenter
                            rowSpacing: 10
                            columnSpacing: 10
                            flow: outerGrid.width <= outerGrid.height ? GridLayout.LeftToRight : GridLayout.TopToBottom

                            GroupBox {
                                id: serialGroup
                                objectName: "serialGroup"
                                Layout.margins: 10
                                title: qsTr("Serial")
                                visible: readPage.isDesktop

                                label: Label {
                                    x: serialGroup.leftPadding
                                    width: serialGroup.availableWidth
                                    text: serialGroup.title
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                }

                                Column {
                                    spacing: 10

                                    ComboBox {
                                        id: serialBox
                                        objectName: "serialBox"
                                        // Wide enough for the longest entry
                                        // (a port's name and description),
                                        // within the page.
                                        property real widestEntry: {
                                            var widest = 0
                                            for (var i = 0; i < mainContent.serialDevices.length; ++i)
                                                widest = Math.max(widest, serialBoxMetrics.advanceWidth(mainContent.serialDevices[i]))
                                            return Math.ceil(widest)
                                        }
                                        width: Math.min(Math.max(200, widestEntry + leftPadding + rightPadding
                                                                 + contentItem.leftPadding + contentItem.rightPadding),
                                                        Math.max(200, readPage.availableWidth - 160))
                                        model: mainContent.serialDevices
                                        Accessible.name: serialGroup.title + ": " + displayText

                                        // The port a machine was read from last.
                                        Connections {
                                            target: mainContent
                                            function onSerialDeviceCaptured() {
                                                var preferred = mainContent.preferredSerialEntry()
                                                if (preferred >= 0)
                                                    serialBox.currentIndex = preferred
                                            }
                                        }

                                        FontMetrics {
                                            id: serialBoxMetrics
                                            font: serialBox.font
                                        }
                                    }

                                    Label {
                                        objectName: "serialConnectionErrorLabel"
                                        color: "#c62828"
                                        text: qsTr("Connection error")
                                        visible: mainContent.isConnectionError
                                    }

                                    Label {
                                        objectName: "serialListEmptyLabel"
                                        color: "#c62828"
                                        text: qsTr("Device list is empty")
                                        visible: mainContent.isDeviceListEmpty
                                    }

                                    Label {
                                        objectName: "portOpenedLabel"
                                        color: "#1b5e20"
                                        text: qsTr("Port opened")
                                        visible: mainContent.isSerialOpened
                                    }

                                    Row {
                                        spacing: 20

                                        Button {
                                            objectName: "serialSearchButton"
                                            text: qsTr("Search")
                                            icon.name: "search"
                                            enabled: !mainContent.isSerialOpened
                                            onClicked: mainContent.onSerialSearchButtonClicked()
                                        }

                                        Button {
                                            objectName: "serialConnectButton"
                                            icon.name: "serial"
                                            enabled: serialBox.currentText !== ""
                                            text: mainContent.isSerialOpened === false ? qsTr("Connect") : qsTr("Disconnect")
                                            onClicked: {
                                                if (mainContent.isSerialOpened === false)
                                                    mainContent.onSerialConnectButtonClicked(serialBox.currentText)
                                                else
                                                    mainContent.serialDisconnect()
                                            }
                                        }
                                    }
                                }
                            }

                            GroupBox {
                                id: bluetoothGroup
                                objectName: "bluetoothGroup"
                                Layout.margins: 10
                                title: qsTr("Bluetooth")
                                visible: readPage.isMobile && mainContent.isBluetoothValid

                                label: Label {
                                    x: bluetoothGroup.leftPadding
                                    width: bluetoothGroup.availableWidth
                                    text: bluetoothGroup.title
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                }

                                Column {
                                    spacing: 10

                                    ComboBox {
                                        id: bluetoothBox
                                        objectName: "bluetoothBox"
                                        width: 200
                                        model: mainContent.bluetoothDevices
                                        Accessible.name: bluetoothGroup.title + ": " + displayText
                                        onActivated: {
                                            mainContent.checkBluetoothAvailability()
                                            mainContent.checkBluetoothActivation()
                                            mainContent.checkGPSAvailability()
                                        }
                                    }

                                    Label {
                                        color: "#c62828"
                                        text: qsTr("Bluetooth is turned off")
                                        visible: !mainContent.isBluetoothOn
                                    }

                                    Label {
                                        color: "#c62828"
                                        text: qsTr("GPS module is not valid")
                                        visible: !mainContent.isGPSValid
                                    }

                                    Label {
                                        color: "#c62828"
                                        text: mainContent.isGPSOn ? qsTr("Searching error") : qsTr("Localization service is OFF")
                                        visible: mainContent.isSearchingError
                                    }

                                    Label {
                                        color: "#c62828"
                                        text: qsTr("Connection error")
                                        visible: mainContent.isConnectionError
                                    }

                                    Label {
                                        color: "#c62828"
                                        text: qsTr("Device list is empty")
                                        visible: mainContent.isDeviceListEmpty
                                    }

                                    Label {
                                        color: "#1b5e20"
                                        text: qsTr("Connected")
                                        visible: mainContent.isBluetoothConnected
                                    }

                                    Row {
                                        spacing: 20

                                        Button {
                                            objectName: "bluetoothSearchButton"
                                            icon.name: "search"
                                            enabled: !mainContent.isBluetoothConnecting && !mainContent.isBluetoothConnected
                                            text: mainContent.isBluetoothSearching ? qsTr("Stop") : qsTr("Search")
                                            onClicked: {
                                                if (mainContent.isBluetoothSearching == false)
                                                    mainContent.onBluetoothSearchButtonClicked()
                                                else
                                                    mainContent.bluetoothStopSearching()
                                            }
                                        }

                                        Button {
                                            objectName: "bluetoothConnectButton"
                                            enabled: bluetoothBox.currentText !== ""
                                            text: mainContent.isBluetoothConnected === false ? qsTr("Connect") : qsTr("Disconnect")
                                            icon.name: mainContent.isBluetoothConnected === false ? "bluetooth" : "bluetoothDisconnect"
                                            onClicked: {
                                                if (mainContent.isBluetoothConnected === false)
                                                    mainContent.onBluetoothConnectButtonClicked(bluetoothBox.currentText)
                                                else
                                                    mainContent.bluetoothDisconnect()
                                            }
                                        }
                                    }
                                }
                            }

                            Column {
                                objectName: "bluetoothRetryPanel"
                                Layout.margins: 10
                                spacing: 10
                                visible: readPage.isMobile && !mainContent.isBluetoothValid

                                Label {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: qsTr("No Bluetooth connection")
                                }

                                Button {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: qsTr("Try again")
                                    icon.name: "bluetoothSearching"
                                    onClicked: {
                                        mainContent.checkBluetoothAvailability()
                                        mainContent.checkBluetoothActivation()
                                        mainContent.checkGPSAvailability()
                                    }
                                }
                            }
                        }

                        // The hint to start the machine's data output, then
                        // what the transfer has brought so far.
                        Label {
                            objectName: "transferProgressLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            width: Math.min(implicitWidth, readPage.availableWidth - 100)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Label.WordWrap
                            text: mainContent.transferProgress
                            visible: text !== ""
                        }
                    }
                }
            }
        }

        BusyIndicator {
            id: busyIndicator
            objectName: "busyIndicator"
            height: 50
            width: height
            anchors.horizontalCenter: parent.horizontalCenter
            running: mainContent.isBusy
        }

        Rectangle {
            id: footer
            width: parent.width
            height: statusLabel.height + 5
            color: Material.accent

            Label {
                id: statusLabel
                objectName: "statusLabel"
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                // Dark on amber: white would be hard to read.
                color: "#212121"
                leftPadding: 10
                wrapMode: Label.WordWrap
                text: mainContent.readDataLogMessage
            }
        }
    }

    Connections {
        target: mainContent
        function onIsDataTransferCompletedChanged() {
            if (mainContent.isDataTransferCompleted === true)
                resultDialog.open()
        }
    }

    AppDialog {
        id: resultDialog
        objectName: "transferResultDialog"
        // Titled by what failed when nothing was stored.
        title: mainContent.isLastReadStored ? qsTr("Info") : qsTr("Not stored")
        standardButtons: Dialog.Ok
        // An import of several files lists every file: the dialog grows
        // for it (up to most of the page) and scrolls beyond that.
        readonly property bool isReport: mainContent.importReport !== ""
        width: isReport ? Math.round(Math.min(readPage.width * 0.9, Math.max(readPage.width / 2, 560)))
                        : Math.round(Math.min(readPage.width, readPage.height) / 3 * 2)
        height: isReport ? Math.round(Math.min(readPage.height * 0.8,
                                               Math.max(readPage.height / 3, implicitHeaderHeight + implicitFooterHeight
                                                        + topPadding + bottomPadding + resultLabel.implicitHeight)))
                         : Math.round(readPage.height) / 3
        x: Math.round((readColumn.width - width) / 2)
        y: Math.round((readColumn.height - height) / 3)

        KeyFlickable {
            id: resultFlickable
            objectName: "transferResultFlickable"
            anchors.fill: parent
            clip: true
            contentHeight: Math.max(height, resultLabel.implicitHeight)
            ScrollBar.vertical: ScrollBar {}

            Label {
                id: resultLabel
                objectName: "transferResultLabel"
                // Machine names come from the machines: never markup.
                textFormat: Text.PlainText
                width: resultFlickable.width
                height: resultFlickable.contentHeight
                wrapMode: Label.WordWrap
                horizontalAlignment: resultDialog.isReport ? Text.AlignLeft : Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: mainContent.importReport !== "" ? mainContent.importReport
                      : mainContent.transferResult !== "" ? mainContent.readDataLogMessage + "\n" + mainContent.transferResult
                      : mainContent.readDataLogMessage
            }
        }

        function finish() {
            mainContent.setIsDataTransferCompleted(false)
            close()
            stackView.pop()
        }

        onAccepted: finish()
        onRejected: finish()
    }

    LabsDialogs.FileDialog {
        id: fileDialog
        objectName: "fileDialog"
        title: qsTr("Please choose a valid welder file")
        fileMode: LabsDialogs.FileDialog.OpenFiles
        // Where files were last chosen, else the home folder.
        folder: mainContent.fileDialogFolder("import")
        // One filter for every file the program reads, then each kind.
        nameFilters: mainContent.importNameFilters()
        onAccepted: readPage.importFiles(files)
    }

    Timer {
        id: delayTimer
        objectName: "delayTimer"

        // Runs cb once, delayTime ms from now, and leaves the timer clean
        // for the next use.
        function setTimeout(cb, delayTime) {
            delayTimer.interval = delayTime
            delayTimer.repeat = false
            delayTimer.triggered.connect(cb)
            delayTimer.triggered.connect(function release() {
                delayTimer.triggered.disconnect(cb)
                delayTimer.triggered.disconnect(release)
            })
            delayTimer.start()
        }
    }
}
