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

    Gradient {
        id: soon
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Qt.rgba(0.545, 0.361, 0.965, 1) }
        GradientStop { position: 1; color: Qt.rgba(0.753, 0.149, 0.827, 1) }
    }

    DeskGlass { anchors.fill: parent; radius: 18 }
    Rectangle { anchors.fill: parent; radius: 18; gradient: soon; opacity: 0.22 }
    Rectangle { anchors.fill: parent; radius: 18; color: "transparent"; border.width: 1; border.color: Qt.rgba(0.65, 0.25, 0.9, 0.8) }

    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 9

        Rectangle {
            objectName: "ownCourseBadge"
            width: badge.implicitWidth + 12
            height: badge.implicitHeight + 4
            radius: 6
            gradient: soon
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
            model: note.offers3D ? [["riders", "", qsTr("Host a group ride")], ["box", "", qsTr("Ride this in 3D")]]
                                 : [["riders", "", qsTr("Host a group ride")]]
            Row {
                id: feature
                required property var modelData
                objectName: "ownCourseFeature"
                spacing: 9
                width: column.width
                Icon { name: feature.modelData[0]; symbol: feature.modelData[1]; size: feature.modelData[0] ? 17 : 15; width: 17; height: 17; color: DarkDesk.ink }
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
