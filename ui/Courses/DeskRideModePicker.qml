import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Courses

// The ride-mode button of an own course: "2D map" or "3D world", opening the mode menu.
DeskStyledButton {
    id: picker
    required property string view
    property bool ownIn3D: false
    signal pick(string view)
    property bool open: false

    objectName: "rideModePicker"
    kind: "glass"
    outlineRadius: 17.92
    implicitHeight: 64
    Accessible.name: "Ride mode"
    ToolTip.visible: hovered && !open
    ToolTip.delay: 600
    ToolTip.text: "How to ride this course"
    onClicked: open = !open

    contentItem: Item {
        // The row's own width (the row alone is the item's child), not the children's rectangle,
        // which moves with the centred row.
        implicitWidth: (children.length > 0 ? children[0].implicitWidth : 0) + 2 * 26.88
        implicitHeight: 64
        Row {
            anchors.centerIn: parent
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: picker.view === "map" ? "map" : "mountain"; size: 23.04; color: picker.ink }
            Text {
                objectName: "rideModeTitle"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: picker.view === "map" ? "2D map" : "3D world"
                font: KitButtons.labelFont(64)
                color: picker.ink
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron-down"; size: 16.64; color: Desk.ink2 }
        }
    }

    Popup {
        objectName: "rideModePopup"
        DeskPopupLayer.covers: true
        visible: picker.open
        y: -height - 8
        padding: 8
        width: 300
        onClosed: picker.open = false
        background: Rectangle { radius: 14; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
        contentItem: DeskCourseModes {
            view: picker.view
            ownIn3D: picker.ownIn3D
            onPick: (view) => {
                picker.pick(view)
                picker.open = false
            }
        }
    }
}
