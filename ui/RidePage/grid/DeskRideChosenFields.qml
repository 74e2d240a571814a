pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The hero's chosen numbers in their order, "n of 5", each with a remove button; rows drag their
// field to reorder, a dropped field landing just before the row it is dropped on.
Column {
    id: chosen

    required property RidePageHost host
    required property string widgetID
    property int target: -1

    readonly property list<ridePageWidgetField> fields: { host.revision; return host.widget(widgetID).fields }

    objectName: "ride.chosenFields"
    spacing: 8

    Item {
        width: chosen.width
        height: heading.implicitHeight
        DeskText { id: heading; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Numbers") }
        DeskText { objectName: "ride.chosenCount"; anchors.right: parent.right; textStyle: "secondary"; color: Desk.ink3; text: qsTr("%1 of %2").arg(chosen.fields.length).arg(5) }
    }
    Rectangle {
        width: chosen.width
        height: list.implicitHeight + 8
        radius: 12
        color: Desk.panel
        Column {
            id: list
            y: 4
            width: parent.width
            Repeater {
                model: chosen.fields
                Item {
                    id: row
                    required property ridePageWidgetField modelData
                    required property int index
                    objectName: "ride.chosenRow." + modelData.field
                    width: list.width
                    height: 40
                    Rectangle { visible: chosen.target === row.index; width: parent.width; height: 2; color: Desk.sun }
                    Row {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Icon { symbol: "circle.grid.2x3.fill"; size: 9; width: 9; height: 9; color: Desk.ink3; anchors.verticalCenter: parent.verticalCenter }
                        Text { width: 12; text: String(row.index + 1); textFormat: Text.PlainText; font: VelmoraFont.face(VelmoraFont.name(Font.Medium, true), 11); color: Desk.ink3; anchors.verticalCenter: parent.verticalCenter }
                        VelmoraIconTile {
                            objectName: "ride.chosenTile"
                            anchors.verticalCenter: parent.verticalCenter
                            size: 22
                            symbol: KitMetricCards.symbol(KitMetricCards.kindNamed(row.modelData.metric))
                            color: KitMetricCards.tint(KitMetricCards.kindNamed(row.modelData.metric), undefined, false, Appearance.dark)
                        }
                        DeskText { textStyle: "label"; color: Desk.ink; text: row.modelData.title; anchors.verticalCenter: parent.verticalCenter }
                    }
                    RideNumeral { anchors.right: remove.left; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.value; size: 12; weight: Font.DemiBold; color: Desk.ink2 }
                    Rectangle {
                        id: remove
                        objectName: "ride.chosenRemove"
                        anchors.right: parent.right; anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20; height: 20; radius: 10
                        color: Desk.panel2
                        Icon { anchors.centerIn: parent; name: "close"; size: 10; width: 10; height: 10; color: Desk.ink2 }
                        DeskPressable {
                            anchors.fill: parent
                            radius: 10
                            text: qsTr("Remove %1").arg(row.modelData.title)
                            onClicked: chosen.host.toggleField(chosen.widgetID, row.modelData.field)
                        }
                    }
                    DragHandler {
                        target: proxy
                        onActiveChanged: {
                            if (active) proxy.dragging = true
                            else proxy.finish(0, 0)
                        }
                    }
                    DeskRideDragProxy { id: proxy; keys: ["tarvik/ride-field"]; dragText: row.modelData.field; title: row.modelData.title }
                    DropArea {
                        anchors.fill: parent
                        keys: ["tarvik/ride-field"]
                        onEntered: chosen.target = row.index
                        onExited: if (chosen.target === row.index) chosen.target = -1
                        onDropped: (event) => {
                            chosen.target = -1
                            const taken = event.source && chosen.host.dropField(chosen.widgetID, event.source.dragText, row.index)
                            if (taken) event.accept()
                            else event.accepted = false
                        }
                    }
                }
            }
        }
    }
    DeskText {
        width: chosen.width
        wrapMode: Text.WordWrap
        textStyle: "secondary"
        color: Desk.ink3
        text: chosen.fields.length < 5 ? qsTr("Tick a number below to add it. Drag to reorder.")
                                       : qsTr("Remove one to add another. Drag to reorder.")
    }
}
