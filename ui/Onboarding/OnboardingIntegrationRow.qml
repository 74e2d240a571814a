import QtQuick
import QtQuick.Templates as T
import Tarvik.Design
import Tarvik.Onboarding

// The frame of a service row: the service's logo, its name, the trailing control, and under
// them the failure, wrapping as long as it needs; the service's pitch as the tooltip.
Rectangle {
    id: row

    property string integration
    property string name
    property string pitch
    property string error: ""
    default property alias trailing: trailingHolder.data

    implicitHeight: column.implicitHeight + 18
    radius: 14
    color: DarkDesk.wash

    Column {
        id: column
        x: 12
        y: 9
        width: row.width - 24
        spacing: 6
        Item {
            width: parent.width
            height: Math.max(32, trailingHolder.childrenRect.height)
            // Our own logo tile: the service's initial on its colour.
            Rectangle {
                objectName: "integrationLogo"
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 9
                color: row.integration === "strava" ? "#FC5200" : "#2D6FD6"
                Accessible.ignored: true
                Text {
                    anchors.centerIn: parent
                    text: row.name.length > 0 ? row.name[0] : ""
                    color: "white"
                    font: VelmoraFont.face(VelmoraFont.name(Font.Black, false), 17)
                }
            }
            Text {
                objectName: "integrationName"
                x: 44
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                textFormat: Text.PlainText
                color: DarkDesk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 14)
            }
            Item {
                id: trailingHolder
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }
        Text {
            objectName: "integrationError"
            visible: row.error !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: row.error
            textFormat: Text.PlainText
            color: DarkDesk.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
        }
    }

    HoverHandler { id: hover }
    T.ToolTip {
        id: tip
        parent: row
        visible: hover.hovered && row.pitch !== ""
        delay: 700
        text: row.pitch
        y: row.height + 6
        // Kept inside the window, and wrapped: a long tip never runs off an edge.
        margins: 8
        // A template has no size of its own: the text's, up to a readable measure.
        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 360)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 6
        contentItem: Text { text: tip.text; wrapMode: Text.Wrap; textFormat: Text.PlainText; color: DarkDesk.ink; font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12) }
        background: Rectangle { color: DarkDesk.paletteSurface; radius: 6; border.color: DarkDesk.line2; border.width: 1 }
    }
}
