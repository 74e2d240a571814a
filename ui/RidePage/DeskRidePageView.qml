import QtQuick
import Tarvik.Design

// The ride page of one finished ride as the history and the completion screen show it: the
// preset tabs with the customise controls, the widget grid in a scroll area and, while the
// page is customised and the gallery is open, the inspector at the trailing edge.
Rectangle {
    id: page

    required property var host
    property bool galleryOpen: true

    objectName: "ride.page"
    color: Desk.bg

    Item {
        id: main
        width: page.width - (inspector.visible ? inspector.width : 0)
        height: page.height

        Row {
            id: bar
            objectName: "ride.pageBar"
            x: 24; y: 16
            spacing: 6
            Repeater {
                model: page.host.presets
                Rectangle {
                    id: tab
                    required property var modelData
                    readonly property bool selected: page.host.editing ? false : modelData.selected
                    objectName: "ride.presetTab." + modelData.id
                    width: tabText.implicitWidth + 24
                    height: 32
                    radius: 16
                    color: selected ? Desk.ink : "transparent"
                    DeskText { id: tabText; anchors.centerIn: parent; textStyle: "label"; color: tab.selected ? Desk.bg : Desk.ink2; text: tab.modelData.name }
                    MouseArea { anchors.fill: parent; enabled: !page.host.editing; onClicked: page.host.select(tab.modelData.id) }
                }
            }
            DeskText {
                visible: page.host.editing
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "eyebrow"
                color: Desk.ink3
                text: page.host.editorEyebrow + "  " + page.host.editorName
            }
        }
        Row {
            x: main.width - width - 24; y: 16
            spacing: 8
            DeskButton {
                objectName: "ride.customize"
                visible: page.host.customizes && !page.host.editing
                title: qsTr("Customize")
                kind: "glass"
                size: 32
                onAction: page.host.startEditing(false)
            }
            DeskButton {
                objectName: "ride.widgets"
                visible: page.host.editing && !page.galleryOpen
                title: qsTr("Widgets")
                kind: "glass"
                size: 32
                onAction: page.galleryOpen = true
            }
            DeskButton {
                objectName: "ride.cancelEditing"
                visible: page.host.editing
                title: qsTr("Cancel")
                kind: "glass"
                size: 32
                onAction: page.host.cancelEditing()
            }
            DeskButton {
                objectName: "ride.done"
                visible: page.host.editing
                title: qsTr("Done")
                kind: "primary"
                size: 32
                onAction: page.host.finishEditing()
            }
        }
        Flickable {
            id: scroll
            objectName: "ride.pageScroll"
            x: 24; y: 64
            width: main.width - 48
            height: main.height - y
            contentHeight: grid.implicitHeight + 40
            clip: true
            interactive: !page.host.editing
            // While customising, room around the grid for the controls that stand out of the cells.
            DeskRideGrid {
                id: grid
                x: page.host.editing ? 18 : 0
                y: page.host.editing ? 22 : 0
                width: scroll.width - 2 * x
                host: page.host
            }
        }
    }
    DeskRideInspector {
        id: inspector
        x: page.width - width
        height: page.height
        visible: page.host.editing && page.galleryOpen && page.host.loaded
        host: page.host
        onClose: page.galleryOpen = false
    }
}
