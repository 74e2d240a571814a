import QtQuick
import Tarvik.Design
import Tarvik.ClubBadge

// A club's badge: its logo, or while it has none (or the logo is still loading) its colour with
// its initials in white (only the first below 28 pt), in a rounded square with a faint border.
Rectangle {
    id: badge

    property string initials: ""
    property color clubColor: Desk.panel2
    property real size: 36
    property string logo: ""

    width: size
    height: size
    radius: size * 0.28
    color: clubColor
    border.color: Desk.line2
    border.width: 1
    Accessible.ignored: true

    Text {
        objectName: "clubBadgeInitials"
        visible: logoImage.status !== Image.Ready
        anchors.centerIn: parent
        text: badge.size < 28 ? badge.initials.slice(0, 1) : badge.initials
        textFormat: Text.PlainText
        color: "white"
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), badge.size * (badge.size < 28 ? 0.5 : 0.38))
    }
    // White behind a logo, so a transparent one reads on any club colour.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        radius: badge.radius
        visible: logoImage.status === Image.Ready
        color: "white"
    }
    // Through the app's own logo loader, never QML's network access.
    Image {
        id: logoImage
        objectName: "clubBadgeLogo"
        anchors.fill: parent
        anchors.margins: 1
        visible: status === Image.Ready
        source: DeskClubLogos.source(badge.logo)
        sourceSize: Qt.size(badge.size * 2, badge.size * 2)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
