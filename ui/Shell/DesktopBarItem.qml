import QtQuick
import Tarvik.Design

// One section tab of the top bar: the title in the condensed italic face, a sheared sun bar
// under it while lit and a sun dot while the editor holds an unsaved draft.
DeskPressable {
    id: item
    radius: 10

    required property string section
    property bool on: false
    property bool badge: false
    property string status: ""
    controllerTarget: true
    controllerCornerRadius: 10

    implicitWidth: implicitContentWidth + 22
    implicitHeight: 40
    hoverEnabled: true
    Accessible.name: section
    Accessible.description: status
    Accessible.selected: on

    contentItem: Item {
        // The title's width (no id inside an item the control defers).
        implicitWidth: children[0].implicitWidth
        Text {
            anchors.centerIn: parent
            text: item.section.toUpperCase()
            textFormat: Text.PlainText
            font: VelmoraFont.face("BarlowCondensed-ExtraBoldItalic", 18)
            color: item.on || item.hovered ? Desk.ink : Desk.ink2
        }
    }
    background: Item {
        Rectangle {
            objectName: "tabUnderline"
            visible: item.on
            x: 11
            width: item.width - 22
            height: 4
            y: item.height - 3 - height
            color: Desk.sun
            transform: Matrix4x4 {
                matrix: Qt.matrix4x4(1, -0.32, 0, 1.3, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
            }
        }
        Rectangle {
            objectName: "tabDraftDot"
            visible: item.badge
            width: 7
            height: 7
            radius: 3.5
            x: item.width - 3 - width
            y: 6
            color: Desk.sun
        }
    }
}
