pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The climbs of the focused course: badge, name, a one-line summary and a small profile each.
Column {
    id: list
    required property var courses
    required property string routeID
    readonly property var rows: (courses.revision, courses.climbRows(routeID))

    objectName: "courseClimbs"
    spacing: 12

    Repeater {
        model: list.rows
        delegate: Item {
            id: climb
            required property var modelData
            width: list.width
            height: Math.max(40, texts.implicitHeight)
            Accessible.role: Accessible.StaticText
            Accessible.name: climb.modelData.title + ", " + summary.text
            DeskClimbBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                category: climb.modelData.categoryIndex
                label: climb.modelData.category
                badgeHeight: 28
            }
            Column {
                id: texts
                anchors.left: badge.right
                anchors.leftMargin: 14
                anchors.right: mini.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "climbTitle"
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: climb.modelData.title
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 19)
                    color: Desk.ink
                }
                Text {
                    id: summary
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: [climb.modelData.start, climb.modelData.length, climb.modelData.grade, climb.modelData.gain].join(" \u00B7 ")
                    font: VelmoraFont.tabular(VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 16))
                    color: Desk.ink2
                }
            }
            Item {
                id: mini
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                height: 40
                clip: true
                RouteOverviewProfileView {
                    objectName: "climbMiniature"
                    anchors.fill: parent
                    corner: 6
                    courses: list.courses
                    routeID: list.routeID
                    spanFrom: climb.modelData.startMeters
                    spanTo: climb.modelData.endMeters
                }
            }
        }
    }
}
