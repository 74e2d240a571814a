import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Events
import Tarvik.Clubs

// One coming club ride in the club's list: its date block, course profile, title and info line
// (time, kind in its tone, course), how many are going, and the sign-up button, the row's one
// control (sign up, leave, join the pen or the ride under way).
Item {
    id: eventRow

    required property clubEventLine modelData
    property DeskCourses courses: null
    // Whether the courses know the ride's course (a profile is drawn once it is known).
    property bool knowsCourse: false
    signal signUpPressed(string eventID)

    objectName: "clubEvent." + eventRow.modelData.id
    height: 66

    Row {
        id: items
        x: 18
        width: parent.width - 36
        height: parent.height
        spacing: 16

        Column {
            objectName: "clubEventDate"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            DeskText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: "eyebrow"
                color: Desk.ink3
                text: eventRow.modelData.weekday
            }
            Text {
                objectName: "clubEventDay"
                anchors.horizontalCenter: parent.horizontalCenter
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 18)
                color: Desk.ink
                textFormat: Text.PlainText
                text: eventRow.modelData.day
            }
        }
        DeskEventProfile {
            objectName: "clubEventProfile"
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 38
            corner: 8
            courses: eventRow.knowsCourse ? eventRow.courses : null
            routeID: eventRow.modelData.routeID
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, items.width - 40 - 96 - (going.visible ? going.implicitWidth + items.spacing : 0) - signUpFrame.width - 4 * items.spacing - 8)
            spacing: 3
            DeskText {
                objectName: "clubEventTitle"
                width: parent.width
                textStyle: "itemTitle"
                color: Desk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                text: eventRow.modelData.title
            }
            Row {
                objectName: "clubEventInfo"
                width: parent.width
                clip: true
                DeskText { textStyle: "secondary"; color: Desk.ink2; text: eventRow.modelData.time + " · " }
                DeskText { objectName: "clubEventKind"; textStyle: "secondary"; color: Desk.tone(eventRow.modelData.tone); text: eventRow.modelData.kind }
                DeskText {
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: eventRow.modelData.courseLine !== "" ? " · " + eventRow.modelData.courseLine : ""
                }
            }
        }
        Item { width: 8; height: 1 }
        DeskGoingCount {
            id: going
            objectName: "clubEventGoing"
            anchors.verticalCenter: parent.verticalCenter
            going: eventRow.modelData.going
        }
        Item {
            id: signUpFrame
            width: 104
            height: parent.height
            DeskSignUpButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 34
                eventID: eventRow.modelData.id
                row: eventRow.modelData.action
                onPressedFor: (eventID) => eventRow.signUpPressed(eventID)
            }
        }
    }
}
