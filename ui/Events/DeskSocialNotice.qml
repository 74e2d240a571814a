import QtQuick
import Tarvik.Design
import Tarvik.Events

// The events and clubs lists' notice: why a change the rider made did not go through, in a
// shadowed capsule floating 24 pt above the bottom edge, with a "Dismiss" button. It fades in
// rising from the bottom edge and fades out sinking back (at once under reduce motion). A text
// goes by itself 6 s after it first shows here; nothing shows while there is none.
Item {
    id: notice

    // The DeskSocial lists.
    required property var social

    readonly property string current: social !== null ? social.notice : ""
    readonly property bool shown: current !== ""
    // The text last shown, kept while the capsule goes.
    property string kept: current
    onCurrentChanged: if (current !== "") kept = current

    DeskSocialNoticeExpiry {
        social: notice.social
        text: notice.current
    }

    objectName: "socialNotice"
    visible: shown || face.opacity > 0
    width: capsule.width
    height: capsule.height + 24

    Item {
        id: face
        objectName: "socialNoticeFace"
        width: capsule.width
        height: capsule.height
        opacity: notice.shown ? 1 : 0
        transform: Translate {
            id: rise
            objectName: "socialNoticeRise"
            y: notice.shown ? 0 : capsule.height + 24
            Behavior on y {
                enabled: TarvikMotion.animates
                NumberAnimation {
                    duration: notice.shown ? TarvikMotion.revealDuration : TarvikMotion.revealFade
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: TarvikMotion.revealCurve
                }
            }
        }
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation {
                duration: notice.shown ? TarvikMotion.revealDuration : TarvikMotion.revealFade
                easing.type: Easing.Bezier
                easing.bezierCurve: TarvikMotion.easeOut
            }
        }

        DeskShadow {
            objectName: "socialNoticeShadow"
            anchors.fill: capsule
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.25)
            radius: 12
            offsetY: 4
            cornerRadius: capsule.radius
        }
        Rectangle {
            id: capsule
            width: Math.min(row.implicitWidth + 22, 560)
            height: Math.max(38, row.implicitHeight + 12)
            radius: height / 2
            color: Desk.panel2
            border.color: Qt.rgba(Desk.tone("danger").r, Desk.tone("danger").g, Desk.tone("danger").b, 0.6)
            border.width: 1

            Row {
                id: row
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                DeskText {
                    objectName: "socialNoticeText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 480)
                    textStyle: "label"
                    color: Desk.ink
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: notice.kept
                }
                DeskButton {
                    objectName: "socialNoticeDismiss"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "close"
                    label: qsTr("Dismiss")
                    kind: "ghost"
                    size: 26
                    round: true
                    iconSize: 12
                    onAction: notice.social.dismissNotice()
                }
            }
        }
    }
}
