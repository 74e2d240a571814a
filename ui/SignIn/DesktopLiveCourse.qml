pragma ComponentBehavior: Bound
import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// The signed-out window's backdrop: a course of the catalogue with the riders on it right now
// (asked of the live feed every 3 s while on screen) and the pill that names it, "Live on " the
// course with a red dot while anyone rides there. The course shows as its 3D world seen from
// above, without a sky, so the stage behind shows through; while its world loads nothing shows.
// Where no world can be made, the course is drawn as its route line and the riders as points.
Item {
    id: backdrop

    // Another page or sheet lies over the backdrop: its world draws nothing new.
    property bool covered: false

    objectName: "liveCourse"
    Accessible.ignored: true

    DesktopLiveCourseLogic {
        id: logic
        objectName: "liveCourseLogic"
        stillCamera: !TarvikMotion.animates
    }
    Component.onCompleted: logic.follow()
    Component.onDestruction: logic.stop()

    // The world scene the program hands in, given the logic's scene.
    DeskLoader {
        id: world
        objectName: "liveCourseWorld"
        anchors.fill: parent
        active: logic.showsWorld
        source: logic.worldScene
        onLoaded: {
            item.scene = Qt.binding(() => logic.worldSource)
            item.covered = Qt.binding(() => backdrop.covered)
        }
    }

    // The line only while it shows: a canvas keeps its picture (megabytes at the window's size)
    // however long it stays hidden behind the world.
    DeskLoader {
        id: route
        active: logic.showsLine
        anchors.fill: parent
        anchors.margins: parent.width * 0.12
        sourceComponent: lineCanvas
    }
    Component {
        id: lineCanvas
        Canvas {
            objectName: "liveCourseLine"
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
    }
    // The riders on the course now.
    Repeater {
        model: logic.showsLine ? logic.riders : []
        delegate: Rectangle {
            required property point modelData
            objectName: "liveRider"
            width: 9
            height: 9
            radius: 4.5
            color: DarkDesk.sun
            border.width: 1.5
            border.color: "white"
            x: route.x + modelData.x * route.width - width / 2
            y: route.y + modelData.y * route.height - height / 2
        }
    }

    // The pill on the desk glass of the signed-out window: black at 45 % over the dark thin
    // material, in a capsule, over the course blurred where the scene graph draws on a GPU (the
    // software renderer has no blur: there the material is the veil alone).
    Item {
        objectName: "liveCoursePill"
        visible: logic.pillText !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 44
        width: pillRow.implicitWidth + 32
        height: pillRow.implicitHeight + 18
        DeskGlass {
            objectName: "liveCourseGlass"
            anchors.fill: parent
            radius: height / 2
            dark: true
            backdrop: world.item ? world : null
        }
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "map"; size: 14; color: DarkDesk.sun }
            Text {
                objectName: "liveCourseName"
                anchors.verticalCenter: parent.verticalCenter
                text: logic.pillText
                textFormat: Text.PlainText
                color: DarkDesk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
            }
            Rectangle {
                objectName: "liveDot"
                visible: logic.live
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: "#FF4D4D"
            }
        }
    }
}
