pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Friends

// The friends chip of the top bar: up to three faces (riding friends first) and who rides now; it
// opens the friends card below itself and keeps the friends store fresh while it is on screen.
DeskStyledButton {
    id: chip

    // The rider's friends store; without one the chip draws nothing.
    property FriendsStore store: null
    // The clubs hook of the home ({open(clubID)}), handed on to the card.
    property var clubs: null
    // The card and the panel offer the privacy settings: the button asks for them
    // (`settingsRequested`) after the card or the panel closed.
    property bool offersSettings: false
    signal settingsRequested()
    // The card's popover shows.
    property bool open: false
    // The tab of the friends panel shown on its own below the chip (the friend requests picked
    // in the card, one panel at a time), empty while it is closed.
    property string panel: ""

    objectName: "friendsChip"
    visible: store !== null
    kind: "plain"
    outline: "rounded"
    outlineRadius: 10
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 38

    onClicked: open = !open
    Accessible.name: logic.title

    // Refreshes while the chip is on screen with a store (without one it does nothing); the
    // popover has no say in it.
    DeskFriendsRefresh { store: chip.store; open: false }
    DeskFriendsChipLogic { id: logic; store: chip.store }

    // Made apart from `contentItem`, which is set late, so the faces' ids are known.
    readonly property Item chipContent: Row {
        spacing: 8
        Row {
            objectName: "friendsChipFaces"
            visible: logic.faces.length > 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: -6
            Repeater {
                model: logic.faces
                delegate: Rectangle {
                    id: face
                    required property friendRow modelData
                    width: 24
                    height: 24
                    radius: 12
                    color: Desk.panel
                    DeskAvatar { initials: face.modelData.initials; size: 24 }
                }
            }
        }
        DeskText {
            objectName: "friendsChipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: logic.title
            textStyle: "label"
            color: Desk.ink
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-down"
            size: 12
            color: Desk.ink2
        }
    }
    contentItem: chipContent

    Popup {
        id: popover
        objectName: "friendsCardPopover"
        DeskPopupLayer.covers: true
        y: chip.height + 6
        x: Math.min(0, chip.width - width)
        width: 340 + 32
        padding: 16
        visible: chip.open
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: chip.open = false
        background: Rectangle {
            color: Desk.panel
            radius: 12
            border.color: Desk.line
        }
        // The card starts fresh each time the popover opens; the holder, made apart from
        // `contentItem`, which is set late, takes its size.
        readonly property Item cardHolder: FocusScope {
            implicitWidth: cards.count > 0 ? cards.itemAt(0).width : 0
            implicitHeight: cards.count > 0 ? cards.itemAt(0).height : 0
            Repeater {
                id: cards
                model: chip.open ? 1 : 0
                DeskFriendsCard {
                width: 340
                store: chip.store
                clubs: chip.clubs
                offersSettings: chip.offersSettings
                onSettingsRequested: {
                    chip.open = false
                    chip.settingsRequested()
                }
                hostShowsRequests: true
                onRequestsPicked: {
                    chip.open = false
                    chip.panel = "requests"
                }
                }
            }
        }
        contentItem: cardHolder
    }

    // The friend requests picked in the card: the panel in place of the dropdown, below the chip.
    DeskFriendsPanelPopover {
        objectName: "friendsRequestsPopover"
        store: chip.store
        tab: chip.panel
        y: chip.height + 6
        x: Math.min(0, chip.width - width)
        visible: chip.panel !== "" && chip.store !== null
        offersSettings: chip.offersSettings
        onSettingsRequested: {
            chip.panel = ""
            chip.settingsRequested()
        }
        onClosed: chip.panel = ""
    }
}
