pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// One course in the course grid: its still, the name and fact chips over its top, the profile
// along its bottom and the word mark; focused, hovered and coming-soon looks. A click runs
// `activated` (the page focuses the course); a coming-soon course cannot be clicked.
DeskPressable {
    id: card
    required property var courses
    // The course as the courses model describes it.
    required property var course
    property bool focused: false
    // Riders on it now, or undefined.
    property var riding: undefined
    signal activated()

    readonly property bool open: course.open === true
    readonly property bool lit: hovered && open
    readonly property bool hasCount: riding !== undefined && riding !== null

    objectName: "courseCard_" + course.id
    implicitHeight: 270
    z: focused ? 1 : 0
    // A coming-soon course takes no clicks, and the controller navigator sees it as disabled.
    enabled: open
    controllerTarget: true
    readonly property bool controllerPrimary: false
    radius: 16
    cursorShape: Qt.PointingHandCursor
    text: course.name
    onClicked: card.activated()
    Accessible.description: [course.facts, open ? (hasCount ? riding + " riding now" : "") : "Coming soon"].filter(t => t !== "").join(", ")
    Accessible.selected: focused

    // Focus scales the card on its spring and hover on a short ease-out; focus wins over hover.
    Item {
        id: focusScale
        anchors.fill: parent
        scale: TarvikMotion.animates && card.focused ? 1.025 : 1
        Behavior on scale {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: TarvikMotion.focusDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.focusCurve }
        }
        Item {
            id: hoverScale
            anchors.fill: parent
            scale: TarvikMotion.animates && !card.focused && card.lit ? 1.01 : 1
            Behavior on scale {
                enabled: TarvikMotion.animates
                NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
            }

            // Glow of the focused card: its shape's shadow in the sun colour.
            DeskShadow {
                objectName: "cardGlow"
                anchors.fill: face
                anchors.margins: -spread
                color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.5)
                radius: 8
                cornerRadius: 16
                opacity: card.focused ? 1 : 0
                Behavior on opacity {
                    enabled: TarvikMotion.animates
                    NumberAnimation { duration: TarvikMotion.focusDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.focusCurve }
                }
            }
            Rectangle {
                id: face
                anchors.fill: parent
                radius: 16
                color: Desk.panel
                clip: true
                layer.enabled: true

                // The face's rounded corners: no clip rounds them here, so each layer that
                // reaches a corner draws the rounding itself.
                DeskCourseStill {
                    objectName: "courseStill"
                    anchors.fill: parent
                    corner: 16
                    courses: card.courses
                    routeID: card.course.id
                    dark: Appearance.dark
                    routeBox: Qt.rect(0.08, 0.44, 0.84, 0.36)
                }
                Rectangle { anchors.fill: parent; radius: 16; color: "black"; opacity: card.open ? 0 : 0.45; objectName: "comingSoonVeil" }

                // Title block over a dark fade.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: title.height + 14 + 40
                    radius: 16
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.6) }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0) }
                    }
                }
                // The name's shadow, faded with it.
                DeskShadow {
                    objectName: "courseNameShadow"
                    x: title.x + courseName.x - spread
                    y: title.y + courseName.y - spread
                    width: courseName.width + 2 * spread
                    height: courseName.height + 2 * spread
                    source: courseName
                    color: Qt.rgba(0, 0, 0, 0.6)
                    radius: 4
                    offsetY: 1
                    opacity: courseName.opacity
                }
                Column {
                    id: title
                    x: 18
                    y: 14
                    width: parent.width - 36
                    spacing: 8
                    DeskTitle {
                        id: courseName
                        objectName: "courseName"
                        width: parent.width
                        size: 46
                        caps: true
                        color: "white"
                        opacity: card.open ? 1 : 0.7
                        text: card.course.name
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 46 * 0.6
                        maximumLineCount: 1
                    }
                    Row {
                        x: -6
                        spacing: 8
                        Accessible.ignored: true
                        DeskCourseChip {
                            objectName: "ridersChip"
                            visible: card.open && card.hasCount
                            icon: "riders"
                            text: card.hasCount ? String(card.riding) : ""
                            textColor: card.hasCount && card.riding >= 1 ? Desk.ok : "white"
                        }
                        DeskCourseChip { objectName: "comingSoonChip"; visible: !card.open; text: "Coming soon" }
                        DeskCourseChip { objectName: "lengthChip"; icon: card.course.loop ? "retry" : "map"; text: card.course.shortLength }
                        DeskCourseChip { objectName: "climbChip"; icon: "mountain"; text: Math.round(card.course.gainMeters) + " m" }
                    }
                }

                // Foot: the profile over a fade.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 72
                    radius: 16
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                        GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.2) }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.45) }
                    }
                }
                RouteOverviewProfileView {
                    objectName: "cardProfile"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 32
                    corner: 16
                    bottomCornersOnly: true
                    opacity: card.open ? 1 : 0.7
                    courses: card.courses
                    routeID: card.course.id
                }
                DeskShadow {
                    objectName: "cardWordmarkShadow"
                    visible: wordmark.visible
                    anchors.fill: wordmark
                    anchors.margins: -spread
                    source: wordmark
                    color: Qt.rgba(0, 0, 0, 0.5)
                    radius: 3
                    offsetY: 1
                    opacity: wordmark.opacity
                }
                TarvikLockup {
                    id: wordmark
                    objectName: "cardWordmark"
                    visible: card.course.own !== true
                    anchors.right: parent.right
                    anchors.rightMargin: 18
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 46
                    markHeight: 22
                    ink: "white"
                    accent: "white"
                    opacity: card.open ? 0.9 : 0.6
                    Accessible.ignored: true
                }
            }
            // Border: sun when focused, line2 while hovered.
            Rectangle {
                objectName: "cardBorder"
                anchors.fill: parent
                radius: 16
                color: "transparent"
                border.width: card.focused ? 4 : 2
                border.color: card.focused ? Desk.sun : card.lit ? Desk.line2 : "transparent"
                // The hover look comes and goes on the same 0.15 s ease-out as its scale.
                Behavior on border.color {
                    enabled: TarvikMotion.animates
                    ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
                }
            }
        }
    }
}
