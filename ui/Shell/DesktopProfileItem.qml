import QtQuick
import QtQuick.Templates as T
import Tarvik.Design
import Tarvik.Riders
import Tarvik.Shell

// The active rider's avatar at the right end of the top bar; it opens the rider picker, and
// cannot be pressed while the registry loads or a ride is not idle.
DeskPressable {
    id: item
    radius: width / 2

    // The process's rider accounts.
    property QtObject accounts: null
    // The rider arrival animation is landing on this avatar.
    property bool arrivalLands: false
    // Where the avatar publishes its bounds, so the arrival flies onto it (RiderHomeAvatarKey).
    property RiderHomeAvatarKey homeAvatarKey: null

    readonly property alias logic: profile
    controllerTarget: visible
    controllerCornerRadius: width / 2

    objectName: "barProfile"
    visible: profile.shown
    enabled: profile.canSwitch
    implicitWidth: 36
    implicitHeight: 36
    hoverEnabled: true
    Accessible.name: profile.accessibleName
    Accessible.role: Accessible.Button
    T.ToolTip.text: profile.help
    T.ToolTip.visible: hovered && profile.help !== ""
    T.ToolTip.delay: 600

    onClicked: profile.requestPicker()
    // The circle takes the clicks, not the square's corners.
    containmentMask: DeskShapeMask {
        width: item.width
        height: item.height
        radius: item.width / 2
    }

    // Published while the item draws its avatar where it can be seen; withdrawn when it stops,
    // is hidden (the top bar beneath the first ride's warm-up) or goes.
    function publishAvatar() {
        if (!homeAvatarKey)
            return
        if (profile.shown && item.visible)
            homeAvatarKey.publish(contentItem)
        else
            homeAvatarKey.withdraw(contentItem)
    }
    Connections {
        target: profile
        function onChanged() { item.publishAvatar() }
    }
    onHomeAvatarKeyChanged: publishAvatar()
    onVisibleChanged: publishAvatar()
    Component.onCompleted: publishAvatar()
    Component.onDestruction: if (homeAvatarKey) homeAvatarKey.withdraw(contentItem)

    DesktopProfileLogic {
        id: profile
        accounts: item.accounts
    }

    contentItem: RiderAvatar {
        objectName: "barAvatar"
        initials: profile.initials
        size: 36
        isCurrent: item.hovered
        accent: profile.accent
        signedOut: false
        // Hidden while the arriving rider's avatar lands on it, but still in its place.
        opacity: profile.arriving && item.arrivalLands ? 0 : 1
    }
}
