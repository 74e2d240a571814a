import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Shell

// One event on the events page's shelves, as a poster: the course picture with the kind,
// audience, special and live chips over it, then the date and length, the title, the course
// line, why it is suggested, and the host with the sign-up button. A click anywhere else opens
// the event.
Item {
    id: card

    // A card of DesktopEventsLogic.shelves.
    required property var modelData
    // The shell's courses, for the picture (none: a plain panel).
    property var courses: null
    signal opened(string eventID)
    signal signUpPressed(string eventID)

    objectName: "eventCard." + modelData.id
    width: 280
    height: face.height

    Rectangle {
        id: face
        width: parent.width
        height: picture.height + text.implicitHeight + 24
        radius: 16
        color: Desk.dayCard
        border.color: Desk.line
        border.width: 1
        clip: true

        MouseArea {
            objectName: "eventOpen"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.opened(card.modelData.id)
        }

        Item {
            id: picture
            width: parent.width
            height: 155
            Rectangle { anchors.fill: parent; color: Desk.panel2; radius: 16 }
            DeskCourseStill {
                anchors.fill: parent
                visible: card.courses !== null
                courses: card.courses
                routeID: card.modelData.routeID
                dark: Appearance.dark
                routeBox: Qt.rect(0.1, 0.26, 0.8, 0.5)
            }
            Row {
                x: 10; y: 10
                spacing: 6
                DeskMapChip {
                    objectName: "eventKind"
                    title: card.modelData.kind
                    color: Desk.tone(card.modelData.tone)
                }
                DeskMapChip {
                    visible: card.modelData.audience !== ""
                    title: card.modelData.audience
                    icon: "lock"
                }
                DeskMapChip {
                    visible: card.modelData.special
                    title: qsTr("Special")
                    color: Desk.onSpecial
                    fill: Desk.special
                }
            }
            DeskMapChip {
                objectName: "eventLive"
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 10
                visible: card.modelData.live !== ""
                title: card.modelData.live
                color: card.modelData.liveTone === "live" ? "white" : card.modelData.liveTone === "pen" ? Desk.sun : Desk.ink
                fill: card.modelData.liveTone === "live" ? Desk.tone("danger") : Desk.dayCard
            }
        }

        Column {
            id: text
            x: 12
            y: picture.height + 12
            width: parent.width - 24
            spacing: 5
            DeskTitle {
                objectName: "eventWhen"
                width: parent.width
                size: 14
                color: Desk.sun
                elide: Text.ElideRight
                text: card.modelData.eyebrow
            }
            DeskTitle {
                objectName: "eventTitle"
                width: parent.width
                size: 23
                color: Desk.ink
                elide: Text.ElideRight
                text: card.modelData.title
            }
            DeskText {
                objectName: "eventCourse"
                width: parent.width
                textStyle: "secondary"
                color: Desk.ink2
                elide: Text.ElideRight
                text: card.modelData.course
            }
            Row {
                spacing: 5
                // A blank line without a reason, so the cards of a shelf line up.
                opacity: card.modelData.reason ? 1 : 0
                Accessible.ignored: !card.modelData.reason
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.modelData.reasonIcon || "riders"
                    size: 12
                    color: Desk.sun
                }
                DeskText {
                    objectName: "eventReason"
                    textStyle: "link"
                    color: Desk.sun
                    text: card.modelData.reason || " "
                }
            }
            Item {
                width: parent.width
                height: 36
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    width: parent.width - signUp.width - 6
                    DeskAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 20
                        initials: card.modelData.hostInitials
                    }
                    DeskText {
                        objectName: "eventHost"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 28
                        textStyle: "secondary"
                        color: Desk.ink2
                        elide: Text.ElideRight
                        text: card.modelData.host
                    }
                }
                DeskSignUpButton {
                    id: signUp
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: 28
                    eventID: card.modelData.id
                    row: card.modelData.action
                    onPressedFor: (eventID) => card.signUpPressed(eventID)
                }
            }
        }
    }
}
