pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The event the ride belonged to: its kind's tile, when and what it was, who hosted it, and
// "Open event", which hands the event to the events page. No background: the host lays it on
// its panel.
Item {
    id: card

    // DeskRideSummaryWidgets.eventCard: {id, icon, tone, meta, title, host}.
    required property rideEventCard event

    objectName: "ride.eventCard"
    implicitHeight: Math.max(tile.height, texts.implicitHeight) + 32
    Accessible.role: Accessible.Grouping
    Accessible.name: event.title

    Rectangle {
        id: tile
        objectName: "ride.eventTile"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        radius: 12
        readonly property color toneColor: Desk.tone(card.event.tone)
        color: Qt.rgba(toneColor.r, toneColor.g, toneColor.b, 0.15)
        Icon {
            objectName: "ride.eventIcon"
            anchors.centerIn: parent
            name: card.event.icon
            size: 20; width: 20; height: 20
            color: Desk.tone(card.event.tone)
        }
    }
    Column {
        id: texts
        x: tile.x + tile.width + 14
        width: open.x - 12 - x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        DeskText {
            objectName: "ride.eventMeta"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: "eyebrow"
            color: Desk.ink3
            text: card.event.meta
        }
        DeskText {
            objectName: "ride.eventTitle"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: "title"
            color: Desk.ink
            text: card.event.title
        }
        DeskText {
            objectName: "ride.eventHost"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: "secondary"
            color: Desk.ink2
            text: card.event.host
        }
    }
    DeskButton {
        id: open
        objectName: "ride.openEvent"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        title: qsTr("Open event")
        label: qsTr("Open event")
        kind: "glass"
        size: 36
        tap: "summary.open_event"
        onAction: DeskRideSummaryWidgets.openEvent(card.event.id)
    }
}
