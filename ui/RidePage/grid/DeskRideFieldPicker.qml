pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Every ride field under its group, with a check box, its value for this ride and a line of
// explanation; a click adds or removes the field from the widget. A hero takes at most five.
Column {
    id: picker

    required property RidePageHost host
    required property string widgetID

    // A list<ridePageFieldGroup>; held as var since Qt 6.4's qmllint takes a method's list for one row.
    readonly property var groups: { host.revision; return host.fieldGroups(widgetID) }

    objectName: "ride.fieldPicker"
    spacing: 18

    Repeater {
        model: picker.groups
        Column {
            id: group
            required property ridePageFieldGroup modelData
            width: picker.width
            spacing: 4
            Row {
                spacing: 6
                bottomPadding: 4
                DeskText { objectName: "ride.fieldGroupTitle"; textStyle: "eyebrow"; color: Desk.ink3; text: group.modelData.title }
                Text {
                    objectName: "ride.fieldGroupCount"
                    text: String(group.modelData.count)
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, true), 11)
                    color: Desk.ink3
                }
            }
            Repeater {
                model: group.modelData.fields
                Item {
                    id: row
                    required property ridePageFieldChoice modelData
                    objectName: "ride.fieldRow." + modelData.field
                    width: group.width
                    height: rowBody.implicitHeight + 14
                    opacity: modelData.disabled ? 0.55 : 1
                    Accessible.selected: modelData.chosen
                    Row {
                        id: rowBody
                        x: 6; y: 7
                        spacing: 12
                        Rectangle {
                            objectName: "ride.fieldCheck"
                            y: 1
                            width: 18; height: 18; radius: 5
                            color: row.modelData.chosen ? Desk.go : "transparent"
                            border.width: 1.5
                            border.color: row.modelData.chosen ? Desk.go : Desk.line2
                            Icon { visible: row.modelData.chosen; anchors.centerIn: parent; name: "check"; size: 11; width: 11; height: 11; color: "white" }
                        }
                        Column {
                            width: row.width - 48
                            spacing: 3
                            Item {
                                width: parent.width
                                height: title.implicitHeight
                                DeskText { id: title; textStyle: "label"; color: Desk.ink; text: row.modelData.title }
                                RideNumeral { anchors.right: parent.right; text: row.modelData.value; size: 12; weight: Font.DemiBold; color: Desk.ink2 }
                            }
                            DeskText { width: parent.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink3; text: row.modelData.explanation }
                        }
                    }
                    DeskPressable {
                        anchors.fill: parent
                        radius: 8
                        ringGap: 0
                        enabled: !row.modelData.disabled
                        text: DeskRideWidgets.spoken([row.modelData.title, row.modelData.value, row.modelData.explanation])
                        Accessible.role: Accessible.CheckBox
                        Accessible.checkable: true
                        Accessible.checked: row.modelData.chosen
                        onClicked: picker.host.toggleField(picker.widgetID, row.modelData.field)
                    }
                }
            }
        }
    }
}
