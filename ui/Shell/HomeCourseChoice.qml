import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// The step between a workout and its ride: the course to ride it on. Stand-in until the course
// picker's course step arrives; it keeps the same two ways out (back, start).
Rectangle {
    id: step

    // HomeRideLayer.
    required property QtObject rides
    property bool canStart: true

    objectName: "homeCourseChoice"
    color: Desk.bg

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 40
        spacing: 16
        RowLayout {
            spacing: 12
            DeskButton {
                objectName: "courseStepBack"
                kind: "glass"
                size: 36
                title: "Back"
                onAction: step.rides.leaveCourseStep()
            }
            DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: "Choose a course" }
        }
        DeskText { objectName: "courseStepWorkout"; textStyle: "pageTitle"; color: Desk.ink; text: step.rides.courseStepName }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: list.implicitHeight
            clip: true
            ColumnLayout {
                id: list
                width: Math.min(760, parent.width)
                spacing: 10
                Repeater {
                    model: step.rides.courses
                    delegate: Rectangle {
                        required property var modelData
                        readonly property bool chosen: step.rides.courseID === modelData.id
                        objectName: "course." + modelData.id
                        Layout.fillWidth: true
                        implicitHeight: 64
                        radius: 12
                        color: chosen ? DeskKit.withOpacity(Desk.sun, 0.16) : Desk.panel
                        border.color: chosen ? Desk.sun : Desk.line
                        border.width: chosen ? 2 : 1
                        Column {
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            DeskText { textStyle: "itemTitle"; color: Desk.ink; text: modelData.name }
                            DeskText { textStyle: "secondary"; color: Desk.ink2; text: modelData.subtitle }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: step.rides.chooseCourseID(modelData.id)
                        }
                    }
                }
            }
        }
        DeskButton {
            objectName: "courseStepStart"
            Layout.alignment: Qt.AlignRight
            kind: "primary"
            title: "Start ride"
            enabled: step.canStart
            onAction: step.rides.startCourseStep()
        }
    }
}
