import QtQuick
import Tarvik.Design

// A glowing outline laid over a view (anchors.fill: it) that slowly brightens and fades while
// `active`: 0.2 to 0.95 and a glow of 0 to 0.55, 0.55 s each way. Under reduce motion the
// outline stays bright. Clicks pass through to the view.
Item {
    id: pulse

    property bool active: false
    property color color: VelmoraPalette.warning
    property real radius: 18
    // 0 faint, 1 bright.
    property real phase
    readonly property real outlineOpacity: Appearance.reduceMotion ? 0.95 : 0.2 + 0.75 * phase
    readonly property real glowOpacity: Appearance.reduceMotion ? 0.55 : 0.55 * phase

    enabled: false
    visible: active

    DeskShadow {
        objectName: "pulseGlow"
        anchors.fill: parent
        anchors.margins: -spread
        color: pulse.color
        radius: 10
        lineWidth: 2
        cornerRadius: pulse.radius
        opacity: pulse.glowOpacity
    }

    Rectangle {
        objectName: "pulseOutline"
        anchors.fill: parent
        radius: pulse.radius
        color: "transparent"
        border.width: 2
        border.color: pulse.color
        opacity: pulse.outlineOpacity
        antialiasing: true
    }

    SequentialAnimation on phase {
        id: beat
        running: pulse.active && pulse.visible && TarvikMotion.animates
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: TarvikMotion.pulse; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut }
        NumberAnimation { from: 1; to: 0; duration: TarvikMotion.pulse; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeInOut }
    }

    // Off and on again starts from the faint phase.
    onActiveChanged: if (!active) phase = 0
}
