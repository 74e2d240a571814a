import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Friends

// The friends panel of the top bar's friends card: friends split by who rides now, with the
// ride history of a friend who shares it; friend requests to answer or withdraw; and the add
// card over it all, where a friend's invite code is redeemed and the rider's own is copied or
// shared. Its state is view state only; the lists come from the friends store as they are now.
Item {
    id: panel

    required property QtObject store
    // Runs the friends privacy settings; null hides the button.
    property var openSettings: null
    // The tab to show ("friends", "requests") and whether the add card is open; the host sets
    // them when it builds the panel.
    property alias tab: logic.tab
    property alias adding: logic.adding
    readonly property alias logic: logic

    objectName: "friendsPanel"
    width: 340
    implicitWidth: 340
    implicitHeight: Math.max(main.implicitHeight, logic.adding ? 340 : 0)
    height: implicitHeight
    focus: true

    // Escape with neither the add card nor a friend's history open: the host may close.
    signal escapeUnhandled()

    Keys.onEscapePressed: (event) => {
        if (logic.adding || logic.hasSelection)
            logic.escape()
        else
            panel.escapeUnhandled()
        event.accepted = true
    }

    DeskFriendsPanelLogic {
        id: logic
        store: panel.store
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Desk.bg
    }

    // A section label of either tab.
    component SectionLabel: DeskText {
        leftPadding: 16
        rightPadding: 16
        topPadding: 6
        bottomPadding: 4
        textStyle: "eyebrow"
        color: Desk.ink3
    }
    // A titled message on a panel-coloured block.
    component Message: Rectangle {
        id: message
        property string title
        property string detail
        implicitHeight: messageColumn.implicitHeight + 28
        radius: 10
        color: Desk.panel
        Column {
            id: messageColumn
            x: 14
            y: 14
            width: message.width - 28
            spacing: 6
            DeskText {
                objectName: "messageTitle"
                width: parent.width
                text: message.title
                textStyle: "label"
                color: Desk.ink
                wrapMode: Text.Wrap
            }
            DeskText {
                objectName: "messageDetail"
                width: parent.width
                text: message.detail
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.Wrap
            }
        }
    }
    // One friend; a friend who shares their history opens it.
    component FriendRow: Item {
        id: friendRow
        required property var modelData
        readonly property bool opens: modelData.sharesHistory === true
        objectName: "friendsPanelRow"
        width: panel.width
        height: (opens ? openRow.implicitHeight : plainIdentity.implicitHeight) + 14
        DeskFriendIdentity {
            id: plainIdentity
            visible: !friendRow.opens
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            friend: friendRow.modelData
            size: 32
            textWidth: panel.width - 32 - 32 - 12
        }
        DeskStyledButton {
            id: rowButton
            objectName: "friendsPanelRowButton"
            visible: friendRow.opens
            x: 6
            width: parent.width - 12
            height: parent.height
            kind: "ghost"
            outline: "rounded"
            outlineRadius: 9
            Accessible.name: qsTr("View %1’s ride history").arg(friendRow.modelData.name)
            onClicked: logic.select(friendRow.modelData.id)
            onHoveredChanged: hovered ? logic.enter(friendRow.modelData.id) : logic.leave(friendRow.modelData.id)
            ToolTip.visible: hovered
            ToolTip.delay: 700
            ToolTip.text: Accessible.name
            contentItem: Item {
                Row {
                    id: openRow
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20
                    spacing: 10
                    DeskFriendIdentity {
                        anchors.verticalCenter: parent.verticalCenter
                        friend: friendRow.modelData
                        size: 32
                        textWidth: openRow.width - 32 - 12 - 10 - 13
                    }
                }
                Icon {
                    objectName: "friendsPanelChevron"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron-right"
                    size: 13
                    color: Desk.ink3
                    opacity: logic.hovered === friendRow.modelData.id ? 1 : 0
                }
            }
        }
    }
    // One request: the person and its buttons.
    component RequestRow: Item {
        id: requestRow
        required property var modelData
        property bool incoming: true
        width: panel.width
        height: Math.max(person.implicitHeight, 28) + 12
        DeskFriendPerson {
            id: person
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            name: requestRow.modelData.name
            initials: requestRow.modelData.initials
            nameWidth: panel.width - 32 - 32 - 12 - 4 - buttons.implicitWidth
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
                onAction: logic.accept(requestRow.modelData.id)
            }
            DeskButton {
                objectName: "requestIgnore"
                visible: requestRow.incoming
                title: qsTr("Ignore")
                label: qsTr("Ignore %1").arg(requestRow.modelData.name)
                kind: "ghost"
                size: 28
                onAction: logic.drop(requestRow.modelData.id)
            }
            DeskButton {
                objectName: "requestCancel"
                visible: !requestRow.incoming
                title: qsTr("Cancel")
                label: qsTr("Cancel request to %1").arg(requestRow.modelData.name)
                kind: "ghost"
                size: 28
                onAction: logic.drop(requestRow.modelData.id)
            }
        }
    }

    Column {
        id: main
        width: panel.width

        // Header: back, title, riding count, add and privacy buttons.
        Item {
            id: header
            objectName: "friendsPanelHeader"
            width: parent.width
            height: Math.max(titleBlock.implicitHeight, 28) + 24
            DeskButton {
                id: backButton
                objectName: "friendsPanelBack"
                visible: logic.hasSelection
                x: 16
                y: 14 + (parent.height - 24 - height) / 2
                icon: "chevron-left"
                label: qsTr("Back to friends")
                kind: "ghost"
                size: 28
                onAction: logic.back()
            }
            Column {
                id: titleBlock
                x: logic.hasSelection ? backButton.x + backButton.width + 10 : 16
                y: 14 + (parent.height - 24 - height) / 2
                width: trailing.x - 10 - x
                spacing: 2
                DeskText {
                    objectName: "friendsPanelTitle"
                    width: parent.width
                    text: logic.hasSelection ? logic.selected.name : qsTr("Friends")
                    textStyle: "title"
                    color: Desk.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                DeskText {
                    visible: logic.hasSelection
                    text: qsTr("Ride history")
                    textStyle: "caption"
                    color: Desk.ink3
                }
            }
            Row {
                id: trailing
                x: parent.width - 16 - width
                y: 14 + (parent.height - 24 - height) / 2
                spacing: 10
                Row {
                    objectName: "friendsPanelRiding"
                    visible: !logic.hasSelection && logic.ridingText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7; height: 7; radius: 3.5
                        color: Desk.ok
                    }
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: logic.ridingText
                        textStyle: "secondary"
                        color: Desk.ok
                    }
                }
                DeskButton {
                    objectName: "friends.add"
                    visible: !logic.hasSelection && logic.signedIn
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "plus"
                    label: qsTr("Add a friend")
                    kind: logic.adding ? "hot" : "ghost"
                    size: 28
                    onAction: logic.toggleAdd()
                }
                DeskButton {
                    objectName: "friendsPanelSettings"
                    visible: !logic.hasSelection && panel.openSettings !== null
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "settings"
                    label: qsTr("Privacy settings")
                    kind: "ghost"
                    size: 28
                    onAction: panel.openSettings()
                }
            }
        }

        // A friend's ride history.
        Rectangle {
            visible: logic.hasSelection
            width: parent.width
            height: 1
            color: Desk.line
        }
        Loader {
            objectName: "friendsPanelHistory"
            active: logic.hasSelection
            visible: active
            width: parent.width
            height: active ? 440 : 0
            sourceComponent: DeskFriendHistory {
                store: panel.store
                friend: logic.selected
            }
        }

        // Signed out.
        Item {
            objectName: "friendsPanelSignedOut"
            visible: !logic.hasSelection && !logic.signedIn
            width: parent.width
            height: visible ? signedOut.implicitHeight + 16 : 0
            Message {
                id: signedOut
                x: 16
                width: parent.width - 32
                title: qsTr("Ride with friends")
                detail: qsTr("Sign in to your tarvik account to add friends and see when they ride.")
            }
        }

        // The tabs.
        Item {
            visible: !logic.hasSelection && logic.signedIn
            width: parent.width
            height: visible ? tabBar.height + 8 : 0
            Rectangle {
                id: tabBar
                x: 12
                width: parent.width - 24
                height: tabRow.implicitHeight + 6
                radius: 10
                color: Desk.panel2
                Row {
                    id: tabRow
                    x: 3
                    y: 3
                    width: parent.width - 6
                    spacing: 4
                    Repeater {
                        model: [{ tab: "friends", title: qsTr("Friends"), count: 0 },
                                { tab: "requests", title: qsTr("Requests"), count: logic.incoming.length }]
                        delegate: Rectangle {
                            id: segment
                            required property var modelData
                            readonly property bool on: logic.tab === modelData.tab
                            objectName: "friendsPanelTab-" + modelData.tab
                            width: (tabRow.width - tabRow.spacing) / 2
                            height: Math.max(28, segmentRow.implicitHeight)
                            radius: 8
                            color: on ? Desk.panel : "transparent"
                            Accessible.role: Accessible.PageTab
                            Accessible.name: modelData.title
                            Accessible.selected: on
                            DeskShadow {
                                visible: segment.on
                                z: -1
                                anchors.fill: parent
                                anchors.margins: -spread
                                color: Qt.rgba(0, 0, 0, 0.08)
                                radius: 2
                                cornerRadius: 8
                                offsetY: 1
                            }
                            Row {
                                id: segmentRow
                                anchors.centerIn: parent
                                spacing: 6
                                DeskText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: segment.modelData.title
                                    textStyle: "secondary"
                                    color: segment.on ? Desk.ink : Desk.ink2
                                }
                                Rectangle {
                                    objectName: "friendsPanelBadge"
                                    visible: segment.modelData.count >= 1
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(17, badgeText.implicitWidth + 8)
                                    height: Math.max(17, badgeText.implicitHeight)
                                    radius: height / 2
                                    color: Desk.sun
                                    DeskText {
                                        id: badgeText
                                        objectName: "friendsPanelBadgeText"
                                        anchors.centerIn: parent
                                        text: String(segment.modelData.count)
                                        textStyle: "caption"
                                        color: "white"
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: logic.tab = segment.modelData.tab
                            }
                        }
                    }
                }
            }
        }

        // The active tab's list and the error note, scrolling beyond 420.
        Flickable {
            id: scroller
            objectName: "friendsPanelScroll"
            visible: !logic.hasSelection && logic.signedIn
            width: parent.width
            height: visible ? Math.min(420, Math.max(60, content.implicitHeight)) : 0
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOff }

            Column {
                id: content
                width: scroller.width
                bottomPadding: 12

                // Friends tab.
                Column {
                    objectName: "friendsPanelList"
                    visible: logic.tab === "friends"
                    width: parent.width
                    Item {
                        visible: !logic.hasFriends
                        width: parent.width
                        height: visible ? emptyFriends.implicitHeight : 0
                        Column {
                            id: emptyFriends
                            x: 12
                            width: parent.width - 24
                            spacing: 10
                            Message {
                                objectName: "friendsPanelEmpty"
                                width: parent.width
                                title: qsTr("Your next ride is a good place to start")
                                detail: qsTr("Swap invite codes with riders you know, or add riders from Nearby during a ride and Riders you met after one.")
                            }
                            DeskButton {
                                objectName: "friendsPanelEmptyAdd"
                                title: qsTr("Add a friend")
                                icon: "plus"
                                kind: "glass"
                                size: 30
                                tap: "friends.add"
                                onAction: logic.adding = true
                            }
                        }
                    }
                    SectionLabel {
                        objectName: "friendsPanelRidingLabel"
                        visible: logic.ridingNow.length > 0
                        text: qsTr("Riding now")
                    }
                    Repeater {
                        model: logic.ridingNow
                        delegate: FriendRow {}
                    }
                    SectionLabel {
                        objectName: "friendsPanelRecentLabel"
                        visible: logic.ridingNow.length > 0 && logic.recent.length > 0
                        topPadding: 12
                        text: qsTr("Recently")
                    }
                    Repeater {
                        model: logic.recent
                        delegate: FriendRow {}
                    }
                }

                // Requests tab.
                Column {
                    objectName: "friendsPanelRequests"
                    visible: logic.tab === "requests"
                    width: parent.width
                    Item {
                        visible: logic.incoming.length === 0 && logic.outgoing.length === 0
                        width: parent.width
                        height: visible ? noRequests.implicitHeight : 0
                        Message {
                            id: noRequests
                            objectName: "friendsPanelNoRequests"
                            x: 12
                            width: parent.width - 24
                            title: qsTr("No pending requests")
                            detail: qsTr("Add a friend with + to send one, or share your code so friends can.")
                        }
                    }
                    SectionLabel {
                        objectName: "friendsPanelIncomingLabel"
                        visible: logic.incoming.length > 0
                        text: qsTr("Incoming")
                    }
                    Repeater {
                        model: logic.incoming
                        delegate: RequestRow { objectName: "friendsPanelIncoming"; incoming: true }
                    }
                    SectionLabel {
                        objectName: "friendsPanelSentLabel"
                        visible: logic.outgoing.length > 0
                        topPadding: logic.incoming.length > 0 ? 12 : 6
                        text: qsTr("Sent")
                    }
                    Repeater {
                        model: logic.outgoing
                        delegate: RequestRow { objectName: "friendsPanelSent"; incoming: false }
                    }
                }

                DeskText {
                    objectName: "friendsPanelError"
                    visible: logic.errorText !== ""
                    width: parent.width
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    text: logic.errorText
                    textStyle: "secondary"
                    color: VelmoraPalette.danger
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // The add card over the panel, on a faint scrim that closes it.
    Item {
        id: addLayer
        anchors.fill: parent
        visible: opacity > 0
        opacity: logic.adding ? 1 : 0
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }

        // Below the header, so its add button can close the card again.
        Rectangle {
            objectName: "friendsPanelScrim"
            anchors.fill: parent
            anchors.topMargin: header.height
            color: Qt.rgba(0, 0, 0, 0.12)
            Accessible.ignored: true
            MouseArea {
                anchors.fill: parent
                enabled: logic.adding
                onClicked: logic.adding = false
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
            visible: logic.adding
            x: 12
            y: 52
            width: parent.width - 24
            height: cardColumn.implicitHeight + 32
            radius: 16
            color: Desk.panel
            // Clicks on the card stay on it.
            MouseArea { anchors.fill: parent }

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
                        onAction: logic.adding = false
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
                            text: logic.codeInput
                            onTextEdited: logic.codeInput = text
                            onAccepted: logic.addCode()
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
                            enabled: logic.canSend
                            onAction: logic.addCode()
                        }
                    }
                    DeskText {
                        objectName: "friendsPanelOutcome"
                        visible: logic.outcomeText !== ""
                        width: parent.width
                        text: logic.outcomeText
                        textStyle: "secondary"
                        wrapMode: Text.Wrap
                        color: logic.outcomeKind === "friends" ? Desk.ok
                             : logic.outcomeKind === "failed" ? VelmoraPalette.danger : Desk.ink2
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
                            text: logic.inviteShown
                            color: Desk.ink
                            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 18)
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        visible: logic.hasInviteCode
                        DeskButton {
                            objectName: "friendsPanelCopy"
                            icon: logic.copied ? "check" : "copy"
                            label: logic.copied ? qsTr("Copied") : qsTr("Copy invite")
                            kind: "glass"
                            size: 34
                            onAction: logic.copyInvite()
                        }
                        DeskButton {
                            objectName: "friendsPanelShare"
                            icon: "share"
                            iconSize: 15
                            label: qsTr("Share your code")
                            help: qsTr("Share your code")
                            kind: "glass"
                            size: 34
                            onAction: logic.shareInvite()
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
}
