import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Layouts 1.4
import Qt.labs.platform 1.1 as LabsDialogs

// The end of a report: where the file is (the next report of its kind
// replaces it), whether a PDF viewer could show it, a copy the user keeps
// under a name that says what it holds, and the folder in the file manager.
AppDialog {
    id: dialog
    objectName: "reportFinishedDialog"
    modal: true
    focus: true
    parent: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width : 600, 640)
    x: Math.round(((Overlay.overlay ? Overlay.overlay.width : width) - width) / 2)
    y: Math.round(((Overlay.overlay ? Overlay.overlay.height : height) - height) / 2)
    title: report.written ? qsTr("Report ready") : qsTr("Report not written")
    standardButtons: Dialog.Close

    readonly property var report: mainContent.lastReport
    // What became of the last copy or folder request in this dialog.
    property string note: ""

    function show() {
        note = ""
        open()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        Label {
            objectName: "reportStateLabel"
            Layout.fillWidth: true
            wrapMode: Label.Wrap
            text: !dialog.report.written ? qsTr("The report could not be written to this file:")
                  : dialog.report.viewerOpened ? qsTr("The report is open in your PDF viewer. It is kept here until the next report of its kind replaces it:")
                  : qsTr("No PDF viewer could be started. Open the report yourself; it is kept here until the next report of its kind replaces it:")
        }
        // The whole path, on as many lines as it needs, to be copied.
        TextArea {
            objectName: "reportPathField"
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: TextArea.WrapAnywhere
            text: dialog.report.path || ""
        }
        Label {
            objectName: "reportNoteLabel"
            Layout.fillWidth: true
            wrapMode: Label.Wrap
            visible: text !== ""
            text: dialog.note
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 20
            Button {
                objectName: "saveReportCopyButton"
                text: qsTr("Save a copy…")
                icon.name: "save"
                enabled: dialog.report.written === true
                onClicked: {
                    copyDialog.folder = mainContent.fileDialogFolder("reportCopy")
                    copyDialog.open()
                    // The offered name, once the dialog can show it.
                    copyDialog.currentFile = mainContent.reportCopyUrl()
                }
            }
            Button {
                objectName: "showReportFolderButton"
                text: qsTr("Show in folder")
                icon.name: "file"
                onClicked: {
                    if (!mainContent.showReportInFolder())
                        dialog.note = qsTr("No file manager could be started.")
                }
            }
        }
    }

    LabsDialogs.FileDialog {
        id: copyDialog
        objectName: "reportCopyDialog"
        title: qsTr("Save a copy of the report")
        fileMode: LabsDialogs.FileDialog.SaveFile
        nameFilters: [qsTr("PDF files") + " (*.pdf)"]
        defaultSuffix: "pdf"
        onAccepted: dialog.note = mainContent.saveReportCopy(file)
                    ? qsTr("Copy saved: %1").arg(mainContent.lastReport.copyPath)
                    : qsTr("The copy could not be saved there.")
    }
}
