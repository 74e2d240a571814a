import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// One active filter as a removable capsule; a filter read from the search text is drawn lighter
// and outlined.
Rectangle {
    id: chip

    property string title
    property string removeLabel
    property bool typed: false
    signal remove()

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 28
    height: 28
    radius: 14
    color: typed ? "transparent" : Desk.wash
    border.width: typed ? 1 : 0
    border.color: Desk.line2

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            text: chip.title
            textFormat: Text.PlainText
            font.family: KitSharedText.font(KitSharedText.Body).family
            font.pixelSize: 12
            font.weight: chip.typed ? Font.Medium : Font.DemiBold
            color: chip.typed ? Desk.ink2 : Desk.ink
        }
        DeskPressable {
            objectName: "chipRemove"
            implicitWidth: 20
            implicitHeight: 20
            radius: 10
            ringGap: 0
            text: chip.removeLabel
            // Fully round under a controller's ring.
            controllerTarget: true
            readonly property bool controllerPrimary: false
            controllerCornerRadius: 1.7976931348623157e308
            onClicked: chip.remove()
            Icon { anchors.centerIn: parent; name: "close"; size: 11; color: Desk.ink2 }
        }
    }
}
