pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The event layer over the ride stage: the start pen, then the riders in the pen before the
// start, the group panel while the event runs and the card of a finished group ride; the notice
// of a cancelled event. While on screen it drives the event ride; outside an event it shows
// nothing.
Item {
    id: layer

    // DeskEventRideOverlay; without one the layer is inert.
    property DeskEventRideOverlay overlay
    readonly property string shown: overlay ? overlay.shown : "none"
    readonly property string part: overlay ? overlay.part : "none"

    objectName: "eventLayer"

    Component.onCompleted: if (overlay) overlay.appear()
    Component.onDestruction: if (overlay) overlay.disappear()
    onOverlayChanged: if (overlay) overlay.appear()

    // The start pen: banner, call-up, start line, countdown and GO. It takes no input.
    DeskPenOverlay {
        anchors.fill: parent
        visible: layer.shown === "layer"
        event: layer.overlay && visible ? layer.overlay.penEvent : ({})
        warming: layer.overlay ? layer.overlay.warming : 1
        now: layer.overlay ? layer.overlay.now : 0
    }

    // The riders in the pen before the start.
    DeskEventRiders {
        visible: layer.shown === "layer" && layer.part === "riders"
        model: layer.overlay ? layer.overlay.riders : null
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 36
    }

    // The group panel while the event has time left.
    DeskEventRidePanel {
        visible: layer.shown === "layer" && layer.part === "panel"
        values: layer.overlay && visible ? layer.overlay.panel : ({})
        riders: layer.overlay ? layer.overlay.riders : null
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 36
    }

    // A group ride whose set length has run out.
    Item {
        id: doneCard
        objectName: "eventDone"
        readonly property var values: layer.overlay && visible ? layer.overlay.done : ({})
        visible: layer.shown === "layer" && layer.part === "done"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 214
        width: doneColumn.implicitWidth + 56
        height: doneColumn.implicitHeight + 36
        DeskPenCard { anchors.fill: parent; radius: 24 }
        Column {
            id: doneColumn
            anchors.centerIn: parent
            spacing: 8
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "eventDoneFlag"
                    name: "flag"; size: 14; width: 14; height: 14
                    color: DarkDesk.sun
                }
                DeskText {
                    objectName: "eventDoneEyebrow"
                    textStyle: "eyebrow"
                    color: Qt.rgba(1, 1, 1, 0.85)
                    text: doneCard.values.eyebrow || ""
                }
            }
            DeskTitle {
                objectName: "eventDoneTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 36
                color: "white"
                maximumLineCount: 1
                text: doneCard.values.title || ""
            }
            Text {
                objectName: "eventDoneLine"
                anchors.horizontalCenter: parent.horizontalCenter
                text: doneCard.values.line || ""
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                color: Qt.rgba(1, 1, 1, 0.8)
                textFormat: Text.PlainText
            }
            Item { width: 1; height: 6 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                DeskButton {
                    objectName: "eventKeepRiding"
                    title: qsTr("Keep riding")
                    kind: "glass"
                    size: 40
                    dark: true
                    onAction: if (layer.overlay) layer.overlay.keepRiding()
                }
                DeskButton {
                    objectName: "eventEndRide"
                    title: qsTr("End ride")
                    kind: "primary"
                    size: 40
                    dark: true
                    onAction: if (layer.overlay) layer.overlay.endRide()
                }
            }
        }
    }

    // The host cancelled the event.
    DeskEventCancelledNotice {
        visible: layer.shown === "notice"
        title: layer.overlay ? layer.overlay.cancelledTitle : ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: 214
    }
}
