pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// On the rider's own course: a card telling which ride modes are coming to own courses.
Item {
    id: note

    property bool offers3D: true

    objectName: "ride.ownCourse"
    width: 300
    height: column.implicitHeight + 28

    // The `soon` gradient, from the top-leading to the bottom-trailing corner of its shape:
    // filled at `fillOpacity`, its border drawn inside the edge at `borderOpacity`.
    component SoonShape: Canvas {
        id: shape
        property real radius: 0
        property real fillOpacity: 1
        property real borderOpacity: 0
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const soon = ctx.createLinearGradient(0, 0, width, height)
            soon.addColorStop(0, Qt.rgba(0.545, 0.361, 0.965, 1))
            soon.addColorStop(1, Qt.rgba(0.753, 0.149, 0.827, 1))
            if (fillOpacity > 0) {
                ctx.globalAlpha = fillOpacity
                ctx.fillStyle = soon
                ctx.beginPath()
                ctx.roundedRect(0, 0, width, height, radius, radius)
                ctx.fill()
            }
            if (borderOpacity > 0) {
                ctx.globalAlpha = borderOpacity
                ctx.strokeStyle = soon
                ctx.lineWidth = 1
                ctx.beginPath()
                ctx.roundedRect(0.5, 0.5, width - 1, height - 1, radius - 0.5, radius - 0.5)
                ctx.stroke()
            }
        }
    }

    DeskGlass { dark: true; anchors.fill: parent; radius: 18 }
    SoonShape { objectName: "ownCourseTint"; anchors.fill: parent; radius: 18; fillOpacity: 0.22; borderOpacity: 0.8 }

    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 9

        Item {
            objectName: "ownCourseBadge"
            width: badge.implicitWidth + 12
            height: badge.implicitHeight + 4
            SoonShape { anchors.fill: parent; radius: 6 }
            Text {
                id: badge
                anchors.centerIn: parent
                text: qsTr("Coming soon")
                textFormat: Text.PlainText
                font: { const f = VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 9.5); f.letterSpacing = 0.2; return f }
                color: "white"
            }
        }
        Repeater {
            model: note.offers3D ? [["riders", "", qsTr("Host a group ride")], ["", "cube", qsTr("Ride this in 3D")]]
                                 : [["riders", "", qsTr("Host a group ride")]]
            Row {
                id: feature
                required property var modelData
                objectName: "ownCourseFeature"
                spacing: 9
                width: column.width
                Icon { objectName: "ownCourseFeatureIcon"; name: feature.modelData[0]; symbol: feature.modelData[1]; size: feature.modelData[0] ? 17 : 15; width: 17; height: 17; color: DarkDesk.ink }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, column.width - 26)
                    text: feature.modelData[2]
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                    color: DarkDesk.ink
                    elide: Text.ElideRight
                }
            }
        }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Coming soon") + ", " + qsTr("Host a group ride") + (offers3D ? ", " + qsTr("Ride this in 3D") : "")
}
