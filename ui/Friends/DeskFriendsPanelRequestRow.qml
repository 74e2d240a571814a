import QtQuick
import Tarvik.Design
import Tarvik.Friends

// One friend request of the friends panel: the person and its buttons, Accept and Ignore for
// one that came in, Cancel for one the rider sent.
Item {
    id: requestRow

    required property friendRow modelData
    required property DeskFriendsPanelLogic logic
    property bool incoming: true

    height: Math.max(person.implicitHeight, 28) + 12

    DeskFriendPerson {
        id: person
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: requestRow.modelData.name
        initials: requestRow.modelData.initials
        nameWidth: requestRow.width - 32 - 32 - 12 - 4 - buttons.implicitWidth
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        DeskButton {
            objectName: "requestAccept"
            visible: requestRow.incoming
            title: qsTr("Accept")
            kind: "primary"
            size: 28
            onAction: requestRow.logic.accept(requestRow.modelData.id)
        }
        DeskButton {
            objectName: "requestIgnore"
            visible: requestRow.incoming
            title: qsTr("Ignore")
            label: qsTr("Ignore %1").arg(requestRow.modelData.name)
            kind: "ghost"
            size: 28
            onAction: requestRow.logic.drop(requestRow.modelData.id)
        }
        DeskButton {
            objectName: "requestCancel"
            visible: !requestRow.incoming
            title: qsTr("Cancel")
            label: qsTr("Cancel request to %1").arg(requestRow.modelData.name)
            kind: "ghost"
            size: 28
            onAction: requestRow.logic.drop(requestRow.modelData.id)
        }
    }
}
