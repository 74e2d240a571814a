import QtQuick
import Tarvik.Design
import Tarvik.Friends

// One friend of the friends panel; a friend who shares their history opens it, and shows a
// chevron while the pointer is on the row.
Item {
    id: friendRow

    required property friendRow modelData
    required property DeskFriendsPanelLogic logic
    readonly property bool opens: modelData.sharesHistory

    objectName: "friendsPanelRow"
    // Both identities are as tall: one line of name and one of status.
    height: plainIdentity.implicitHeight + 14

    DeskFriendIdentity {
        id: plainIdentity
        visible: !friendRow.opens
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        friend: friendRow.modelData
        size: 32
        textWidth: friendRow.width - 32 - 32 - 12
    }
    DeskStyledButton {
        objectName: "friendsPanelRowButton"
        visible: friendRow.opens
        x: 6
        width: parent.width - 12
        height: parent.height
        kind: "ghost"
        outline: "rounded"
        outlineRadius: 9
        Accessible.name: qsTr("View %1’s ride history").arg(friendRow.modelData.name)
        onClicked: friendRow.logic.select(friendRow.modelData.id)
        onHoveredChanged: {
            // The panel's logic goes before its rows when the panel closes.
            if (!friendRow.logic)
                return
            hovered ? friendRow.logic.enter(friendRow.modelData.id) : friendRow.logic.leave(friendRow.modelData.id)
        }
        // The kit's tip, in the look of every other tip of the window.
        DeskHoverTip { objectName: "friendsPanelRowTip"; delay: 700; text: parent.Accessible.name }
        contentItem: Item {
            DeskFriendIdentity {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                friend: friendRow.modelData
                size: 32
                textWidth: parent.width - 20 - 32 - 12 - 10 - 13
            }
            Icon {
                objectName: "friendsPanelChevron"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-right"
                size: 13
                color: Desk.ink3
                opacity: friendRow.logic && friendRow.logic.hovered === friendRow.modelData.id ? 1 : 0
            }
        }
    }
}
