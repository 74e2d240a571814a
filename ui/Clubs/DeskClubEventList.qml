pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Clubs

// A club's coming rides as rows in one panel, a divider between each two; an empty list shows
// no panel.
Rectangle {
    id: list

    // The rows (clubEventLine), in the order the host gives.
    required property var events
    property DeskCourses courses: null
    // Whether the courses know a course, read again as they load.
    function knows(routeID) {
        if (!list.courses || !routeID)
            return false
        const found = (list.courses.revision, list.courses.course(routeID))
        return !!(found && found.id)
    }
    signal signUpPressed(string eventID)

    visible: rows.count > 0
    height: visible ? column.implicitHeight : 0
    radius: 16
    color: Desk.panel

    Column {
        id: column
        width: parent.width
        Repeater {
            id: rows
            model: list.events
            delegate: Column {
                id: entry
                required property clubEventLine modelData
                required property int index
                width: column.width
                Rectangle {
                    objectName: "clubEventDivider"
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: Desk.line
                }
                DeskClubEventRow {
                    width: parent.width
                    modelData: entry.modelData
                    courses: list.courses
                    knowsCourse: list.knows(entry.modelData.routeID)
                    onSignUpPressed: (eventID) => list.signUpPressed(eventID)
                }
            }
        }
    }
}
