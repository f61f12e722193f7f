import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14

// The program's manual (F1), as the program ships it, in Qt's own rendering
// of its Markdown. The keyboard scrolls it; links to the web open in the
// browser.
Page {
    id: manualPage
    objectName: qsTr("Manual")
    readonly property Item initialFocus: manualFlick

    KeyFlickable {
        id: manualFlick
        objectName: "manualFlick"
        anchors.fill: parent
        clip: true
        contentHeight: manualText.height
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.Document
        Accessible.name: manualPage.objectName

        Text {
            id: manualText
            objectName: "manualText"
            width: manualFlick.width
            padding: 24
            wrapMode: Text.Wrap
            textFormat: Text.MarkdownText
            color: "#212121"
            // Pictures of the manual lie beside it in the program.
            baseUrl: "qrc:/manual/"
            text: mainContent.manualText()
            onLinkActivated: {
                if (/^https?:\/\//.test(link))
                    Qt.openUrlExternally(link)
            }
        }
    }
}
