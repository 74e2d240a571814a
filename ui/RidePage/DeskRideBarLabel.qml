pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A plain button of the page bar: an icon and, unless the bar is compact, its title.
Item {
    id: label

    property string icon
    property string title
    property bool compact: false
    signal clicked()

    width: row.implicitWidth + 20
    height: 32
    Accessible.role: Accessible.Button
    Accessible.name: title

    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7
        Icon { anchors.verticalCenter: parent.verticalCenter; name: label.icon; size: 14; color: Desk.ink2 }
        DeskText { visible: !label.compact; anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink2; text: label.title }
    }
    TapHandler { onTapped: label.clicked() }
}
