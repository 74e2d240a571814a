pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.ClubBadge
import Tarvik.Design
import Tarvik.Friends

// The friends card under the friends chip: the first three friends, a search over friends and
// riders met with a one-click friend request, and the ways into the friends panel; while clubs
// are not coming soon, the rider's clubs too. It owns no data.
DeskSidebarCard {
    id: card

    required property FriendsStore store
    // The clubs hook of the home ({social, open(clubID)}): the events and clubs store whose clubs
    // the card lists, and what opens the clubs page (on a club with its id).
    property var clubs: null
    // The panel offers the privacy settings, which the card asks its host for once the panel
    // closed.
    property bool offersSettings: false
    signal settingsRequested()
    // The host shows the friend requests in a panel of its own, in place of the dropdown the card
    // stands in (`requestsPicked`); otherwise the card opens its own panel on them.
    property bool hostShowsRequests: false
    signal requestsPicked()
    // The tab the friends panel opens with ("friends", "requests"), empty while it is closed.
    property string panel: ""
    // The panel opens with its add-by-code overlay.
    property bool adding: false
    readonly property alias logic: logic

    objectName: "friendsCard"
    title: logic.title
    titleName: "friendsCardTitle"
    trailing: DeskLink {
        objectName: "addFriendLink"
        text: "Add friend"
        onClicked: card.openPanel(true)
    }

    HoverHandler { id: cardHover }

    DeskFriendsCardLogic {
        id: logic
        store: card.store
        social: card.clubs && card.clubs.social ? card.clubs.social : null
    }

    function openClub(clubID) {
        if (card.clubs)
            card.clubs.open(clubID)
    }

    function openPanel(withCode) {
        card.adding = withCode
        card.panel = "friends"
    }

    // The friends panel in a popover beside the card while `panel` holds a tab; closing it by any
    // means clears the tab and the code overlay. A new account builds the panel afresh.
    DeskFriendsPanelPopover {
        id: panelPopover
        objectName: "friendsPanelPopover"
        // Beside the whole card, not its body.
        parent: card
        store: card.store
        tab: card.panel
        adding: card.adding
        offersSettings: card.offersSettings
        onSettingsRequested: {
            card.panel = ""
            card.settingsRequested()
        }
        // Clear of the card's own popover padding.
        readonly property real gap: 24
        y: 0
        visible: card.panel !== ""
        // Beside the card's trailing edge when the window has room there, else before its
        // leading edge.
        onAboutToShow: {
            const trailing = card.mapToItem(null, card.width, 0).x
            const room = card.Window.width - trailing
            x = room >= width + gap ? card.width + gap : -width - gap
        }
        onClosed: {
            card.panel = ""
            card.adding = false
            // Back to the dropdown, so the next Escape closes it.
            card.forceActiveFocus()
        }
    }

    // The request sign above the search and lists: the section body stacks nothing itself.
    Column {
        width: card.width
        spacing: 10

        // Friend requests waiting for an answer: a sign of them, which opens the panel on its
        // requests tab (the card itself answers none).
        // A sign that would come while the pointer rests on the card waits until it leaves,
        // so the rows do not move out from under it.
        Row {
            id: requestSign
            readonly property int waiting: logic.waitingRequests
            property bool shown: waiting > 0
            visible: shown
            onWaitingChanged: requestSign.follow()
            function follow() {
                if (requestSign.waiting < 1)
                    requestSign.shown = false
                else if (requestSign.shown || !cardHover.hovered)
                    requestSign.shown = true
            }
            Connections {
                target: cardHover
                function onHoveredChanged() { requestSign.follow() }
            }
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(17, waitingCount.implicitWidth + 8)
                height: 17
                radius: 8.5
                color: Desk.sun
                DeskText {
                    id: waitingCount
                    anchors.centerIn: parent
                    textStyle: "caption"
                    color: "white"
                    text: requestSign.waiting
                }
            }
            DeskLink {
                objectName: "friendsCardRequests"
                anchors.verticalCenter: parent.verticalCenter
                text: requestSign.waiting === 1 ? qsTr("1 friend request") : qsTr("%1 friend requests").arg(requestSign.waiting)
                onClicked: {
                    if (card.hostShowsRequests) {
                        card.requestsPicked()
                        return
                    }
                    card.adding = false
                    card.panel = "requests"
                }
            }
        }

        Column {
            width: card.width
            spacing: 4

            // The search, for a signed-in rider.
            Rectangle {
                objectName: "friendsSearch"
                visible: logic.signedIn
                width: parent.width
                height: 34 + 6
                color: "transparent"
                Rectangle {
                    width: parent.width
                    height: 34
                    radius: 17
                    color: Desk.wash
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 8
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "search"
                            size: 14
                            color: Desk.ink3
                        }
                        TextField {
                            id: field
                            objectName: "friendsSearchField"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 14 - 8 - (clear.visible ? 14 + 8 : 0)
                            background: null
                            padding: 0
                            placeholderText: "Find friends and riders"
                            placeholderTextColor: Desk.ink3
                            color: Desk.ink
                            font: KitText.font(KitText.Body)
                            text: logic.query
                            onTextEdited: logic.query = text
                        }
                        DeskPressable {
                            id: clear
                            objectName: "friendsSearchClear"
                            visible: logic.query !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            radius: 7
                            text: "Clear search"
                            onClicked: logic.query = ""
                            Icon { anchors.centerIn: parent; name: "clear"; size: 14; color: Desk.ink3 }
                        }
                    }
                }
            }

            // The friends list while nothing is typed.
            Column {
                objectName: "friendsList"
                visible: !logic.searching
                width: parent.width
                Repeater {
                    model: logic.listed
                    delegate: DeskPlainRow {
                        id: friendRow
                        required property friendRow modelData
                        objectName: "friendRow"
                        width: card.width
                        text: modelData.name
                        onClicked: card.openPanel(false)
                        DeskFriendIdentity { friend: friendRow.modelData; size: 30 }
                    }
                }
                DeskLink {
                    objectName: "allFriendsLink"
                    visible: logic.allFriends !== ""
                    x: 42
                    topPadding: 2
                    text: logic.allFriends
                    onClicked: card.openPanel(false)
                }
                DeskText {
                    objectName: "friendsEmpty"
                    visible: logic.listed.length === 0
                    width: parent.width
                    topPadding: 4
                    bottomPadding: 4
                    text: logic.emptyText
                    textStyle: "secondary"
                    color: Desk.ink2
                    wrapMode: Text.WordWrap
                }
            }

            // The search results.
            Column {
                objectName: "friendsResults"
                visible: logic.searching
                width: parent.width
                DeskText {
                    objectName: "friendsNoMatch"
                    visible: logic.noMatch !== ""
                    width: parent.width
                    topPadding: 4
                    bottomPadding: 4
                    text: logic.noMatch
                    textStyle: "secondary"
                    color: Desk.ink2
                    wrapMode: Text.WordWrap
                }
                Repeater {
                    model: logic.foundFriends
                    delegate: Item {
                        id: foundFriend
                        required property friendRow modelData
                        objectName: "foundFriend"
                        width: card.width
                        height: 40
                        DeskFriendIdentity { friend: foundFriend.modelData; size: 30; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                DeskText {
                    objectName: "ridersMetHeading"
                    visible: logic.foundRiders.length > 0
                    topPadding: 4
                    text: "Riders you met"
                    textStyle: "eyebrow"
                    color: Desk.ink3
                }
                Repeater {
                    model: logic.foundRiders
                    delegate: Item {
                        id: rider
                        required property riderMetRow modelData
                        objectName: "foundRider"
                        width: card.width
                        height: 38
                        Row {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            DeskAvatar { initials: rider.modelData.initials; size: 30 }
                            DeskText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: rider.modelData.name
                                textStyle: "label"
                                color: Desk.ink
                                elide: Text.ElideRight
                                width: Math.min(implicitWidth, card.width - 30 - 10 - 4 - addRider.width)
                            }
                        }
                        DeskButton {
                            id: addRider
                            objectName: "addRiderButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            kind: "hot"
                            size: 28
                            title: rider.modelData.requested ? "Requested" : "Add"
                            label: title
                            icon: rider.modelData.requested ? "check" : "plus"
                            enabled: !rider.modelData.requested
                            onAction: logic.add(rider.modelData.id)
                        }
                    }
                }
                DeskLink {
                    objectName: "inviteCodeLink"
                    topPadding: 4
                    text: "Add someone with their invite code"
                    onClicked: card.openPanel(true)
                }
            }

            // The rider's clubs, unless clubs are a coming-soon section.
            Item {
                visible: logic.showsClubs
                width: parent.width
                height: visible ? 13 : 0
                Rectangle { y: 6; width: parent.width; height: 1; color: Desk.line }
            }
            Column {
                objectName: "friendsCardClubs"
                visible: logic.showsClubs
                width: parent.width
                Repeater {
                    model: logic.clubRows
                    delegate: DeskPlainRow {
                        id: clubRow
                        required property friendsClubRow modelData
                        objectName: "friendsCardClub"
                        width: card.width
                        Accessible.name: clubRow.modelData.name + ", " + clubRow.modelData.members + (clubRow.modelData.online !== "" ? ", " + clubRow.modelData.online : "")
                        onClicked: card.openClub(clubRow.modelData.id)
                        Row {
                            spacing: 10
                            DeskClubBadge {
                                anchors.verticalCenter: parent.verticalCenter
                                size: 30
                                initials: clubRow.modelData.initials
                                clubColor: clubRow.modelData.color
                                logo: clubRow.modelData.logo
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                DeskText {
                                    objectName: "friendsCardClubName"
                                    width: Math.min(implicitWidth, card.width - 40)
                                    elide: Text.ElideRight
                                    text: clubRow.modelData.name
                                    textStyle: "label"
                                    color: Desk.ink
                                }
                                Row {
                                    spacing: 5
                                    DeskText {
                                        objectName: "friendsCardClubMembers"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: clubRow.modelData.members
                                        textStyle: "secondary"
                                        color: Desk.ink2
                                    }
                                    DeskText {
                                        visible: clubRow.modelData.online !== ""
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "·"
                                        textStyle: "secondary"
                                        color: Desk.ink2
                                    }
                                    Rectangle {
                                        visible: clubRow.modelData.online !== ""
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 6
                                        height: 6
                                        radius: 3
                                        color: Desk.ok
                                    }
                                    DeskText {
                                        objectName: "friendsCardClubOnline"
                                        visible: clubRow.modelData.online !== ""
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: clubRow.modelData.online
                                        textStyle: "secondary"
                                        color: Desk.ink2
                                    }
                                }
                            }
                        }
                    }
                }
                DeskLink {
                    objectName: "allClubsLink"
                    visible: logic.allClubs !== ""
                    x: 42
                    topPadding: 2
                    text: logic.allClubs
                    onClicked: card.openClub("")
                }
                // No club yet: one row that leads to the clubs page.
                DeskPlainRow {
                    objectName: "friendsCardNoClubs"
                    visible: logic.clubRows.length === 0
                    width: card.width
                    Accessible.name: "Clubs, Join a club with its code, or start one."
                    onClicked: card.openClub("")
                    Row {
                        spacing: 10
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 30
                            height: 30
                            radius: 10
                            color: Desk.wash
                            Icon { anchors.centerIn: parent; name: "riders"; size: 15; color: Desk.ink3 }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            DeskText { text: "Clubs"; textStyle: "label"; color: Desk.ink }
                            DeskText {
                                width: card.width - 40
                                text: "Join a club with its code, or start one."
                                textStyle: "secondary"
                                color: Desk.ink2
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                            }
                        }
                    }
                }
            }
        }
    }
}
