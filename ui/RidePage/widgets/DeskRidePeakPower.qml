pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The ride's best average power from 5 seconds to an hour as a scrolling row of cards; hovering
// a card lights the effort's seconds on the page, and a card whose effort is lit is marked.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string widgetID
    property var columns: undefined
    property string title
    property string metric: ""
    property bool beta: false

    readonly property ridePeakPowerCard info: { if (host) host.revision; return DeskRideWidgets.peakPower(host, widgetID, columns) }
    readonly property RidePageFocus focusModel: host ? host.focus : null

    objectName: "ride.widget.peakPower"
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader { title: widget.title; metric: widget.metric; beta: widget.beta }
        Flickable {
            x: -8
            width: body.width + 16
            height: cards.implicitHeight
            contentWidth: cards.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // The platform's automatic indicator: it shows while the efforts scroll.
            ScrollBar.horizontal: ScrollBar { objectName: "peakPowerScrollBar"; policy: ScrollBar.AsNeeded }
            Row {
                id: cards
                spacing: 12
                Repeater {
                    model: widget.info.efforts
                    Rectangle {
                        id: card
                        required property rideEffort modelData
                        readonly property bool marked: {
                            const f = widget.focusModel
                            if (!f) return false
                            f.highlightRanges
                            return f.isHighlight(modelData.start, modelData.end)
                        }
                        objectName: "ride.effort." + modelData.label
                        Accessible.role: Accessible.StaticText
                        Accessible.name: DeskRideWidgets.spoken([modelData.label, modelData.watts !== "" ? modelData.watts + " W" : "",
                                                                  modelData.perKilo, modelData.ofFTP])
                        width: widget.info.compact ? 92 : 118
                        height: lines.implicitHeight + 16
                        radius: 10
                        color: marked ? Desk.panel2 : "transparent"
                        Column {
                            id: lines
                            x: 8; y: 8
                            width: card.width - 16
                            spacing: 6
                            DeskText { textStyle: "body"; color: Desk.ink2; text: card.modelData.label }
                            DeskRideReading {
                                objectName: "ride.effortWatts"
                                number: card.modelData.watts
                                unit: "W"
                                size: widget.info.compact ? 22 : 30
                            }
                            DeskText { visible: text !== ""; textStyle: "secondary"; color: Desk.ink2; text: card.modelData.perKilo }
                            DeskText { visible: text !== ""; textStyle: "secondary"; color: Desk.ink3; text: card.modelData.ofFTP }
                        }
                        HoverHandler {
                            onHoveredChanged: {
                                const f = widget.focusModel
                                if (!f) return
                                if (hovered)
                                    f.lightRange(card.modelData.start, card.modelData.end)
                                else
                                    f.unlightRange(card.modelData.start, card.modelData.end)
                            }
                        }
                    }
                }
            }
        }
    }
}
