import QtQuick 2.14
import QtQuick.Controls 2.14

// A report on its way: its pages done of how many, and Cancel (Esc, or
// Enter on the focused button), which ends it and leaves no file of it.
AppDialog {
    id: dialog
    parent: Overlay.overlay
    closePolicy: Popup.CloseOnEscape
    title: qsTr("Report creating")
    standardButtons: Dialog.Cancel

    // Whether the user cancelled the report: its end then shows nothing.
    property bool cancelled: false

    // Opens for a report the page starts next.
    function reportLoading() {
        cancelled = false
        mainContent.setIsPdfLoading(true)
        open()
    }

    Component.onCompleted: firstField = standardButton(Dialog.Cancel)
    onRejected: {
        cancelled = true
        mainContent.cancelReport()
    }

    // Cancel is the dialog's one action.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened
        onActivated: dialog.reject()
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 10

        Label {
            objectName: "reportProgressLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Label.WordWrap
            text: mainContent.reportPageCount > 0
                  ? qsTr("%1 of %2 pages done").arg(mainContent.reportPagesDone).arg(mainContent.reportPageCount)
                  : qsTr("Creating report...")
        }
        ProgressBar {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width * 0.6, 400)
            from: 0
            to: Math.max(1, mainContent.reportPageCount)
            value: mainContent.reportPagesDone
            indeterminate: mainContent.reportPageCount === 0
        }
    }
}
