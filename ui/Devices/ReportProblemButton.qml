import QtQuick
import Tarvik.Design
import Tarvik.Devices

// "Report": opens the feedback window started from `origin` (with `detail`, the failure's
// text), in the plain look with secondary text.
DeskPressable {
    id: button
    property string origin: "trainerError"
    property string detail: ""
    property string title: "Report"

    objectName: "reportProblem"
    implicitWidth: label.implicitWidth + 8
    implicitHeight: Math.max(28, label.implicitHeight)
    text: title
    controllerTarget: true
    cursorShape: Qt.PointingHandCursor
    onClicked: ReportProblemLogic.report(button.origin, button.detail)

    DeskText {
        id: label
        anchors.centerIn: parent
        textStyle: "secondary"
        color: button.hovered ? Desk.ink : Desk.ink2
        font.underline: button.hovered
        text: button.title
    }
}
