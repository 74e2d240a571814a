import QtQuick
import Tarvik.Design

// A group of settings rows: an optional title above them, the rows on a panel, an optional
// footer below.
Column {
    id: section

    property string title: ""
    property string footer: ""
    default property alias rows: body.data

    width: parent ? parent.width : 0
    spacing: 10

    DeskText {
        objectName: "settingsSectionTitle"
        visible: section.title !== ""
        leftPadding: 4
        text: section.title
        textStyle: "eyebrow"
        color: Desk.ink3
    }
    Rectangle {
        width: section.width
        height: body.height + 8
        radius: 16
        color: Desk.panel
        border.color: Desk.line2
        Column {
            id: body
            x: 16
            y: 4
            width: parent.width - 32
        }
    }
    DeskText {
        objectName: "settingsSectionFooter"
        visible: section.footer !== ""
        width: section.width
        leftPadding: 4
        rightPadding: 4
        text: section.footer
        textStyle: "caption"
        color: Desk.ink3
        wrapMode: Text.WordWrap
    }
}
