import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Friends

// The friends panel's add card over the panel, on a faint scrim that closes it: a friend's code
// to redeem, with the outcome under it, and the rider's own code to copy or share.
Item {
    id: layer

    required property DeskFriendsPanelLogic logic
    // Where the scrim begins: below the panel's header, so its add button can close the card.
    property real scrimTop: 0
    // The room the card takes in the panel, its inset below included.
    readonly property real room: addCard.y + addCard.height + 12

    visible: opacity > 0
    opacity: layer.logic.adding ? 1 : 0
    Behavior on opacity {
        enabled: TarvikMotion.animates
        NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
    }

    Rectangle {
        objectName: "friendsPanelScrim"
        anchors.fill: parent
        anchors.topMargin: layer.scrimTop
        color: Qt.rgba(0, 0, 0, 0.12)
        Accessible.ignored: true
        MouseArea {
            // A backdrop: Escape closes the card from the keyboard.
            property bool pointerOnly: true
            anchors.fill: parent
            enabled: layer.logic.adding
            onClicked: layer.logic.adding = false
        }
    }
    DeskShadow {
        anchors.fill: addCard
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.18)
        radius: 18
        cornerRadius: 16
        offsetY: 8
    }
    Rectangle {
        id: addCard
        objectName: "friendsPanelCode"
        visible: layer.logic.adding
        x: 12
        y: 52
        width: parent.width - 24
        height: cardColumn.implicitHeight + 32
        radius: 16
        color: Desk.panel
        // Clicks on the card stay on it.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent }

        onVisibleChanged: if (visible) codeField.forceActiveFocus()

        Column {
            id: cardColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            Item {
                width: parent.width
                height: Math.max(cardTitle.implicitHeight, 26)
                DeskText {
                    id: cardTitle
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Add a friend")
                    textStyle: "itemTitle"
                    color: Desk.ink
                }
                DeskButton {
                    objectName: "friendsPanelCodeClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "close"
                    label: qsTr("Close")
                    kind: "ghost"
                    size: 26
                    onAction: layer.logic.adding = false
                }
            }

            Column {
                width: parent.width
                spacing: 8
                Row {
                    width: parent.width
                    spacing: 8
                    TextField {
                        id: codeField
                        objectName: "friends.code.field"
                        width: parent.width - 8 - sendButton.width
                        height: 38
                        leftPadding: 12
                        rightPadding: 12
                        text: layer.logic.codeInput
                        onTextEdited: layer.logic.codeInput = text
                        onAccepted: layer.logic.addCode()
                        placeholderText: qsTr("Friend’s code")
                        placeholderTextColor: Desk.ink3
                        Accessible.name: qsTr("Friend’s code")
                        color: Desk.ink
                        font: text === "" ? KitText.font(KitText.styleNamed("secondary"), true)
                                          : VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
                        background: Rectangle {
                            radius: 10
                            color: Desk.bg
                            border.color: codeField.activeFocus ? Desk.sun : Desk.line2
                            border.width: codeField.activeFocus ? 1.5 : 1
                        }
                    }
                    DeskButton {
                        id: sendButton
                        objectName: "friendsPanelSend"
                        title: qsTr("Send")
                        kind: "primary"
                        size: 38
                        tap: "friends.send_code"
                        enabled: layer.logic.canSend
                        onAction: layer.logic.addCode()
                    }
                }
                DeskText {
                    objectName: "friendsPanelOutcome"
                    visible: layer.logic.outcomeText !== ""
                    width: parent.width
                    text: layer.logic.outcomeText
                    textStyle: "secondary"
                    wrapMode: Text.Wrap
                    color: layer.logic.outcomeKind === "friends" ? Desk.ok
                         : layer.logic.outcomeKind === "failed" ? VelmoraPalette.danger : Desk.ink2
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Desk.line
            }

            Item {
                width: parent.width
                height: Math.max(ownCode.implicitHeight, 34)
                Column {
                    id: ownCode
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    DeskText {
                        text: qsTr("Your code")
                        textStyle: "caption"
                        color: Desk.ink3
                    }
                    TextEdit {
                        objectName: "friendsPanelCodeText"
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        text: layer.logic.inviteShown
                        color: Desk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 18)
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    visible: layer.logic.hasInviteCode
                    DeskButton {
                        objectName: "friendsPanelCopy"
                        icon: layer.logic.copied ? "check" : "copy"
                        label: layer.logic.copied ? qsTr("Copied") : qsTr("Copy invite")
                        kind: "glass"
                        size: 34
                        onAction: layer.logic.copyInvite()
                    }
                    DeskButton {
                        objectName: "friendsPanelShare"
                        icon: "share"
                        iconSize: 15
                        label: qsTr("Share your code")
                        help: qsTr("Share your code")
                        kind: "glass"
                        size: 34
                        onAction: layer.logic.shareInvite()
                    }
                }
            }

            DeskText {
                width: parent.width
                text: qsTr("Friends enter it here to send you a request.")
                textStyle: "caption"
                color: Desk.ink3
                wrapMode: Text.Wrap
            }
        }
    }
}
