pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One row of the preset gallery: title, blurb and the preset's widgets, raised while hovered.
Rectangle {
    id: row

    property string title
    property string blurb: ""
    property string widgets: ""
    signal clicked()

    height: lines.implicitHeight + 20
    radius: 10
    color: hover.hovered ? Desk.panel2 : "transparent"

    Column {
        id: lines
        x: 10; y: 10
        width: row.width - 20
        spacing: 3
        DeskText { textStyle: "itemTitle"; color: Desk.ink; text: row.title }
        DeskText { visible: row.blurb !== ""; width: parent.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink2; text: row.blurb }
        DeskText {
            visible: row.widgets !== ""
            objectName: "ride.presetWidgets"
            width: parent.width
            topPadding: 2
            wrapMode: Text.WordWrap
            textStyle: "caption"
            color: Desk.ink3
            text: row.widgets
        }
    }
    HoverHandler { id: hover }
    DeskPressable {
        anchors.fill: parent
        radius: row.radius
        text: DeskRideWidgets.spoken([row.title, row.blurb, row.widgets])
        onClicked: row.clicked()
    }
}
