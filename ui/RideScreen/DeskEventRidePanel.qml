pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The group panel of a running event: its kind, title, the time left, the elapsed part of its set
// length and the status block (the pace and the rider's W/kg, the place in the group, or the
// dropped warning), over the riders around the rider. A dark card in either appearance.
Column {
    id: panel

    // The event layer's panel values (DeskEventRideOverlay.panel).
    property var values: ({})
    // DeskNearbyRidersModel over the event layer's rows.
    property DeskNearbyRidersModel riders
    readonly property var status: values.status || ({})
    readonly property color warning: Qt.rgba(232 / 255, 135 / 255, 61 / 255, 1)
    readonly property color lineColor: status.check === "onPace" ? DarkDesk.ok
                                     : status.check === "above" ? warning
                                     : Qt.rgba(1, 1, 1, 0.75)

    objectName: "eventPanel"
    width: 300
    spacing: 14

    Item {
        id: card
        objectName: "eventPanelCard"
        width: parent.width
        height: cardColumn.implicitHeight + 24
        Accessible.role: Accessible.StaticText
        Accessible.name: [panel.values.eyebrow, panel.values.title, panel.values.clock + " " + qsTr("left"),
                          panel.status.dropped ? dropText.text : panel.status.label + " " + panel.status.value].join(", ")

        DeskPenCard { anchors.fill: parent; radius: 18 }
        Column {
            id: cardColumn
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 8

            Row {
                spacing: 6
                Icon {
                    objectName: "eventPanelIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: panel.values.icon || "riders"
                    size: 13; width: 13; height: 13
                    color: panel.values.toneDark || DarkDesk.sun
                }
                DeskText {
                    objectName: "eventPanelEyebrow"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, cardColumn.width - 19)
                    textStyle: "eyebrow"
                    color: Qt.rgba(1, 1, 1, 0.8)
                    text: panel.values.eyebrow || ""
                    elide: Text.ElideRight
                }
            }
            Text {
                objectName: "eventPanelTitle"
                width: parent.width
                text: panel.values.title || ""
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 15)
                color: "white"
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Row {
                spacing: 6
                RideNumeral {
                    id: clock
                    objectName: "eventPanelClock"
                    text: panel.values.clock || ""
                    size: 28
                    weight: Font.Bold
                    color: "white"
                }
                Text {
                    anchors.bottom: clock.bottom
                    anchors.bottomMargin: 5
                    text: qsTr("left")
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                    color: Qt.rgba(1, 1, 1, 0.75)
                    textFormat: Text.PlainText
                }
            }
            Item {
                objectName: "eventPanelTrack"
                width: parent.width
                height: 5
                Rectangle { anchors.fill: parent; radius: 2.5; color: Qt.rgba(1, 1, 1, 0.2) }
                Rectangle {
                    objectName: "eventPanelBar"
                    width: Math.max(5, parent.width * (panel.values.progress || 0))
                    height: 5
                    radius: 2.5
                    color: DarkDesk.sun
                }
            }
            Item { width: 1; height: 2; visible: statusBlock.visible || dropped.visible }
            Row {
                id: dropped
                objectName: "eventPanelDropped"
                visible: !!panel.status.dropped
                width: parent.width
                spacing: 7
                Icon {
                    name: "alert"
                    size: 14; width: 14; height: 14
                    color: panel.warning
                }
                Text {
                    id: dropText
                    width: parent.width - 21
                    text: qsTr("Dropped from the group. Pedal to get back on.")
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                    color: panel.warning
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            Column {
                id: statusBlock
                objectName: "eventPanelStatus"
                visible: !panel.status.dropped && !!panel.status.label
                width: parent.width
                spacing: 3
                Item {
                    width: parent.width
                    height: statusLabel.implicitHeight
                    Text {
                        id: statusLabel
                        objectName: "eventPanelStatusLabel"
                        width: Math.min(implicitWidth, parent.width - statusValue.implicitWidth - 8)
                        text: panel.status.label || ""
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                        color: "white"
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Text {
                        id: statusValue
                        objectName: "eventPanelStatusValue"
                        anchors.right: parent.right
                        text: panel.status.value || ""
                        // Digits of equal width, so a counting value keeps its place.
                        font: VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13))
                        color: panel.lineColor
                        textFormat: Text.PlainText
                    }
                }
                Text {
                    objectName: "eventPanelCheck"
                    visible: !!panel.status.check
                    text: panel.status.checkText || ""
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 11)
                    color: panel.lineColor
                    textFormat: Text.PlainText
                }
            }
        }
    }

    DeskEventRiders {
        objectName: "eventPanelRiders"
        width: parent.width
        model: panel.riders
    }
}
