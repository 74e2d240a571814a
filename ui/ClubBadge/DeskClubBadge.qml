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
    // Through the app's own logo loader, never QML's network access. Not drawn itself: the
    // canvas below draws it cut to the badge's rounded shape, which a clipping item cannot do
    // under the software renderer. Its size is the picture's, which the canvas crops from.
    Image {
        id: picture
        visible: false
        source: DeskClubLogos.source(badge.logo)
        asynchronous: true
        onStatusChanged: {
            if (status === Image.Ready)
                logoImage.loadImage(source);
            logoImage.requestPaint();
        }
    }
    // The logo on white (so a transparent one reads on any club colour), scaled to fill the
    // square with its aspect kept and cut to the rounded shape; the outline is drawn over it.
    Canvas {
        id: logoImage
        objectName: "clubBadgeLogo"
        readonly property int status: picture.status
        anchors.fill: parent
        visible: status === Image.Ready
        onImageLoaded: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            if (picture.status !== Image.Ready || width <= 0 || height <= 0)
                return;
            ctx.beginPath();
            ctx.roundedRect(0, 0, width, height, badge.radius, badge.radius);
            ctx.clip();
            ctx.fillStyle = "white";
            ctx.fillRect(0, 0, width, height);
            const w = picture.implicitWidth;
            const h = picture.implicitHeight;
            if (w > 0 && h > 0 && isImageLoaded(picture.source)) {
                const scale = Math.max(width / w, height / h);
                const sw = width / scale;
                const sh = height / scale;
                ctx.drawImage(picture.source, (w - sw) / 2, (h - sh) / 2, sw, sh, 0, 0, width, height);
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: logoImage.visible
        radius: badge.radius
        color: "transparent"
        border.color: Desk.line2
        border.width: 1
    }
}
