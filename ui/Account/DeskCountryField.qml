pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Account

// The stored country with its flag; a click opens the searchable list to pick another.
Item {
    id: countryField
    required property AccountFields fields
    property bool picking: false

    objectName: "countryField"
    implicitHeight: 44
    height: 44
    DeskStyledButton {
        id: countryButton
        objectName: "countryButton"
        anchors.fill: parent
        kind: "plain"
        appliesState: false
        outlineRadius: 12
        Accessible.name: "Country, " + (countryField.fields.country !== "" ? countryField.fields.countryName : "not set") + ". Change"
        background: Rectangle {
            radius: 12
            color: Desk.wash
            border.width: countryField.picking ? 1.5 : 0
            border.color: Desk.sun
        }
        contentItem: Row {
            leftPadding: 14
            rightPadding: 14
            spacing: 10
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: countryField.fields.country !== ""
                text: countryField.fields.countryFlag
                font.pixelSize: 18
                Accessible.ignored: true
            }
            DeskText {
                objectName: "countryName"
                anchors.verticalCenter: parent.verticalCenter
                width: countryButton.width - 28 - 24 - (countryField.fields.country !== "" ? 38 : 10)
                elide: Text.ElideRight
                textStyle: countryField.fields.country !== "" ? "body" : "secondary"
                color: countryField.fields.country !== "" ? Desk.ink : Desk.ink2
                text: countryField.fields.country !== "" ? countryField.fields.countryName : qsTr("Not set")
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-down"
                size: 14
                color: Desk.ink3
            }
        }
        onClicked: countryField.picking = true
    }
    onPickingChanged: picking ? popover.open() : popover.close()
    Popup {
        id: popover
        objectName: "countryPopover"
        DeskPopupLayer.covers: true
        y: countryField.height + 6
        width: 320
        height: 380
        // Kept inside the window, and shortened to fit it: the rows then scroll.
        margins: 8
        // The search takes the keyboard, and Escape closes the list as it does every menu.
        focus: true
        padding: 0
        background: Rectangle { radius: 14; color: Desk.panel; border.color: Desk.line2 }
        onClosed: countryField.picking = false
        // Under the field when it fits there, else above it when there is more room above; what
        // still does not fit is moved and shortened into the window.
        onAboutToShow: {
            const top = countryField.mapToItem(null, 0, 0).y
            const below = countryField.Window.height - top - countryField.height - 6 - margins
            const above = top - 6 - margins
            y = below >= height || below >= above ? countryField.height + 6 : -Math.min(height, above) - 6
        }
        // Made afresh for each opening: an empty search, the chosen country in the middle.
        contentItem: DeskLoader {
            active: popover.visible
            focus: true
            sourceComponent: DeskCountryList {
                fields: countryField.fields
                selection: countryField.fields.country
                onPicked: (code) => countryField.fields.commitCountry(code)
                onDone: countryField.picking = false
                Keys.onEscapePressed: countryField.picking = false
            }
        }
    }
}
