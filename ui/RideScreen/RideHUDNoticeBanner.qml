pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The notice under the card row: the dropped trainer with "Reconnect", an error, or a cue. A
// cue fades in moving down from the top edge and leaves the same way.
Item {
    id: banner

    property RideHUDModel hud
    readonly property var notice: hud ? hud.notice : ({})
    readonly property string kind: notice.kind || ""
    readonly property bool alerts: kind === "error" || kind === "trainerDropped"

    // The cue on show, kept while it leaves; 1 in place, 0 gone above.
    property string keptCue: ""
    property real cueIn: kind === "cue" ? 1 : 0
    Behavior on cueIn {
        enabled: TarvikMotion.animates
        NumberAnimation { duration: TarvikMotion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.revealCurve }
    }
    function keepCue() { if (notice.kind === "cue") keptCue = notice.message || "" }
    onNoticeChanged: keepCue()
    Component.onCompleted: keepCue()
    readonly property string shownKind: alerts ? kind : (cueIn > 0 ? "cue" : "")

    objectName: "ride.notice"
    visible: shownKind !== ""
    implicitWidth: visible ? content.implicitWidth : 0
    implicitHeight: visible ? content.implicitHeight : 0

    Item {
        id: content
        objectName: "noticeContent"
        implicitWidth: banner.shownKind === "cue" ? Math.min(cueText.implicitWidth, 560) + 44 : alertRow.implicitWidth + 36
        implicitHeight: (banner.shownKind === "cue" ? cueText.implicitHeight : alertRow.implicitHeight) + 24
        width: implicitWidth
        height: implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: banner.shownKind === "cue" ? banner.cueIn : 1
        y: banner.shownKind === "cue" ? -(1 - banner.cueIn) * height : 0

        DeskGlass { dark: true; anchors.fill: parent; radius: 18 }

        Row {
            id: alertRow
            visible: banner.alerts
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
                dark: true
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
            visible: banner.shownKind === "cue"
            x: 22; y: 12
            width: Math.min(implicitWidth, 560)
            text: banner.keptCue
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
