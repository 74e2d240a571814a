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
    signal close()

    readonly property bool showsSettings: {
        host.revision
        return host.editing && host.inspected !== "" && host.widget(host.inspected).id !== ""
    }

    objectName: "ride.inspector"
    width: 360
    color: Desk.rail

    DeskLoader {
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
