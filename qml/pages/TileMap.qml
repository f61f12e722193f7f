import QtQuick 2.14
import QtLocation 5.14

// A street map with the program's tile settings: the OpenStreetMap plugin,
// told who asks (the program's user agent), or the configured tile server
// as its only source.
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
