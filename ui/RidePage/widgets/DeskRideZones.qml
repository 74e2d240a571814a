pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Every power or heart-rate zone as a row: chip, name and range, a bar against the largest
// zone, the time and the share. Hovering a row marks it and lights the zone's seconds.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string kind
    property string title
    property string metric: ""
    property bool beta: false
    property var hovered: undefined

    readonly property rideZoneTable info: { if (host) host.revision; return DeskRideWidgets.zones(host, kind) }
    readonly property int rowCount: info.rows.length

    objectName: "ride.widget." + kind
    implicitHeight: header.implicitHeight + rowCount * 30 + 2 * padding

    DeskRideWidgetHeader {
        id: header
        title: widget.title
        metric: widget.metric
        beta: widget.beta
        DeskText {
            visible: text !== ""
            objectName: "ride.zonesReference"
            textStyle: "secondary"
            color: Desk.ink3
            text: widget.info.reference
        }
    }
    Column {
        y: header.height
        width: parent.width
        Repeater {
            model: widget.info.rows
            Rectangle {
                id: row
                required property rideZoneRow modelData
                readonly property bool marked: widget.hovered === modelData.zone
                objectName: "ride.zoneRow." + modelData.zone
                Accessible.role: Accessible.StaticText
                Accessible.name: DeskRideWidgets.spoken([modelData.label, modelData.name, modelData.range, modelData.time, modelData.percent])
                x: -8
                width: widget.width - 2 * widget.padding + 16
                height: Math.max(30, (widget.height - 2 * widget.padding - header.height) / Math.max(widget.rowCount, 1))
                radius: 8
                color: marked ? Desk.panel2 : "transparent"
                Row {
                    x: 8
                    width: row.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Text {
                        width: 24
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 12)
                        color: row.modelData.color
                    }
                    Row {
                        width: 190
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        clip: true
                        DeskText { visible: text !== ""; textStyle: "body"; color: Desk.ink; text: row.modelData.name; maximumLineCount: 1 }
                        DeskText { textStyle: "secondary"; color: Desk.ink3; text: row.modelData.range; maximumLineCount: 1 }
                    }
                    Item {
                        id: barColumn
                        width: Math.max(parent.width - 24 - 190 - 52 - 38 - 4 * 12, 0)
                        height: 14
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            objectName: "ride.zoneBar"
                            anchors.verticalCenter: parent.verticalCenter
                            height: 8
                            radius: 4
                            width: Math.max(barColumn.width * row.modelData.bar, row.modelData.share > 0 ? 3 : 0)
                            color: row.modelData.color
                            opacity: row.modelData.share === 0 ? 0 : (row.marked ? 1 : 0.85)
                        }
                    }
                    Item {
                        width: 52
                        height: time.implicitHeight
                        anchors.verticalCenter: parent.verticalCenter
                        RideNumeral {
                            id: time
                            objectName: "ride.zoneTime"
                            anchors.right: parent.right
                            text: row.modelData.time
                            size: 13
                            weight: Font.DemiBold
                            color: row.modelData.share > 0 ? Desk.ink : Desk.ink3
                        }
                    }
                    DeskText {
                        width: 38
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        textStyle: "secondary"
                        color: Desk.ink3
                        text: row.modelData.percent
                    }
                }
                HoverHandler {
                    onHoveredChanged: {
                        if (hovered) {
                            widget.hovered = row.modelData.zone
                            DeskRideWidgets.lightZone(widget.host, widget.info.heartRate, row.modelData.zone)
                        } else if (widget.hovered === row.modelData.zone) {
                            widget.hovered = undefined
                            if (widget.host.focus && widget.host.focus.hasHighlight)
                                widget.host.focus.clearHighlight()
                        }
                    }
                }
            }
        }
    }
}
