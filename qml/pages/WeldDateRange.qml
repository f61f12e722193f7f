import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Layouts 1.4

// The date range of a weld filter: "Date from" and "Date to", each set in a
// dialog of five tumblers (year, month, day, hour, minute). A bound before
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

    function createDate(dateText) {
        var parts = String(dateText).split(" ")
        var day = parts[0].split("-")
        var time = (parts.length > 1 ? parts[1] : "").split(":")
        return new Date(parseInt(day[0], 10), parseInt(day[1], 10) - 1, parseInt(day[2], 10),
                        parseInt(time[0], 10), parseInt(time[1], 10))
    }
    function numbers(start, end) {
        var list = []
        for (var i = start; i <= end; ++i)
            list.push(i)
        return list
    }
    function twoDigits(value) {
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

    Dialog {
        id: dateDialog
        objectName: "dateDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        title: qsTr("Set date")
        standardButtons: Dialog.Ok | Dialog.Cancel
        width: dateRange.page ? dateRange.page.width : 0
        height: dateRange.page ? dateRange.page.height : 0
        x: Math.round(((dateRange.page ? dateRange.page.width : 0) - width) / 2)
        y: Math.round(((dateRange.page ? dateRange.page.height : 0) - height) / 2) + pageTop

        // false: the "from" bound is edited; true: the "to" bound.
        property bool mode: false

        function openFor(toBound) {
            mode = toBound
            var parts = (mode ? toLabel.text : fromLabel.text).split(" ")
            var day = parts[0].split("-")
            var time = parts[1].split(":")
            yearTumbler.show(day[0])
            monthTumbler.show(day[1])
            dayTumbler.wanted = parseInt(day[2], 10)
            dayTumbler.show(day[2])
            hourTumbler.show(time[0])
            minuteTumbler.show(time[1])
            open()
        }

        onAccepted: {
            (mode ? toLabel : fromLabel).text = yearTumbler.value() + "-" + twoDigits(monthTumbler.value()) + "-"
                    + twoDigits(dayTumbler.value()) + " " + twoDigits(hourTumbler.value()) + ":"
                    + twoDigits(minuteTumbler.value())
            close()
            var earliest = createDate(dateRange.minText)
            var latest = createDate(dateRange.maxText)
            var from = createDate(fromLabel.text)
            var to = createDate(toLabel.text)
            if (from < earliest)
                fromLabel.text = dateRange.minText
            if (to < earliest)
                toLabel.text = dateRange.minText
            if (from > latest)
                fromLabel.text = dateRange.maxText
            if (to > latest)
                toLabel.text = dateRange.maxText
            if (createDate(toLabel.text) < createDate(fromLabel.text)) {
                if (mode)
                    fromLabel.text = toLabel.text
                else
                    toLabel.text = fromLabel.text
            }
        }
        onRejected: close()

        RowLayout {
            anchors.centerIn: parent
            spacing: 20

            RowLayout {
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Year") }
                    WeldDateTumbler {
                        id: yearTumbler
                        objectName: "yearTumbler"
                        twoDigits: false
                        model: dateRange.numbers(dateRange.createDate(dateRange.minText).getFullYear(),
                                           dateRange.createDate(dateRange.maxText).getFullYear())
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: "-" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Month") }
                    WeldDateTumbler {
                        id: monthTumbler
                        objectName: "monthTumbler"
                        model: dateRange.numbers(1, 12)
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: "-" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Day") }
                    WeldDateTumbler {
                        id: dayTumbler
                        objectName: "dayTumbler"
                        // The day to keep while the month's length changes.
                        property int wanted: 1
                        model: dateRange.numbers(1, dateRange.daysInMonth(yearTumbler.value(), monthTumbler.value()))
                        onModelChanged: currentIndex = Math.min(wanted, model.length) - 1
                        onMovingChanged: if (!moving) wanted = value()
                    }
                }
            }
            RowLayout {
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Hour") }
                    WeldDateTumbler {
                        id: hourTumbler
                        objectName: "hourTumbler"
                        model: dateRange.numbers(0, 23)
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: ":" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Minute") }
                    WeldDateTumbler {
                        id: minuteTumbler
                        objectName: "minuteTumbler"
                        model: dateRange.numbers(0, 59)
                    }
                }
            }
        }
    }
}
