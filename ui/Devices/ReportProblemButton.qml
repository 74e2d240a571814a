import QtQuick
import Tarvik.Design
import Tarvik.Devices

// "Report": opens the feedback window started from `origin` (with `detail`, the failure's
// text), in the plain look with secondary text.
Item {
    id: button
    property string origin: "trainerError"
    property string detail: ""
    property string title: "Report"

    objectName: "reportProblem"
    implicitWidth: label.implicitWidth + 8
    implicitHeight: Math.max(28, label.implicitHeight)
    Accessible.role: Accessible.Button
    Accessible.name: title

    DeskText {
        id: label
        anchors.centerIn: parent
        textStyle: "secondary"
        color: hover.hovered ? Desk.ink : Desk.ink2
        font.underline: hover.hovered
        text: button.title
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: ReportProblemLogic.report(button.origin, button.detail) }
}
