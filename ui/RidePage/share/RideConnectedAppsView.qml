pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The connected-app rows of one ride, thin lines between them; embedded in the apps widget as a
// plain column, else in a card titled "Connected apps". Draws nothing without rows.
Column {
    id: list

    // A RideConnectedApps model.
    required property var apps
    property bool embedded: true

    readonly property var rows: apps ? apps.rows : []

    objectName: "ride.connectedApps"
    visible: rows.length > 0
    Accessible.role: Accessible.Grouping
    Component.onCompleted: if (apps) apps.appear()

    DeskText {
        visible: !list.embedded
        bottomPadding: 8
        textStyle: "title"; color: Desk.ink
        text: qsTr("Connected apps")
    }
    Repeater {
        model: list.rows
        Column {
            required property rideConnectedRow modelData
            required property int index
            width: list.width
            Rectangle { visible: parent.index > 0; width: parent.width; height: 1; color: Desk.line }
            ConnectedAppRow {
                width: parent.width
                entry: parent.modelData
                onPerform: (identifier) => DeskRideAppsWidgets.perform(list.apps, identifier)
            }
        }
    }
}
