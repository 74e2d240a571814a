pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Friends

// A friend's ride history, loaded when shown and again when the account changes: a spinner
// while loading, then the rides as cards in the order the backend sent them, "No rides yet.",
// or one fixed sentence when it could not be loaded.
Flickable {
    id: history

    required property FriendsStore store
    // The friend as their row showed them when it was clicked.
    required property friendRow friend

    objectName: "friendHistory"
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Another friend's history starts at its top.
    onFriendChanged: contentY = 0

    DeskFriendHistoryLogic {
        id: logic
        store: history.store
        friendID: history.friend.id
    }

    Column {
        id: column
        x: 16
        y: 16
        width: history.width - 32
        spacing: 12

        DeskText {
            objectName: "friendHistoryError"
            visible: logic.error !== ""
            width: parent.width
            text: logic.error
            textStyle: "body"
            color: VelmoraPalette.danger
            wrapMode: Text.Wrap
        }
        Item {
            objectName: "friendHistoryLoading"
            visible: logic.loading
            width: parent.width
            height: spinner.implicitHeight + 80
            DeskSpinner {
                id: spinner
                anchors.centerIn: parent
                running: logic.loading
            }
        }
        DeskText {
            objectName: "friendHistoryEmpty"
            visible: logic.empty
            text: qsTr("No rides yet.")
            textStyle: "secondary"
            color: Desk.ink2
        }
        Repeater {
            model: logic.rides
            delegate: DeskFriendRideRow {
                required property friendRideRow modelData
                objectName: "friendRide"
                width: column.width
                ride: modelData
                card: true
            }
        }
    }
}
