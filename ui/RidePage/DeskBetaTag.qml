import QtQuick
import QtQuick.Templates as T
import Tarvik.Design

// "Beta" on a hairline-framed plate: a widget still being finished.
Rectangle {
    objectName: "ride.betaTag"
    implicitWidth: label.implicitWidth + 12
    implicitHeight: 18
    radius: 5
    color: "transparent"
    border.width: 1
    border.color: Desk.line2
    Accessible.name: qsTr("Beta widget")

    Text {
        id: label
        anchors.centerIn: parent
        text: qsTr("Beta")
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 10)
        color: Desk.ink2
    }
    HoverHandler { id: hover }
    T.ToolTip {
        id: tip
        visible: hover.hovered
        delay: 700
        text: qsTr("Still being finished. Turn off in Settings › Beta features.")
        y: parent.height + 6
        padding: 6
        contentItem: DeskText { textStyle: "secondary"; text: tip.text }
        background: Rectangle { color: Desk.panel; radius: 6; border.color: Desk.line2; border.width: 1 }
    }
}
