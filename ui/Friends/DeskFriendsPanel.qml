pragma ComponentBehavior: Bound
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

    required property FriendsStore store
    // Shows the privacy settings button, which asks the host for the friends privacy settings.
    property bool offersSettings: false
    // The tab to show ("friends", "requests") and whether the add card is open; the host sets
    // them when it builds the panel.
    property alias tab: logic.tab
    property alias adding: logic.adding
    readonly property alias logic: logic

    objectName: "friendsPanel"
    width: 340
    implicitWidth: 340
    // Tall enough for the add card over a short list, and no taller: a band below both would
    // be a blank under the scrim.
    implicitHeight: Math.max(main.implicitHeight, logic.adding ? addLayer.room : 0)
    height: implicitHeight
    focus: true

    // Escape with neither the add card nor a friend's history open: the host may close.
    signal escapeUnhandled()
    signal settingsRequested()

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
                    visible: !logic.hasSelection && panel.offersSettings
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "settings"
                    label: qsTr("Privacy settings")
                    kind: "ghost"
                    size: 28
                    onAction: panel.settingsRequested()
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
        // Without a friend it loads nothing; each friend opened loads afresh.
        DeskFriendHistory {
            objectName: "friendsPanelHistory"
            visible: logic.hasSelection
            width: parent.width
            height: visible ? 440 : 0
            store: panel.store
            friend: logic.selected
        }

        // Signed out.
        Item {
            objectName: "friendsPanelSignedOut"
            visible: !logic.hasSelection && !logic.signedIn
            width: parent.width
            height: visible ? signedOut.implicitHeight + 16 : 0
            DeskFriendsPanelMessage {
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
                        delegate: DeskPressable {
                            id: segment
                            required property var modelData
                            readonly property bool on: logic.tab === segment.modelData.tab
                            objectName: "friendsPanelTab-" + segment.modelData.tab
                            width: (tabRow.width - tabRow.spacing) / 2
                            height: Math.max(28, segmentRow.implicitHeight)
                            radius: 8
                            text: segment.modelData.title
                            onClicked: logic.tab = segment.modelData.tab
                            background: Rectangle { radius: 8; color: segment.on ? Desk.panel : "transparent" }
                            Accessible.role: Accessible.PageTab
                            Accessible.name: segment.modelData.count >= 1 ? segment.modelData.title + " " + segment.modelData.count : segment.modelData.title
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
                            DeskFriendsPanelMessage {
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
                        delegate: DeskFriendsPanelFriendRow { width: panel.width; logic: panel.logic }
                    }
                    SectionLabel {
                        objectName: "friendsPanelRecentLabel"
                        visible: logic.ridingNow.length > 0 && logic.recent.length > 0
                        topPadding: 12
                        text: qsTr("Recently")
                    }
                    Repeater {
                        model: logic.recent
                        delegate: DeskFriendsPanelFriendRow { width: panel.width; logic: panel.logic }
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
                        DeskFriendsPanelMessage {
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
                        delegate: DeskFriendsPanelRequestRow { objectName: "friendsPanelIncoming"; width: panel.width; logic: panel.logic; incoming: true }
                    }
                    SectionLabel {
                        objectName: "friendsPanelSentLabel"
                        visible: logic.outgoing.length > 0
                        topPadding: logic.incoming.length > 0 ? 12 : 6
                        text: qsTr("Sent")
                    }
                    Repeater {
                        model: logic.outgoing
                        delegate: DeskFriendsPanelRequestRow { objectName: "friendsPanelSent"; width: panel.width; logic: panel.logic; incoming: false }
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
    DeskFriendsAddCard {
        id: addLayer
        anchors.fill: parent
        logic: logic
        scrimTop: header.height
    }
}
