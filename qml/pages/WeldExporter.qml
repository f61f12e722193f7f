import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Layouts 1.4
import Qt.labs.settings 1.1
import Qt.labs.platform 1.1 as LabsDialogs

// The export of a page's welds as other programs read them, the same files
// as fusora-cli export writes: CSV for spreadsheets (the welder page's
// columns; the field separator and the language of captions and results
// chosen here) or JSON for scripts (format 1). The choice, then the file
// dialog, then the file is written without holding up the window, and the
// result says how many welds went where.
Item {
    id: exporter

    // The page the dialogs cover, and its weld list.
    property Item page: null
    property var weldList: null
    // The rows of the list to write, in that order; none: every shown weld.
    property var rows: []
    readonly property int weldCount: rows.length > 0 ? rows.length : (weldList ? weldList.count : 0)
    // An export of this page is being written.
    property bool writing: false

    function open(rowList) {
        rows = rowList || []
        chooseDialog.open()
    }

    // Writes the welds into `file` (a file URL) as chosen.
    function write(file) {
        writing = true
        progressDialog.open()
        mainContent.exportWelds(weldList, rows, file, exportSettings.format, exportSettings.separator,
                                exportSettings.polish)
    }

    Settings {
        id: exportSettings
        category: "weldExport"
        property string format: "csv"
        property string separator: ","
        property bool polish: false
    }

    Connections {
        target: mainContent
        function onWeldsExported(written, message) {
            if (!exporter.writing)
                return
            exporter.writing = false
            progressDialog.close()
            resultDialog.written = written
            resultLabel.text = message
            resultDialog.open()
        }
    }

    component PageDialog: AppDialog {
        parent: Overlay.overlay
        width: Math.round(Math.min(exporter.page ? exporter.page.width : 600, 560))
        x: Math.round(((exporter.page ? exporter.page.width : width) - width) / 2)
        y: Math.round(((exporter.page ? exporter.page.height : height) - height) / 3) + pageTop
    }

    PageDialog {
        id: chooseDialog
        objectName: "exportDialog"
        title: qsTr("Export welds")
        standardButtons: Dialog.Ok | Dialog.Cancel

        onAccepted: {
            exportSettings.format = jsonButton.checked ? "json" : "csv"
            exportSettings.separator = [",", ";", "\t"][separatorBox.currentIndex]
            exportSettings.polish = languageBox.currentIndex === 1
            fileDialog.folder = mainContent.fileDialogFolder("weldExport")
            fileDialog.open()
            // The offered name, once the dialog can show it.
            fileDialog.currentFile = mainContent.exportFileUrl(exporter.weldList, exportSettings.format)
        }
        onAboutToShow: {
            jsonButton.checked = exportSettings.format === "json"
            csvButton.checked = !jsonButton.checked
            separatorBox.currentIndex = Math.max(0, [",", ";", "\t"].indexOf(exportSettings.separator))
            languageBox.currentIndex = exportSettings.polish ? 1 : 0
        }

        ColumnLayout {
            width: parent.width
            spacing: 12

            Label {
                objectName: "exportCountLabel"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Welds to write: %1").arg(exporter.weldCount)
            }
            RowLayout {
                spacing: 8
                RadioButton {
                    id: csvButton
                    objectName: "csvButton"
                    text: qsTr("CSV for spreadsheets")
                    checked: true
                }
                RadioButton {
                    id: jsonButton
                    objectName: "jsonButton"
                    text: qsTr("JSON for scripts")
                }
            }
            GridLayout {
                columns: 2
                columnSpacing: 10
                enabled: csvButton.checked
                Label { text: qsTr("Field separator") + ":" }
                ComboBox {
                    id: separatorBox
                    objectName: "separatorBox"
                    Layout.preferredWidth: 200
                    model: [qsTr("Comma"), qsTr("Semicolon"), qsTr("Tab")]
                    Accessible.name: qsTr("Field separator") + ": " + displayText
                }
                Label { text: qsTr("Captions and results in") + ":" }
                ComboBox {
                    id: languageBox
                    objectName: "exportLanguageBox"
                    Layout.preferredWidth: 200
                    model: ["English", "Polski"]
                    Accessible.name: qsTr("Captions and results in") + ": " + displayText
                }
            }
        }
    }

    LabsDialogs.FileDialog {
        id: fileDialog
        objectName: "exportFileDialog"
        title: qsTr("Export welds")
        fileMode: LabsDialogs.FileDialog.SaveFile
        nameFilters: exportSettings.format === "json" ? [qsTr("JSON files") + " (*.json)"]
                                                      : [qsTr("CSV files") + " (*.csv)"]
        defaultSuffix: exportSettings.format
        onAccepted: exporter.write(file)
    }

    PageDialog {
        id: progressDialog
        objectName: "exportProgressDialog"
        title: qsTr("Export welds")
        closePolicy: Popup.NoAutoClose

        Column {
            width: parent.width
            spacing: 10
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: progressDialog.visible
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Writing the welds…")
            }
        }
    }

    PageDialog {
        id: resultDialog
        objectName: "exportResultDialog"
        property bool written: false
        title: written ? qsTr("Exported") : qsTr("Not exported")
        standardButtons: Dialog.Ok
        onAccepted: close()

        Label {
            id: resultLabel
            objectName: "exportResultLabel"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
    }
}
