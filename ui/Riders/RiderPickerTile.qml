pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as C
import Tarvik.Design
import Tarvik.Riders

// One local rider's tile of the picker: the avatar with its lock, the name, the stats and the
// status chip. The open rider's tile offers its PIN and its removal on a right click or the menu keys; the picker
// acts on what it asks.
RiderTileButton {
    id: tileButton

    required property riderTile tile
    // The item the avatar's frame is taken in (the picker's own coordinates).
    required property Item frameSpace
    property real tileInset: 0
    property real avatarSize: 104
    property var signedOutColors: []
    // The arriving or lifted rider's avatar is drawn elsewhere.
    property bool hiddenAvatar: false

    readonly property string riderID: tile.id

    signal pinSetupAsked()
    signal pinRemovalAsked()
    signal removalAsked()

    function avatarFrame() {
        const r = avatar.mapToItem(frameSpace, 0, 0, avatar.width, avatar.height)
        return Qt.rect(r.x, r.y, r.width, r.height)
    }

    objectName: "riderTile_" + riderID
    Accessible.name: tile.accessibilityLabel
    // The open rider's own PIN, and only theirs: another rider's lock is never changed without
    // its PIN.
    hasMenu: tile.isCurrent
    onMenuRequested: (x, y) => tileMenu.popup(tileButton, x, y)
    C.Menu {
        id: tileMenu
        objectName: "riderTileMenu"
        DeskPopupLayer.covers: true
        DeskMenuItem {
            objectName: "setPINAction"
            text: tileButton.tile.hasPIN ? "Change PIN…" : "Set a PIN…"
            onTriggered: tileButton.pinSetupAsked()
        }
        DeskMenuItem {
            objectName: "removePINAction"
            enabled: tileButton.tile.hasPIN
            text: "Remove PIN"
            onTriggered: tileButton.pinRemovalAsked()
        }
        C.MenuSeparator {}
        DeskMenuItem {
            objectName: "removeRiderAction"
            text: "Remove Rider…"
            onTriggered: tileButton.removalAsked()
        }
    }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: tileButton.avatarSize
        height: tileButton.avatarSize
        RiderAvatar {
            id: avatar
            objectName: "riderAvatar"
            initials: tileButton.tile.initials
            size: tileButton.avatarSize
            isCurrent: tileButton.tile.isCurrent
            accent: tileButton.tile.accent
            signedOut: !tileButton.tile.signedIn
            signedOutColors: tileButton.signedOutColors
            hovered: tileButton.hovered
            opacity: tileButton.hiddenAvatar ? 0 : 1
        }
        // The lock of a PIN-protected rider.
        Rectangle {
            objectName: "riderLock"
            visible: tileButton.tile.hasPIN
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: lockIcon.size + 2 * tileButton.avatarSize * 0.07
            height: width
            radius: width / 2
            color: VelmoraPalette.surface
            Accessible.ignored: true
            Icon {
                id: lockIcon
                anchors.centerIn: parent
                name: "lock"
                size: tileButton.avatarSize * 0.16
                color: VelmoraPalette.muted
            }
        }
    }
    Text {
        objectName: "riderName"
        width: tileButton.tileWidth - 2 * tileButton.tileInset
        x: tileButton.tileInset
        text: tileButton.tile.displayName
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: VelmoraPalette.ink
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
    }
    RiderTileStatsView {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: tileButton.tile.stats.length > 0
        stats: tileButton.tile.stats
    }
    // Status chip: last ride time, or "Sign in again".
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        readonly property bool signedIn: tileButton.tile.signedIn
        width: chip.implicitWidth + 18
        height: chip.implicitHeight + 6
        radius: height / 2
        color: signedIn ? KitColors.withOpacity(VelmoraPalette.ink, 0.06)
                        : KitColors.withOpacity(VelmoraPalette.warning, 0.14)
        Row {
            id: chip
            anchors.centerIn: parent
            spacing: 5
            Rectangle {
                visible: tileButton.tile.signedIn
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: VelmoraPalette.success
            }
            Text {
                objectName: "riderStatus"
                text: tileButton.tile.statusText
                textFormat: Text.PlainText
                color: tileButton.tile.signedIn ? VelmoraPalette.muted : VelmoraPalette.warning
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
            }
        }
    }
}
