import QtQuick 2.14
import QtLocation 5.14

// A street map with the program's tile settings: the OpenStreetMap plugin,
// told who asks (the program's user agent), or the configured tile server
// as its only source. With the focus, + and - zoom it and the arrows move
// it.
Map {
    plugin: Plugin {
        objectName: "mapPlugin"
        name: "osm"
        PluginParameter { name: "osm.useragent"; value: mainContent.mapUserAgent }
        PluginParameter { name: "osm.mapping.custom.host"; value: mainContent.mapTileServer }
        // A configured tile server is the only source: no look-up of the
        // plugin's provider list on the internet.
        PluginParameter {
            name: "osm.mapping.providersrepository.disabled"
            value: mainContent.mapTileServer !== ""
        }
    }
    copyrightsVisible: true

    // The keyboard's hold on the map (the map itself cannot be a Tab
    // stop): + and - zoom it, the arrows move it.
    Item {
        objectName: "mapKeys"
        anchors.fill: parent
        activeFocusOnTab: true
        readonly property real panStep: Math.max(40, Math.min(width, height) / 4)
        Keys.onPressed: {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
                return
            var map = parent
            var moves = {}
            moves[Qt.Key_Left] = [-panStep, 0]
            moves[Qt.Key_Right] = [panStep, 0]
            moves[Qt.Key_Up] = [0, -panStep]
            moves[Qt.Key_Down] = [0, panStep]
            if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
                map.zoomLevel = Math.min(map.maximumZoomLevel, Math.floor(map.zoomLevel) + 1)
            } else if (event.key === Qt.Key_Minus || event.key === Qt.Key_Underscore) {
                map.zoomLevel = Math.max(map.minimumZoomLevel, Math.ceil(map.zoomLevel) - 1)
            } else if (moves[event.key] !== undefined) {
                map.pan(moves[event.key][0], moves[event.key][1])
            } else {
                return
            }
            event.accepted = true
        }
    }

    // The configured tile server is the plugin's custom map type.
    function chooseMapType() {
        if (mainContent.mapTileServer === "")
            return
        for (var i = 0; i < supportedMapTypes.length; ++i) {
            if (supportedMapTypes[i].style === MapType.CustomMap)
                activeMapType = supportedMapTypes[i]
        }
    }
    onSupportedMapTypesChanged: chooseMapType()
    Component.onCompleted: chooseMapType()
}
