pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// The length menu: any length and the five presets with their counts, then an own range with
// two minute fields and a range slider. A preset closes the menu; the own range keeps it open.
Column {
    id: menu

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    objectName: "lengthMenu"
    width: 268
    spacing: 0
    DeskMenuHeader { title: "Length" }
    Repeater {
        model: menu.page.lengthRows
        delegate: DeskMenuRow {
            required property lengthMenuRow modelData
            objectName: "lengthRow." + modelData.title
            mark: "check"
            on: modelData.checked
            title: modelData.title
            count: modelData.counted ? modelData.count : undefined
            // One call: the new range rebuilds the rows, this one included.
            onClicked: menu.page.chooseLength(modelData.lower, modelData.upper)
        }
    }
    Rectangle { x: 4; width: parent.width - 8; height: 13; color: "transparent"
        Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Desk.line }
    }
    Row {
        spacing: 4
        DeskMenuHeader { title: "Custom"; width: implicitWidth }
        Icon { visible: menu.page.lengthCustom; name: "check"; size: 13; color: Desk.sun; y: 10 }
    }
    ColumnLayout {
        x: 10
        width: parent.width - 20
        spacing: 12
        RowLayout {
            spacing: 8
            DeskMinutesField {
                objectName: "lengthMinimum"
                prompt: "0"
                accessibleName: "Minimum length in minutes"
                shown: menu.page.lengthLower > 0 ? String(Math.floor(menu.page.lengthLower)) : ""
                onEdited: (text) => menu.page.setLengthMinimum(text)
            }
            DeskText { text: "\u2013"; color: Desk.ink3 }
            DeskMinutesField {
                objectName: "lengthMaximum"
                prompt: "Any"
                accessibleName: "Maximum length in minutes"
                shown: menu.page.lengthUpper < 180 ? String(Math.floor(menu.page.lengthUpper)) : ""
                onEdited: (text) => menu.page.setLengthMaximum(text)
            }
            DeskText { textStyle: "secondary"; color: Desk.ink2; text: "min" }
        }
        DeskRangeSlider {
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            lower: menu.page.lengthLower
            upper: Math.min(menu.page.lengthUpper, 180)
            boundsLower: 0
            boundsUpper: 180
            step: 5
            accessibleName: "Workout length"
            onEdited: (lower, upper) => menu.page.setLength(lower, upper)
        }
    }
}
