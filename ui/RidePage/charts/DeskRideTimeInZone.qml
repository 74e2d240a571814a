pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// How the ride's seconds split over the power zones and, with heart-rate zones, over those: one
// stacked bar per quantity with chips and shares under its segments. Hovering a segment opens
// the zone's card above the bar and lights the zone's seconds on the page.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string widgetID
    property var columns: undefined
    property string title
    property string metric: ""
    property bool beta: false
    property string hovered: ""

    readonly property string size: { if (host) host.revision; return DeskRideWidgets.shownSize(host, widgetID, columns) }
    readonly property real barWidth: width - 2 * padding - (size === "small" ? 0 : 92)
    readonly property rideTimeInZoneChart info: { if (host) host.revision; return DeskRideWidgets.timeInZone(host, widgetID, columns, Math.max(barWidth, 1)) }

    objectName: "ride.widget.timeInZone"
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        spacing: 18
        DeskRideWidgetHeader {
            title: widget.title
            metric: widget.metric
            beta: widget.beta
            bottomPadding: 0
            DeskText {
                visible: text !== ""
                objectName: "ride.timeInZoneCaption"
                textStyle: "secondary"
                color: Desk.ink3
                text: widget.info.caption
            }
        }
        Repeater {
            model: widget.info.bars
            Item {
                id: bar
                required property rideZoneBar modelData
                required property int index
                readonly property bool small: widget.size === "small"
                objectName: "ride.zoneBarRow." + modelData.title
                z: widget.hovered.indexOf(modelData.title + "#") === 0 ? 1 : 0
                width: body.width
                height: small ? barTitle.implicitHeight + 8 + 30 : 30
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibility

                DeskText {
                    id: barTitle
                    width: bar.small ? bar.width : 80
                    textStyle: "body"
                    color: Desk.ink2
                    text: bar.modelData.title
                }
                Item {
                    id: graphic
                    x: bar.small ? 0 : 92
                    y: bar.small ? barTitle.implicitHeight + 8 : 0
                    width: Math.max(widget.barWidth, 1)
                    height: 30
                    Repeater {
                        model: bar.modelData.segments
                        Item {
                            id: segment
                            required property rideZoneSegment modelData
                            objectName: "ride.zoneSegment." + modelData.key
                            x: modelData.x
                            width: modelData.width
                            height: 30
                            Rectangle {
                                width: parent.width; height: 6; radius: 3
                                color: segment.modelData.color
                            }
                            Row {
                                y: 14
                                width: parent.width
                                spacing: 4
                                clip: true
                                Text {
                                    visible: segment.modelData.chip
                                    text: segment.modelData.chipText
                                    textFormat: Text.PlainText
                                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 12)
                                    color: segment.modelData.color
                                }
                                RideNumeral {
                                    visible: segment.modelData.percent
                                    text: segment.modelData.percentText
                                    size: 12
                                    weight: Font.DemiBold
                                    color: Desk.ink
                                }
                            }
                            HoverHandler {
                                onHoveredChanged: {
                                    if (hovered) {
                                        widget.hovered = segment.modelData.key
                                        DeskRideWidgets.lightZone(widget.host, bar.modelData.heartRate, segment.modelData.zone)
                                    } else if (widget.hovered === segment.modelData.key) {
                                        widget.hovered = ""
                                        if (widget.host.focus && widget.host.focus.hasHighlight)
                                            widget.host.focus.clearHighlight()
                                    }
                                }
                            }
                        }
                    }
                    // Above the bar; below it when the page is scrolled so far that the card's
                    // title would stand under the page bar or the pinned profile.
                    DeskRideHoverCard {
                        id: zoneCard
                        readonly property rideZoneCard card: DeskRideWidgets.timeInZoneCard(widget.host, widget.widgetID, widget.columns,
                            widget.hovered.indexOf(bar.modelData.title + "#") === 0 ? widget.hovered : "", graphic.width)
                        visible: card.shown
                        objectName: "ride.zoneCard"
                        x: card.left
                        wantedY: -height - 6
                        fallbackY: graphic.height + 6
                        width: 200
                        Row {
                            spacing: 7
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10; height: 2.5; radius: 1.25
                                color: zoneCard.card.shown ? zoneCard.card.color : Desk.ink
                            }
                            Text {
                                objectName: "ride.zoneCardChip"
                                anchors.verticalCenter: parent.verticalCenter
                                text: zoneCard.card.chip
                                textFormat: Text.PlainText
                                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 12)
                                color: zoneCard.card.shown ? zoneCard.card.color : Desk.ink
                            }
                            DeskText {
                                visible: text !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: "label"
                                color: Desk.ink
                                text: zoneCard.card.name
                            }
                        }
                        RideNumeral { text: zoneCard.card.range; size: 14; weight: Font.DemiBold; color: Desk.ink }
                        DeskText { objectName: "ride.zoneCardLine"; textStyle: "secondary"; color: Desk.ink2; text: zoneCard.card.line }
                    }
                }
            }
        }
    }
}
