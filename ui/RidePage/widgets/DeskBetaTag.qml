pragma ComponentBehavior: Bound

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
        // Kept inside the window, and wrapped: a long tip never runs off an edge.
        margins: 8
        // A template has no size of its own: the text's, up to a readable measure.
        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 360)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 6
        contentItem: DeskText { textStyle: "secondary"; text: tip.text; wrapMode: Text.Wrap }
        background: Rectangle { color: Desk.panel; radius: 6; border.color: Desk.line2; border.width: 1 }
    }
}
