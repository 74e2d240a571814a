import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Onboarding
import Tarvik.SignIn

// The usage-data switch of onboarding, with the privacy policy under it. The switch shows the
// stored opt-in (off when never set) and writes it at once.
Rectangle {
    id: row

    required property AppModel appModel

    objectName: "analyticsRow"
    implicitHeight: column.implicitHeight + 36
    radius: 16
    color: DarkDesk.wash

    DesktopSignInLogic { id: links }

    Column {
        id: column
        x: 18
        y: 18
        width: row.width - 36
        spacing: 8
        Item {
            width: parent.width
            height: Math.max(labels.implicitHeight, toggle.implicitHeight)
            Column {
                id: labels
                anchors.left: parent.left
                anchors.right: toggle.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: "Share usage data"
                    textFormat: Text.PlainText
                    color: DarkDesk.ink
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 14)
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Anonymous. Helps us improve the app."
                    textFormat: Text.PlainText
                    color: DarkDesk.ink2
                    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
                }
            }
            DeskToggleSwitch {
                id: toggle
                objectName: "analyticsSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: row.appModel.analyticsEnabled
                onToggled: row.appModel.analyticsEnabled = checked
                Accessible.name: "Share usage data"
            }
        }
        DeskPressable {
            id: privacyControl
            objectName: "privacyPolicyLink"
            text: "Privacy policy"
            radius: 4
            controllerTarget: true
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Link
            onClicked: links.openPrivacyPolicy()
            contentItem: Text {
                text: privacyControl.text
                textFormat: Text.PlainText
                color: DarkDesk.sun
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
            }
        }
    }
}
