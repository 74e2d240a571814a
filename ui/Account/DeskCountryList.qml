pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Account

// The searchable list of countries: the search field takes the keyboard at once, rows are
// filtered by name as the rider types, the chosen one is checked and centred when the list
// opens. A click picks the row's code and then reports `done`.
Item {
    id: list

    // Where the countries come from.
    required property AccountFields fields
    property string selection: ""
    property string query: ""
    signal picked(string code)
    signal done()

    objectName: "countryList"
    implicitWidth: 320
    implicitHeight: 380

    readonly property list<accountCountryRow> rows: fields ? fields.countries(query) : []

    DeskSearchField {
        id: search
        objectName: "countrySearch"
        x: 10
        y: 10
        width: list.width - 20
        text: list.query
        focused: true
        onEdited: (text) => list.query = text
    }
    ListView {
        id: view
        objectName: "countryRows"
        x: 6
        y: search.y + search.height + 10
        width: list.width - 12
        height: list.height - y - 6
        clip: true
        model: list.rows
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        Component.onCompleted: {
            for (let i = 0; i < list.rows.length; ++i) {
                if (list.rows[i].code === list.selection) {
                    view.positionViewAtIndex(i, ListView.Center)
                    return
                }
            }
        }
        delegate: DeskStyledButton {
            id: countryRow
            required property accountCountryRow modelData
            readonly property bool chosen: modelData.code === list.selection
            objectName: "country-" + modelData.code
            width: view.width - 12
            height: 36
            kind: "ghost"
            outlineRadius: 8
            Accessible.name: modelData.name
            Accessible.selected: chosen
            contentItem: Row {
                leftPadding: 14
                rightPadding: 14
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: countryRow.modelData.flag
                    font.pixelSize: 18
                    Accessible.ignored: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: countryRow.width - 28 - 30 - 12 * 2 - 15
                    elide: Text.ElideRight
                    text: countryRow.modelData.name
                    textFormat: Text.PlainText
                    color: Desk.ink
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 14)
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: countryRow.chosen
                    name: "check"
                    size: 15
                    color: Desk.sun
                }
            }
            onClicked: {
                list.picked(countryRow.modelData.code)
                list.done()
            }
        }
    }
}
