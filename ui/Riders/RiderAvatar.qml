import QtQuick
import QtQuick.Shapes
import Tarvik.Design
import Tarvik.Riders

// The round badge of one local rider: a tinted disc, a two-colour ring and the initials. Every
// measure is a fraction of `size`, so small and large badges look alike.
Item {
    id: avatar

    property string initials: ""
    property real size: 104
    property bool isCurrent: false
    // The colour pair of the rider's accent (see RiderAccentColors); unset: the brand colour.
    property riderAccentPair accent
    property bool signedOut: false
    // The surrounding rider tile is hovered.
    property bool hovered: false
    // The signed-out pair, handed in by the picker.
    property riderAccentPair signedOutColors

    readonly property riderAccentPair pair: signedOut && signedOutColors.isSet() ? signedOutColors : accent
    readonly property bool tinted: pair.isSet()
    // Both follow the appearance: reading Appearance.dark ties the binding to it.
    readonly property color primary: Appearance.dark, tinted ? VelmoraPalette.dynamic(pair.primaryLight, pair.primaryDark)
                                                             : VelmoraPalette.brand
    readonly property color secondary: Appearance.dark, tinted ? VelmoraPalette.dynamic(pair.secondaryLight, pair.secondaryDark)
                                                               : VelmoraPalette.brand
    readonly property real ringWidth: size * (isCurrent ? 0.06 : 0.03)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    // The glow while the tile is hovered: the badge's own shadow in its primary colour, with no
    // offset, so it mostly rises from the opaque ring.
    DeskShadow {
        objectName: "riderAvatarGlow"
        anchors.fill: parent
        anchors.margins: -spread + avatar.ringWidth / 2
        color: KitColors.withOpacity(avatar.primary, 0.35)
        radius: avatar.size * 0.14
        cornerRadius: width / 2
        lineWidth: avatar.ringWidth
        opacity: avatar.hovered ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }

    Rectangle {
        objectName: "riderAvatarDisc"
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: KitColors.withOpacity(avatar.primary, avatar.tinted ? 0.24 : 0.12) }
            GradientStop { position: 1; color: KitColors.withOpacity(avatar.primary, avatar.tinted ? 0.08 : 0.12) }
        }
    }

    // The ring: primary, secondary, primary around the circle, drawn inside the badge as a
    // filled band so the colours can run round it.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            fillGradient: ConicalGradient {
                centerX: avatar.size / 2
                centerY: avatar.size / 2
                angle: 0
                GradientStop { position: 0; color: avatar.primary }
                GradientStop { position: 0.5; color: avatar.secondary }
                GradientStop { position: 1; color: avatar.primary }
            }
            PathAngleArc {
                centerX: avatar.size / 2
                centerY: avatar.size / 2
                radiusX: avatar.size / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
            PathAngleArc {
                centerX: avatar.size / 2
                centerY: avatar.size / 2
                radiusX: avatar.size / 2 - avatar.ringWidth
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Text {
        objectName: "riderAvatarInitials"
        anchors.centerIn: parent
        text: avatar.initials
        textFormat: Text.PlainText
        color: avatar.primary
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), avatar.size * 0.36)
    }
}
