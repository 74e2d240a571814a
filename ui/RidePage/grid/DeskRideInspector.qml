pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The panel beside the customised page: the inspected widget's settings, or the gallery when no
// widget of the edited preset is inspected. 360 wide on Desk.rail with a hairline at its
// leading edge.
Rectangle {
    id: inspector

    required property RidePageHost host
    // The panel is on the page; each time it comes back the gallery starts afresh.
    property bool shown: true
    signal close()

    readonly property bool showsSettings: {
        host.revision
        return host.editing && host.inspected !== "" && host.widget(host.inspected).id !== ""
    }

    objectName: "ride.inspector"
    width: 360
    color: Desk.rail

    // The gallery made anew each time it becomes the branch shown: empty search, the "All" tab.
    onShownChanged: if (shown) { panel.active = false; panel.active = true }
    DeskLoader {
        id: panel
        anchors.fill: parent
        sourceComponent: inspector.showsSettings ? settings : gallery
    }
    Component {
        id: settings
        DeskRideWidgetSettings { host: inspector.host; widgetID: inspector.host.inspected }
    }
    Component {
        id: gallery
        DeskRideGallery { host: inspector.host; onClose: inspector.close() }
    }
    Rectangle { width: 1; height: parent.height; color: Desk.line }
}
