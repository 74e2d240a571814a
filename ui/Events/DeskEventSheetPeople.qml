pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Events

// The people tab of an event's sheet: who goes, with their flags and power, and how many more;
// or the line that says why nobody shows.
Flickable {
    id: tab

    // The open event's sheet of DesktopEventsLogic.
    required property eventSheet model

    objectName: "eventSheetPeople"
    clip: true
    contentHeight: people.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    Column {
        id: people
        width: parent.width
        spacing: 12
        DeskText {
            objectName: "eventSheetNobody"
            visible: tab.model.riders.length === 0
            width: parent.width
            textStyle: "secondary"
            color: Desk.ink2
            text: tab.model.nobody
        }
        Grid {
            columns: 2
            columnSpacing: 16
            rowSpacing: 12
            Repeater {
                model: tab.model.riders
                Row {
                    id: person
                    required property eventRiderRow modelData
                    objectName: "eventSheetPerson"
                    width: (people.width - 16) / 2
                    spacing: 10
                    DeskAvatar { size: 34; initials: person.modelData.initials }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Row {
                            spacing: 6
                            DeskText { objectName: "eventSheetPersonName"; textStyle: "label"; color: Desk.ink; text: person.modelData.name }
                            Text {
                                objectName: "eventSheetPersonFlag"
                                visible: person.modelData.flag !== ""
                                text: person.modelData.flag
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                DeskHoverTip { delay: 700; text: person.modelData.country }
                            }
                        }
                        DeskText {
                            objectName: "eventSheetPersonPower"
                            textStyle: "secondary"
                            color: Desk.ink2
                            text: person.modelData.power
                            DeskHoverTip { delay: 700; text: person.modelData.powerHelp }
                        }
                    }
                }
            }
        }
        DeskText {
            objectName: "eventSheetMore"
            visible: tab.model.more !== ""
            textStyle: "secondary"
            color: Desk.ink2
            text: tab.model.more
        }
    }
}
