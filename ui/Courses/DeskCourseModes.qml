pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The ride-mode menu of an own course: 2D map, 3D world (with beta features) and group ride
// (not yet).
Column {
    id: menu
    required property string view
    property bool ownIn3D: false
    signal pick(string view)

    objectName: "courseModes"
    width: 300 - 16
    spacing: 4

    Repeater {
        model: [
            {target: "map", icon: "map", title: "2D map", open: true},
            {target: "world", icon: "mountain", title: "3D world", open: menu.ownIn3D},
            {target: "", icon: "riders", title: "Group ride", open: false}
        ]
        delegate: DeskPressable {
            id: row
            required property var modelData
            readonly property bool selected: modelData.open && modelData.target === menu.view
            objectName: "mode_" + (modelData.target || "group")
            width: menu.width
            height: 48
            enabled: modelData.open
            radius: 10
            text: modelData.title
            Accessible.selected: selected
            onClicked: if (row.modelData.target !== "") menu.pick(row.modelData.target)
            Keys.onUpPressed: KitMenuOrder.step(row, false)
            Keys.onDownPressed: KitMenuOrder.step(row, true)
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: row.selected ? Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.12) : "transparent"
            }
            Row {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Item { width: 24; height: 20; Icon { anchors.centerIn: parent; name: row.modelData.icon; size: 20; color: row.modelData.open ? Desk.ink : Desk.ink2 } }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: row.modelData.title
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
                    color: row.modelData.open ? Desk.ink : Desk.ink2
                }
            }
            Icon {
                visible: row.selected
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "check"
                size: 18
                color: Desk.sun
            }
            Text {
                objectName: "modeComingSoon"
                visible: !row.modelData.open
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: "Coming soon"
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                color: Desk.ink2
            }
        }
    }
}
