import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14

// The cloud exchange of the welder page's info tab: "Send" and "Get", the
// login dialog, progress, the outcome, and the remembered password. The
// sign-in, upload and download are mainContent's; so is the remembered
// password (a flag in the settings, the password in the platform's
// credential store). A successful exchange ends the welder page.
//
// Its texts belong to the welder page's catalogue context.
Row {
    id: cloud

    // The welder page; its objectName is the welder name.
    property Item page: null
    readonly property string welderName: page ? page.objectName : ""

    // This page started the exchange that is running.
    property bool exchanging: false
    // It gets the machine from the cloud (else it sends it).
    property bool getting: false
    property int outcome: 0
    // The exchange signed in with the remembered password.
    property bool usedRemembered: false
    // The page closes once the remembered password is stored (or the
    // store's notice is read).
    property bool closeWhenStored: false

    readonly property string rejectedPasswordText:
        qsTranslate("WelderPage", "An incorrect user password has been entered. Try again")

    spacing: page ? page.width * 0.1 : 0
    padding: 5

    function start(get) {
        mainContent.checkInternetConnection()
        if (!mainContent.isWebConnected)
            return
        mainContent.setSendOrGet(get)
        getting = get
        if (mainContent.isCloudPasswordRemembered(welderName)) {
            usedRemembered = true
            exchanging = true
            progressDialog.open()
            mainContent.loginWithRememberedPassword(welderName)
        } else {
            askPassword()
        }
    }

    function askPassword() {
        usedRemembered = false
        passwordField.text = ""
        loginDialog.open()
    }

    function closePage() {
        closeWhenStored = false
        passwordField.text = ""
        if (page && page.StackView.view)
            page.StackView.view.pop()
    }

    function resultAccepted() {
        mainContent.setIsDataTransferCompleted(false)
        if (outcome === 2) {
            if (!usedRemembered && !mainContent.isCloudPasswordRemembered(welderName)
                    && mainContent.isPasswordStoreAvailable)
                rememberDialog.open()
            else
                closePage()
        } else if (mainContent.readCloudLogMessage === rejectedPasswordText) {
            mainContent.forgetCloudPassword(welderName)
        }
    }

    // A modal dialog over the whole welder page.
    component PageDialog: AppDialog {
        parent: Overlay.overlay
        width: cloud.page ? cloud.page.width : 0
        height: cloud.page ? cloud.page.height : 0
        x: Math.round(((cloud.page ? cloud.page.width : 0) - width) / 2)
        y: Math.round(((cloud.page ? cloud.page.height : 0) - height) / 2) + pageTop
    }

    component CloudButton: Rectangle {
        property string name
        property alias text: button.text
        property alias iconName: button.icon.name
        property bool get: false

        width: button.width
        height: button.height
        color: "transparent"

        Button {
            id: button
            objectName: name + "Button"
            enabled: mainContent.isWebConnected
            onClicked: cloud.start(get)
        }
        MouseArea {
            objectName: name + "OfflineArea"
            anchors.fill: parent
            enabled: !mainContent.isWebConnected
            cursorShape: mainContent.isWebConnected ? Qt.ArrowCursor : Qt.WhatsThisCursor
            onClicked: offlineTip.open()
        }
        ToolTip {
            id: offlineTip
            objectName: name + "OfflineTip"
            timeout: 2000
            contentItem: Label {
                color: "black"
                text: qsTranslate("WelderPage", "No Internet connection")
            }
            background: Rectangle { border.color: "black" }
        }
    }

    CloudButton {
        name: "send"
        text: qsTranslate("WelderPage", "Send")
        iconName: "cloudUpload"
        get: false
    }
    CloudButton {
        name: "get"
        text: qsTranslate("WelderPage", "Get")
        iconName: "cloudDownload"
        get: true
    }

    Connections {
        target: mainContent
        function onIsCloudTransferCompletedChanged() {
            var value = mainContent.isCloudTransferCompleted
            if (!cloud.exchanging || (value !== 1 && value !== 2))
                return
            cloud.exchanging = false
            cloud.outcome = value
            progressDialog.close()
            resultDialog.open()
        }
        function onRememberedPasswordMissing(name) {
            if (name !== cloud.welderName || !cloud.exchanging)
                return
            cloud.exchanging = false
            progressDialog.close()
            cloud.askPassword()
        }
        function onCloudPasswordRemembered(name, remembered) {
            if (name === cloud.welderName && cloud.closeWhenStored && !storeNoticeDialog.visible)
                cloud.closePage()
        }
        function onPasswordStoreUnavailable() {
            storeNoticeDialog.open()
        }
    }

    PageDialog {
        id: loginDialog
        objectName: "loginDialog"
        title: qsTranslate("WelderPage", "Login")
        standardButtons: Dialog.Ok | Dialog.Cancel
        // The password is typed at once.
        firstField: passwordField

        onAccepted: {
            mainContent.checkInternetConnection()
            if (!mainContent.isWebConnected)
                return
            cloud.exchanging = true
            progressDialog.open()
            mainContent.login(passwordField.text, cloud.welderName)
        }

        Rectangle {
            objectName: "loginContent"
            width: parent.width
            height: parent.height
            color: "transparent"
            visible: mainContent.isWebConnected

            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 20

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTranslate("WelderPage", "Please enter the user's password") + ":"
                }
                TextField {
                    id: passwordField
                    objectName: "passwordField"
                    width: parent.width
                    placeholderText: qsTranslate("WelderPage", "Password")
                    placeholderTextColor: "#616161"
                    horizontalAlignment: Text.AlignHCenter
                    echoMode: TextField.PasswordEchoOnEdit
                    Accessible.name: placeholderText
                    Accessible.passwordEdit: true
                }
            }
        }
    }

    // The exchange can be ended here (Cancel or Esc); an answer that
    // comes later changes nothing.
    PageDialog {
        id: progressDialog
        objectName: "cloudProgressDialog"
        closePolicy: Popup.CloseOnEscape
        title: qsTranslate("WelderPage", "Data transferring")
        standardButtons: Dialog.Cancel
        onRejected: mainContent.cancelCloudExchange()

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 10

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: mainContent.isCloudTransferring
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTranslate("WelderPage", "Transferring data...")
            }
        }
    }

    PageDialog {
        id: resultDialog
        objectName: "cloudResultDialog"
        closePolicy: Popup.CloseOnEscape
        // Titled by what failed: the upload, or the download.
        title: cloud.outcome !== 1 ? qsTranslate("WelderPage", "Info")
               : cloud.getting ? qsTranslate("WelderPage", "Not received") : qsTranslate("WelderPage", "Not sent")
        standardButtons: Dialog.Ok
        // Esc reads as Ok: the outcome has been seen.
        onAccepted: cloud.resultAccepted()
        onRejected: cloud.resultAccepted()

        Label {
            id: resultLabel
            objectName: "cloudResultLabel"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            // The outcome, and what moved.
            text: mainContent.cloudTransferResult !== ""
                  ? mainContent.readCloudLogMessage + "\n" + mainContent.cloudTransferResult
                  : mainContent.readCloudLogMessage
        }
    }

    PageDialog {
        id: rememberDialog
        objectName: "rememberDialog"
        closePolicy: Popup.CloseOnEscape
        title: qsTranslate("WelderPage", "Remember password")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            cloud.closeWhenStored = true
            mainContent.rememberCloudPassword(cloud.welderName, passwordField.text)
        }
        onRejected: cloud.closePage()

        Label {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: qsTranslate("WelderPage", "Do you want to remember your password?")
        }
    }

    // Said once a run, when the credential store turns out to be missing
    // or locked: nothing is remembered and the password is asked for.
    PageDialog {
        id: storeNoticeDialog
        objectName: "passwordStoreDialog"
        closePolicy: Popup.CloseOnEscape
        title: qsTranslate("WelderPage", "Password store")
        standardButtons: Dialog.Ok
        onAccepted: {
            if (cloud.closeWhenStored)
                cloud.closePage()
        }
        onRejected: accepted()

        Label {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: qsTranslate("WelderPage", "No password store is available on this computer, so the password cannot be remembered. Fusora will ask for it each time.")
        }
    }
}
