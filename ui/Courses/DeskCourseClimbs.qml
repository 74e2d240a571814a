import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The compact climbs table: one divided row per climb with its badge, name and start, a
// miniature (grade bands when `solid`, else the plain profile), length, grade and gain.
Column {
    id: table
    required property var courses
    required property string routeID
    property bool solid: false
    // At most this many climbs, the first ones; 0 for all.
    property int limit: 0
    readonly property var rows: {
        const all = (courses.revision, courses.climbRows(routeID))
        return limit > 0 ? all.slice(0, limit) : all
    }

    objectName: "courseClimbsTable"

    Repeater {
        model: table.rows
        delegate: Item {
            required property var modelData
            required property int index
            width: table.width
            height: 44
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.title
            Item {
                id: slot
                width: 44
                height: parent.height
                DeskClimbBadge { anchors.verticalCenter: parent.verticalCenter; category: modelData.categoryIndex; label: modelData.category }
            }
            Column {
                anchors.left: slot.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                DeskText { textStyle: "label"; color: Desk.ink; text: modelData.title }
                DeskText { textStyle: "caption"; color: Desk.ink3; text: modelData.start }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Item {
                    width: 96
                    height: 30
                    clip: true
                    DeskCourseBands { visible: table.solid; anchors.fill: parent; courses: table.courses; routeID: table.routeID; spanFrom: modelData.startMeters; spanTo: modelData.endMeters }
                    RouteOverviewProfileView { visible: !table.solid; anchors.fill: parent; courses: table.courses; routeID: table.routeID; spanFrom: modelData.startMeters; spanTo: modelData.endMeters }
                }
                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: modelData.length }
                DeskText { anchors.verticalCenter: parent.verticalCenter; width: 48; horizontalAlignment: Text.AlignRight; textStyle: "secondary"; color: Desk.ink2; text: modelData.grade }
                DeskText { anchors.verticalCenter: parent.verticalCenter; width: 56; horizontalAlignment: Text.AlignRight; textStyle: "secondary"; color: Desk.ink2; text: modelData.gain }
            }
            Rectangle { visible: index < table.rows.length - 1; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Desk.line }
        }
    }
}
