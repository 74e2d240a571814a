import QtQuick
import QtQuick.Shapes
import Tarvik.Design
import Tarvik.Riders

// The dashed circle with a plus that stands in the add tile where rider tiles have an avatar.
Item {
    id: mark

    property real size: 104
    property bool hovered: false

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        objectName: "addAccountDisc"
        anchors.fill: parent
        radius: width / 2
        color: VelmoraPalette.ink
        opacity: mark.hovered ? 0.06 : 0
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 1.5
            strokeColor: KitColors.withOpacity(VelmoraPalette.muted, 0.5)
            strokeStyle: ShapePath.DashLine
            // In units of the line width: 5 points drawn, 4 blank.
            dashPattern: [5 / 1.5, 4 / 1.5]
            capStyle: ShapePath.FlatCap
            fillColor: "transparent"
            PathAngleArc {
                centerX: mark.size / 2
                centerY: mark.size / 2
                radiusX: (mark.size - 1.5) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Icon {
        anchors.centerIn: parent
        name: "plus"
        size: mark.size * 0.3
        color: VelmoraPalette.muted
    }
}
