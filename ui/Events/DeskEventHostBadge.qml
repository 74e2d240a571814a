import QtQuick
import Tarvik.Design
import Tarvik.Events
import Tarvik.ClubBadge

// The badge of an event's host: a rider's avatar, the club's badge (nothing while the lists hold
// no such club), or the service's own. `badge` is the host badge of DesktopEventsLogic.
Item {
    id: host

    property eventHostBadge badge
    property real size: 20

    width: host.badge.kind === "" ? 0 : host.size
    height: size
    Accessible.ignored: true

    DeskAvatar {
        objectName: "hostBadgeRider"
        visible: host.badge.kind === "rider"
        size: host.size
        initials: host.badge.initials
    }
    DeskClubBadge {
        objectName: "hostBadgeClub"
        visible: host.badge.kind === "club"
        size: host.size
        initials: host.badge.initials
        clubColor: host.badge.kind === "club" ? host.badge.color : Desk.panel2
        logo: host.badge.logo
    }
    DeskTarvikBadge {
        objectName: "hostBadgeService"
        visible: host.badge.kind === "service"
        size: host.size
    }
}
