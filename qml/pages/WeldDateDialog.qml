import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Layouts 1.4

// The welder page's date dialog: one bound of the weld filter's date range,
// typed as "year-month-day hour:minute" or turned on five tumblers (mouse
// wheel and arrow keys too). Accepting it sets the bound's label, keeps
// both bounds within the welds' dates and keeps "from" before "to".
//
// Its texts belong to the welder page's catalogue context.
AppDialog {
    id: dateDialog

    // The welder page (its date functions and bounds) and the two labels.
    property Item page: null
    property Item fromLabel: null
    property Item toLabel: null

    // false: the "from" bound is edited; true: the "to" bound.
    property bool mode: false
    readonly property string labelText: mode ? (toLabel ? toLabel.text : "") : (fromLabel ? fromLabel.text : "")

    title: qsTranslate("WelderPage", "Set date")
    standardButtons: Dialog.Ok | Dialog.Cancel
    firstField: dateField

    function two(number) {
        return page.formatText(number)
    }
    function tumblerText() {
        return yearTumbler.value() + "-" + two(monthTumbler.value()) + "-" + two(dayTumbler.value()) + " "
               + two(hourTumbler.value()) + ":" + two(minuteTumbler.value())
    }
    // A typed text that names a real minute ("2024-02-30" does not).
    function isRealDate(text) {
        if (!/^\d{4}-\d{2}-\d{2} \d{2}:\d{2}$/.test(text))
            return false
        var date = page.createDate(text)
        return !isNaN(date.getTime()) && date.getFullYear() + "-" + two(date.getMonth() + 1) + "-"
               + two(date.getDate()) + " " + two(date.getHours()) + ":" + two(date.getMinutes()) === text
    }
    // Set while the tumblers are turned to a text, which they then need not
    // write back.
    property bool syncing: false
    function showOnTumblers(text) {
        syncing = true
        var parts = text.split(" ")
        var day = parts[0].split("-")
        var time = parts[1].split(":")
        yearTumbler.show(day[0])
        monthTumbler.show(day[1])
        dayTumbler.wanted = parseInt(day[2], 10)
        dayTumbler.show(day[2])
        hourTumbler.show(time[0])
        minuteTumbler.show(time[1])
        syncing = false
    }

    function openFor(toBound) {
        mode = toBound
        showOnTumblers(labelText)
        dateField.text = labelText
        open()
    }

    // A turned tumbler writes the date into the field.
    function tumblersMoved() {
        if (!syncing && yearTumbler.count > 0 && monthTumbler.count > 0 && dayTumbler.count > 0)
            dateField.text = tumblerText()
    }

    onAccepted: {
        var text = isRealDate(dateField.text) ? dateField.text : tumblerText()
        var edited = mode ? toLabel : fromLabel
        edited.text = text
        close()
        page.earlierDate = page.createDate(fromLabel.text)
        page.laterDate = page.createDate(toLabel.text)
        var earliest = page.minMaxWeldDate.min
        var latest = page.minMaxWeldDate.max
        if (page.earlierDate < earliest)
            fromLabel.text = page.minWeldDateString
        if (page.laterDate < earliest)
            toLabel.text = page.minWeldDateString
        if (page.earlierDate > latest)
            fromLabel.text = page.maxWeldDateString
        if (page.laterDate > latest)
            toLabel.text = page.maxWeldDateString
        if (page.createDate(toLabel.text) < page.createDate(fromLabel.text)) {
            if (mode)
                fromLabel.text = toLabel.text
            else
                toLabel.text = fromLabel.text
        }
        page.earlierDate = page.createDate(fromLabel.text)
        page.laterDate = page.createDate(toLabel.text)
    }
    onRejected: close()

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 20

        TextField {
            id: dateField
            objectName: "dateField"
            Layout.alignment: Qt.AlignHCenter
            // Room for the whole date.
            Layout.preferredWidth: Math.ceil(dateMetrics.advanceWidth) + leftPadding + rightPadding + 16
            horizontalAlignment: Text.AlignHCenter
            placeholderText: "YYYY-MM-DD HH:MM"
            placeholderTextColor: "#616161"
            inputMethodHints: Qt.ImhPreferNumbers
            selectByMouse: true
            Accessible.name: dateDialog.title
            // A whole, real date turns the tumblers to it.
            onTextEdited: {
                if (dateDialog.isRealDate(text))
                    dateDialog.showOnTumblers(text)
            }
            onActiveFocusChanged: {
                if (!activeFocus && !dateDialog.isRealDate(text))
                    text = dateDialog.tumblerText()
            }
            TextMetrics { id: dateMetrics; font: dateField.font; text: "0000-00-00 00:00" }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 20

            RowLayout {
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: yearTumbler.caption }
                    WeldDateTumbler {
                        id: yearTumbler
                        objectName: "yearTumbler"
                        caption: qsTranslate("WelderPage", "Year")
                        twoDigits: false
                        model: dateDialog.page ? dateDialog.page.range(dateDialog.page.minMaxWeldDate.min.getFullYear(),
                                                                       dateDialog.page.minMaxWeldDate.max.getFullYear())
                                               : []
                        onCurrentIndexChanged: dateDialog.tumblersMoved()
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: "-" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: monthTumbler.caption }
                    WeldDateTumbler {
                        id: monthTumbler
                        objectName: "monthTumbler"
                        caption: qsTranslate("WelderPage", "Month")
                        model: dateDialog.page ? dateDialog.page.range(1, 12) : []
                        onCurrentIndexChanged: dateDialog.tumblersMoved()
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: "-" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: dayTumbler.caption }
                    WeldDateTumbler {
                        id: dayTumbler
                        objectName: "dayTumbler"
                        caption: qsTranslate("WelderPage", "Day")
                        // The day to keep while the month's length changes.
                        property int wanted: 1
                        model: dateDialog.page && yearTumbler.count > 0 && monthTumbler.count > 0
                               ? dateDialog.page.range(1, dateDialog.page.daysInMonth(yearTumbler.value(), monthTumbler.value()))
                               : []
                        onModelChanged: currentIndex = Math.min(wanted, model.length) - 1
                        onMovingChanged: if (!moving) wanted = value()
                        onCurrentIndexChanged: dateDialog.tumblersMoved()
                    }
                }
            }
            RowLayout {
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: hourTumbler.caption }
                    WeldDateTumbler {
                        id: hourTumbler
                        objectName: "hourTumbler"
                        caption: qsTranslate("WelderPage", "Hour")
                        model: dateDialog.page ? dateDialog.page.range(0, 23) : []
                        onCurrentIndexChanged: dateDialog.tumblersMoved()
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: ":" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: minuteTumbler.caption }
                    WeldDateTumbler {
                        id: minuteTumbler
                        objectName: "minuteTumbler"
                        caption: qsTranslate("WelderPage", "Minute")
                        model: dateDialog.page ? dateDialog.page.range(0, 59) : []
                        onCurrentIndexChanged: dateDialog.tumblersMoved()
                    }
                }
            }
        }
    }
}
