import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Courses

// The riders on a course now, with the riders icon; nothing without a count.
Item {
    id: badge
    // A number, or undefined without a count.
    property var count: undefined
    property bool chip: false
    property bool large: false

    readonly property bool shown: count !== undefined && count !== null
    readonly property real outer: chip ? (large ? 12 : 10) : 0
    visible: shown
    implicitWidth: shown ? capsule.width + 2 * outer : 0
    implicitHeight: shown ? capsule.height + 2 * outer : 0
    Accessible.ignored: true

    Rectangle {
        id: capsule
        x: badge.outer
        y: badge.outer
        width: row.implicitWidth + (badge.chip ? 2 * (badge.large ? 12 : 9) : 0)
        height: badge.chip ? (badge.large ? 34 : 24) : row.implicitHeight
        radius: height / 2
        color: badge.chip ? Qt.rgba(Desk.panel.r, Desk.panel.g, Desk.panel.b, 0.92) : "transparent"
        Row {
            id: row
            anchors.centerIn: parent
            spacing: badge.large ? 6 : 4
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "riders"
                size: badge.large ? 18 : 14
                color: text.color
            }
            Text {
                id: text
                objectName: "ridingNowCount"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: badge.shown ? String(badge.count) : ""
                font: VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(badge.large ? Font.DemiBold : Font.Medium, false), badge.large ? 17 : 12))
                color: badge.shown && badge.count >= 1 ? Desk.ok : Desk.ink2
            }
        }
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered
        ToolTip.delay: 600
        ToolTip.text: "Riding now"
    }
}
