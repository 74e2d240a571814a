pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Account

// The FTP field (the caller's) over a row of five rider levels, each showing the FTP its level
// suggests for the rider's weight; a click reports that estimate. No level is highlighted.
Column {
    id: editor

    // In level order.
    property list<accountLevelRow> levels
    default property alias field: fieldHolder.data
    signal pick(int watts)

    spacing: 10
    Item {
        id: fieldHolder
        width: 180
        height: childrenRect.height
    }
    DeskText {
        textStyle: "secondary"
        color: Desk.ink2
        text: qsTr("Not sure? Pick how you ride")
    }
    Row {
        id: levelRow
        width: editor.width
        spacing: 6
        Repeater {
            model: editor.levels
            DeskStyledButton {
                id: levelButton
                required property accountLevelRow modelData
                required property int index
                objectName: "ftpLevel" + index
                width: (levelRow.width - 4 * 6) / 5
                height: Math.max(70, levelColumn.implicitHeight + 20)
                kind: "plain"
                outlineRadius: 10
                Accessible.name: modelData.title + ", " + modelData.watts + " W"
                Column {
                    id: levelColumn
                    x: 10
                    y: 10
                    width: levelButton.width - 20
                    spacing: 4
                    DeskText {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textStyle: "secondary"
                        color: Desk.ink
                        text: levelButton.modelData.title
                    }
                    RideNumeral {
                        objectName: "ftpLevelWatts"
                        text: levelButton.modelData.watts + " W"
                        size: 12
                        weight: Font.DemiBold
                        color: Desk.ink2
                    }
                }
                onClicked: editor.pick(levelButton.modelData.watts)
            }
        }
    }
}
