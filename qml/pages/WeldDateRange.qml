import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Layouts 1.4

// The date range of a weld filter: "Date from" and "Date to", each set in
// the welder page's date dialog (typed, or on five tumblers). A bound before
// the earliest weld or after the latest moves to that weld's time, and a
// "to" before "from" takes the other bound along. Texts are
// "yyyy-MM-dd hh:mm".
GroupBox {
    id: dateRange
    title: qsTr("Date")

    // The earliest and the latest weld.
    property string minText: "2000-01-01 00:00"
    property string maxText: "2000-01-01 00:00"
    readonly property alias fromText: fromLabel.text
    readonly property alias toText: toLabel.text
    // The page the date dialog covers.
    property Item page

    // What the date dialog reads of its page: the welds' first and last
    // date, and the bounds it sets.
    readonly property var minMaxWeldDate: ({ min: createDate(minText), max: createDate(maxText) })
    readonly property string minWeldDateString: minText
    readonly property string maxWeldDateString: maxText
    property var earlierDate: createDate(minText)
    property var laterDate: createDate(maxText)

    function createDate(dateText) {
        var parts = String(dateText).split(" ")
        var day = parts[0].split("-")
        var time = (parts.length > 1 ? parts[1] : "").split(":")
        return new Date(parseInt(day[0], 10), parseInt(day[1], 10) - 1, parseInt(day[2], 10),
                        parseInt(time[0], 10), parseInt(time[1], 10))
    }
    function range(start, end) {
        var list = []
        for (var i = start; i <= end; ++i)
            list.push(i)
        return list
    }
    function formatText(value) {
        return String(value).length < 2 ? "0" + value : String(value)
    }
    function daysInMonth(year, month) {
        return new Date(parseInt(year, 10), parseInt(month, 10), 0, 15, 0).getDate()
    }
    function reset() {
        fromLabel.text = minText
        toLabel.text = maxText
    }

    RowLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 40

        ColumnLayout {
            spacing: 10
            Button {
                objectName: "dateFromButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Date from")
                onClicked: dateDialog.openFor(false)
            }
            Label {
                id: fromLabel
                objectName: "dateFromLabel"
                Layout.alignment: Qt.AlignHCenter
                text: dateRange.minText
            }
        }
        ColumnLayout {
            spacing: 10
            Button {
                objectName: "dateToButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Date to")
                onClicked: dateDialog.openFor(true)
            }
            Label {
                id: toLabel
                objectName: "dateToLabel"
                Layout.alignment: Qt.AlignHCenter
                text: dateRange.maxText
            }
        }
    }

    // The date dialog of the welder page, on this range's dates.
    WeldDateDialog {
        id: dateDialog
        objectName: "dateDialog"
        page: dateRange
        fromLabel: fromLabel
        toLabel: toLabel
        parent: Overlay.overlay
        width: dateRange.page ? dateRange.page.width : 0
        height: dateRange.page ? dateRange.page.height : 0
        x: Math.round(((dateRange.page ? dateRange.page.width : 0) - width) / 2)
        y: Math.round(((dateRange.page ? dateRange.page.height : 0) - height) / 2) + pageTop
    }
}
