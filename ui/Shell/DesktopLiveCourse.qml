import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The signed-out window's backdrop: a course of the catalogue and the pill that names it. The
// 3D world of the course with its live riders arrives with the world view; until then the
// course is drawn as its route line.
Item {
    id: backdrop

    objectName: "liveCourse"
    Accessible.ignored: true

    DesktopLiveCourseLogic {
        id: logic
    }

    Canvas {
        id: route
        anchors.fill: parent
        anchors.margins: parent.width * 0.12
        property var points: logic.points
        onPointsChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            if (!points || points.length < 2)
                return
            ctx.lineJoin = "round"
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.55)
            ctx.lineWidth = 3
            ctx.beginPath()
            for (var i = 0; i < points.length; ++i) {
                var x = points[i].x * width
                var y = points[i].y * height
                if (i === 0)
                    ctx.moveTo(x, y)
                else
                    ctx.lineTo(x, y)
            }
            ctx.stroke()
        }
    }

    Rectangle {
        objectName: "liveCoursePill"
        visible: logic.name !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 44
        width: pillRow.implicitWidth + 32
        height: pillRow.implicitHeight + 18
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.45)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "map"; size: 14; color: DarkDesk.sun }
            Text {
                objectName: "liveCourseName"
                anchors.verticalCenter: parent.verticalCenter
                text: logic.name
                textFormat: Text.PlainText
                color: DarkDesk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
            }
        }
    }
}
