import QtQuick 2.14
import QtQuick.Window 2.14

// The ring drawn around the control that has the keyboard focus, over
// everything else in the window (dialogs included). It follows the control
// as the window draws it, frame by frame, so that a scrolled list or a
// dialog that slides in keeps its ring in place.
Item {
    id: ring
    objectName: "focusRing"
    // The item with the keyboard focus (null: none).
    property Item focusItem: null
    // The control it belongs to: the item itself or, for a control's own
    // part (a spin box's text), the control; a page or a dialog as a whole
    // gets no ring.
    readonly property Item target: controlOf(focusItem)
    readonly property bool shown: target !== null && target.visible

    visible: shown
    z: 100000

    function controlOf(item) {
        var control = null
        for (var up = item, level = 0; up && level < 2 && !control; up = up.parent, ++level) {
            if (up.activeFocusOnTab)
                control = up
        }
        // A control's own text (a spin box's): the whole control.
        if (control && control.parent && control.parent.contentItem === control)
            control = control.parent
        return control
    }

    // A button's visible face lies inside its own insets.
    function shape(item) {
        var face = item.background
        if (face && item.checkable !== undefined && item.flat !== undefined && face.width > 4 && face.height > 4)
            return face
        return item
    }

    function place() {
        if (!target || !target.visible || !parent)
            return
        var item = shape(target)
        var box = item.mapToItem(parent, 0, 0, item.width, item.height)
        x = Math.round(box.x) - 3
        y = Math.round(box.y) - 3
        width = Math.round(box.width) + 6
        height = Math.round(box.height) + 6
    }
    onTargetChanged: place()
    onShownChanged: place()

    Connections {
        target: ring.Window.window
        function onAfterAnimating() { ring.place() }
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: 5
        // Dark blue: 3:1 or more against white, the light grey background
        // and the amber tool bar.
        border.color: "#0d47a1"
        border.width: 3
    }
}
