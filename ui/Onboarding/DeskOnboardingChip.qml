import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The capsule that shows one answer; while it is missing it reads "Set" and its outline pulses.
// A press opens the answer's editor.
DeskPressable {
    id: chip

    property string title
    property bool set: false
    default property alias glyph: glyphSlot.data

    implicitHeight: 36
    implicitWidth: row.implicitWidth + 12 + (set ? 12 : 7)
    radius: height / 2
    controllerTarget: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.set ? DarkDesk.wash : Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.2)
    }
    Rectangle {
        objectName: "chipOutline"
        anchors.fill: parent
        visible: !chip.set
        radius: height / 2
        color: "transparent"
        border.width: 1.5
        border.color: DarkDesk.sun
        // Every chip pulses in step: a 1.8 s swing between 0.35 and 1.
        property real phase
        opacity: TarvikMotion.animates ? 0.675 + 0.325 * Math.cos(Math.PI * phase / 0.9) : 1
        NumberAnimation on phase {
            running: !chip.set && TarvikMotion.animates
            from: 0; to: 1.8; duration: 1800; loops: Animation.Infinite
        }
    }
    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7
        Item {
            id: glyphSlot
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
        Text {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title
            textFormat: Text.PlainText
            color: DarkDesk.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.set
            name: "pencil"
            size: 12
            color: DarkDesk.ink3
        }
        Rectangle {
            objectName: "chipSetBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: !chip.set
            width: setText.implicitWidth + 14
            height: 20
            radius: 10
            // The onboarding is dark in either look.
            color: DarkDesk.go
            Text {
                id: setText
                anchors.centerIn: parent
                text: "Set"
                textFormat: Text.PlainText
                color: "white"
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 11)
            }
        }
    }
}
