import QtQuick 2.14
import QtQuick.Controls 2.14

// One part of a date or time in the welder page's date dialog: three
// visible entries, fading away from the chosen one, between two lines.
Tumbler {
    id: tumbler
    // Entries below 10 with a leading zero (months, days, hours, minutes).
    property bool twoDigits: true
    // What it chooses ("Year"...), for a screen reader.
    property string caption: ""
    visibleItemCount: 3
    activeFocusOnTab: true

    Accessible.role: Accessible.SpinBox
    Accessible.name: caption + ": " + (count > 0 ? value() : "")

    // The wheel turns it a step at a time; so do the arrow keys.
    function step(steps) {
        if (count === 0)
            return
        currentIndex = wrap ? ((currentIndex + steps) % count + count) % count
                            : Math.max(0, Math.min(count - 1, currentIndex + steps))
    }
    Keys.onUpPressed: step(-1)
    Keys.onDownPressed: step(1)
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: {
            if (wheel.angleDelta.y !== 0)
                tumbler.step(wheel.angleDelta.y > 0 ? -1 : 1)
        }
    }

    // Shows the entry of that value (the first one if the model lacks it).
    function show(value) {
        currentIndex = Math.max(0, model.indexOf(parseInt(value, 10)))
    }
    function value() {
        return model[currentIndex]
    }

    delegate: Label {
        text: tumbler.twoDigits && String(modelData).length < 2 ? "0" + modelData : modelData
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (tumbler.visibleItemCount / 2)
    }

    background: Item {
        Rectangle {
            width: parent.width
            height: 1
            anchors.top: parent.top
            color: "#000000"
            opacity: tumbler.enabled ? 0.2 : 0.1
        }
        Rectangle {
            width: parent.width
            height: 1
            anchors.bottom: parent.bottom
            color: "#000000"
            opacity: tumbler.enabled ? 0.2 : 0.1
        }
    }

    Rectangle {
        width: 40
        height: 1
        color: "#21be2b"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.4
    }
    Rectangle {
        width: 40
        height: 1
        color: "#21be2b"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.6
    }
}
