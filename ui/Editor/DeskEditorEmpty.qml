pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Editor

// Over the timeline while the workout has no blocks: an invitation and the four starters in a
// dashed frame.
Item {
    id: empty

    required property DeskEditorPageModel page
    signal start(int starter)

    objectName: "editorEmpty"

    Item {
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.topMargin: 20
        anchors.bottomMargin: 26
        Canvas {
            id: frame
            anchors.fill: parent
            readonly property color stroke: Desk.line2
            onStrokeChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = stroke
                ctx.lineWidth = 1.5
                ctx.setLineDash([5, 4])
                const r = 10, w = width - 1.5, h = height - 1.5
                ctx.beginPath()
                ctx.roundedRect(0.75, 0.75, w, h, r, r)
                ctx.stroke()
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 8
            DeskTitle { anchors.horizontalCenter: parent.horizontalCenter; size: 30; caps: true; text: qsTr("Start with a block") }
            DeskText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: "secondary"
                color: Desk.ink2
                text: qsTr("Pick or drag one in from below, or begin from a starter and make it yours.")
            }
            Item { width: 1; height: 6 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                leftPadding: 16
                rightPadding: 16
                spacing: 10
                Repeater {
                    model: empty.page.starters
                    DeskStarterTile {
                        required property editorStarter modelData
                        width: Math.min(178, (empty.width - 40 - 32 - 30) / 4)
                        starter: modelData
                        page: empty.page
                        onAction: empty.start(modelData.index)
                    }
                }
            }
        }
    }
}
