import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Shell

// The usage-data switch of onboarding.
Rectangle {
    id: row

    required property QtObject appModel

    objectName: "analyticsRow"
    implicitHeight: 54
    radius: 13
    color: DarkDesk.wash

    Column {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            text: "Share usage data"
            textFormat: Text.PlainText
            color: DarkDesk.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 14)
        }
        Text {
            text: "Anonymous. Helps us improve the app."
            textFormat: Text.PlainText
            color: DarkDesk.ink2
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
        }
    }
    Switch {
        objectName: "analyticsSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        checked: row.appModel.analyticsEnabled
        onToggled: row.appModel.analyticsEnabled = checked
        Accessible.name: "Share usage data"
    }
}
