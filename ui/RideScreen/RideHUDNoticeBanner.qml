pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The notice under the card row: the dropped trainer with "Reconnect", an error, or a cue.
Item {
    id: banner

    property RideHUDModel hud
    readonly property var notice: hud ? hud.notice : ({})
    readonly property string kind: notice.kind || ""

    objectName: "ride.notice"
    visible: kind !== "" && kind !== "climbTop"
    implicitWidth: visible ? content.implicitWidth : 0
    implicitHeight: visible ? content.implicitHeight : 0

    Item {
        id: content
        implicitWidth: banner.kind === "cue" ? Math.min(cueText.implicitWidth, 560) + 44 : alertRow.implicitWidth + 36
        implicitHeight: (banner.kind === "cue" ? cueText.implicitHeight : alertRow.implicitHeight) + 24
        anchors.horizontalCenter: parent.horizontalCenter

        DeskGlass { anchors.fill: parent; radius: 18 }

        Row {
            id: alertRow
            visible: banner.kind === "error" || banner.kind === "trainerDropped"
            x: 18; y: 12
            spacing: 14
            Icon { name: "retry"; size: 18; width: 18; height: 18; color: DarkDesk.warning; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "noticeMessage"
                anchors.verticalCenter: parent.verticalCenter
                text: banner.notice.message || ""
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
                color: DarkDesk.ink
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                width: Math.min(implicitWidth, 480)
            }
            DeskButton {
                objectName: "noticeReconnect"
                visible: banner.kind === "trainerDropped"
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Reconnect")
                kind: "primary"
                size: 36
                tap: "ride.reconnect"
                onAction: banner.hud.reconnect()
            }
        }

        Text {
            id: cueText
            objectName: "noticeCue"
            visible: banner.kind === "cue"
            x: 22; y: 12
            width: Math.min(implicitWidth, 560)
            text: banner.notice.message || ""
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 20)
            color: DarkDesk.ink
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            Accessible.name: "Workout cue: " + text
        }
    }
}
