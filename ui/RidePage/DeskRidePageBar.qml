pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The bar across the top of the ride page. Browsing: a back button when the page can be left,
// the ride's compact title once the page is scrolled, one tab per preset and, with beta
// features on, "New preset", "Customize" and a context menu per tab, then the host's actions.
// Editing: what is edited (its name editable for the rider's own presets), "Widgets" while the
// widget panel is closed, the undo button, "Cancel" and "Done". Presets change only through the
// page host.
Rectangle {
    id: bar

    required property RidePageHost host
    property string backTitle: ""
    property bool scrolled: false
    property bool galleryOpen: true
    default property alias actions: trailing.data
    signal back()
    // The widget panel beside the grid is to open (or close).
    signal galleryOpenEdited(bool open)

    readonly property bool compact: width < 1040
    readonly property ridePageBarInset inset: host.barInset(width, backTitle !== "")
    readonly property bool beta: host.customizes
    property var menuPreset: null
    property var confirmingDelete: null
    property var confirmingReset: null

    objectName: "ride.pageBar"
    color: Desk.bg
    implicitHeight: 20 + 40 + 14

    Rectangle {
        visible: bar.scrolled
        objectName: "ride.barHairline"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Desk.line
    }

    // Browsing.
    Item {
        id: browsing
        visible: !bar.host.editing
        x: bar.inset.leading
        y: 20
        width: bar.width - bar.inset.leading - bar.inset.trailing
        height: 40
        Row {
            id: lead
            height: parent.height
            spacing: 12
            DeskButton {
                visible: bar.backTitle !== ""
                objectName: "ride.back"
                anchors.verticalCenter: parent.verticalCenter
                title: bar.backTitle
                icon: "chevron-left"
                kind: "glass"
                size: 40
                help: qsTr("Back (Esc)")
                onAction: bar.back()
            }
            Row {
                // Fades in and out: it stays in the row until it has faded.
                visible: opacity > 0
                objectName: "ride.compactTitle"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                opacity: bar.scrolled && !bar.compact ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: TarvikMotion.hover } }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    width: Math.min(Math.max(nameText.implicitWidth, dateText.implicitWidth), 220)
                    DeskText { id: nameText; width: parent.width; elide: Text.ElideRight; textStyle: "label"; color: Desk.ink; text: bar.host.rideName }
                    DeskText { id: dateText; width: parent.width; elide: Text.ElideRight; textStyle: "caption"; color: Desk.ink3; text: bar.host.startText }
                }
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 22; color: Desk.line2 }
            }
            Row {
                objectName: "ride.tabs"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Repeater {
                    model: bar.host.presets
                    Rectangle {
                        id: tab
                        required property ridePageTab modelData
                        objectName: "ride.presetTab." + modelData.id
                        width: tabText.implicitWidth + 2 * (bar.compact ? 12 : 16)
                        height: 34
                        radius: 17
                        color: modelData.selected ? Desk.ink : "transparent"
                        DeskText {
                            id: tabText
                            anchors.centerIn: parent
                            textStyle: "label"
                            color: tab.modelData.selected ? Desk.bg : Desk.ink2
                            text: tab.modelData.name
                        }
                        // The tab for the keys and assistive tools; its menu opens from the right
                        // button, the menu key and Shift+F10 too.
                        DeskPressable {
                            objectName: "ride.presetTabPress"
                            anchors.fill: parent
                            radius: 17
                            text: tab.modelData.name
                            Accessible.role: Accessible.PageTab
                            Accessible.selected: tab.modelData.selected
                            hasMenu: bar.beta
                            onClicked: bar.host.select(tab.modelData.id)
                            onMenuRequested: bar.openMenu(tab.modelData, tab)
                        }
                    }
                }
            }
            DeskRideBarLabel {
                visible: bar.beta
                objectName: "ride.newPreset"
                anchors.verticalCenter: parent.verticalCenter
                glyph: "plus"
                title: qsTr("New preset")
                help: qsTr("New preset")
                compact: bar.compact
                onClicked: newPreset.open()
                DeskRideGalleryPopup {
                    id: newPreset
                    host: bar.host
                }
            }
            DeskRideBarLabel {
                visible: bar.beta
                objectName: "ride.customize"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "slider.horizontal.3"
                iconSize: 12
                title: qsTr("Customize")
                help: qsTr("Customize")
                compact: bar.compact
                onClicked: bar.host.startEditing(false)
            }
        }
        Row {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }

    // Editing.
    Item {
        id: editingRow
        visible: bar.host.editing
        x: bar.inset.leading
        y: 14
        width: bar.width - bar.inset.leading - bar.inset.trailing
        height: 52
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            DeskText {
                visible: text !== ""
                objectName: "ride.editorEyebrow"
                textStyle: "eyebrow"
                color: Desk.ink3
                text: bar.host.editorEyebrow
            }
            Text {
                visible: bar.host.editingBuiltIn
                objectName: "ride.editorTitle"
                text: bar.host.editorName
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 22)
                color: Desk.ink
            }
            Row {
                visible: !bar.host.editingBuiltIn
                spacing: 8
                TextInput {
                    id: nameField
                    objectName: "ride.presetName"
                    activeFocusOnTab: true
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(contentWidth, placeholder.implicitWidth) + 2
                    text: bar.host.editorName
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 22)
                    color: Desk.ink
                    selectByMouse: true
                    onTextEdited: bar.host.setEditorName(text)
                    Text {
                        id: placeholder
                        visible: nameField.text === ""
                        text: qsTr("Preset name")
                        font: nameField.font
                        color: Desk.ink3
                    }
                }
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "pencil"; size: 14; color: Desk.ink3 }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            DeskRideBarLabel {
                visible: !bar.galleryOpen
                objectName: "ride.widgets"
                anchors.verticalCenter: parent.verticalCenter
                glyph: "plus"
                title: qsTr("Widgets")
                compact: bar.compact
                onClicked: bar.galleryOpenEdited(true)
            }
            DeskPressable {
                objectName: "ride.undoEdit"
                readonly property bool active: bar.host.undoButton.enabled === true
                anchors.verticalCenter: parent.verticalCenter
                width: undoText.implicitWidth + 20
                height: 32
                opacity: active ? 1 : 0.4
                // Enabled all the same, so that its help shows while there is nothing to undo.
                text: bar.host.undoButton.title
                Accessible.description: active ? "" : qsTr("Nothing to undo")
                onClicked: if (active) bar.host.undoEdit()
                DeskText { id: undoText; anchors.centerIn: parent; textStyle: "label"; color: Desk.ink2; text: bar.host.undoButton.title }
                DeskHoverTip { objectName: "ride.undoEditHelp"; text: bar.host.undoButton.help }
            }
            DeskButton {
                objectName: "ride.cancelEditing"
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Cancel")
                kind: "glass"
                size: 40
                onAction: bar.host.cancelEditing()
            }
            DeskButton {
                objectName: "ride.done"
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Done")
                icon: "check"
                kind: "primary"
                size: 40
                enabled: bar.host.nameAccepted
                onAction: {
                    bar.galleryOpenEdited(true)
                    bar.host.finishEditing()
                }
            }
        }
        Shortcut {
            // The cancel key of this desktop (StandardKey.Cancel, which the lint does not know).
            sequence: "Escape"
            enabled: bar.host.editing
            onActivated: bar.host.cancelEditing()
        }
    }

    function openMenu(preset, anchor) {
        bar.menuPreset = preset
        tabMenu.parent = anchor
        tabMenu.y = anchor.height + 4
        tabMenu.open()
    }

    DeskRideMenu {
        id: tabMenu
        objectName: "ride.tabMenu"
        readonly property list<ridePageMenuItem> entries: { bar.host.revision; return bar.menuPreset ? bar.host.tabMenu(bar.menuPreset.id) : [] }
        items: entries
        onPicked: (index) => {
            const item = entries[index]
            const preset = bar.menuPreset
            if (item.action === "customize")
                bar.host.customize(preset.id)
            else if (item.action === "reset")
                bar.confirmingReset = preset
            else if (item.action === "removeTab")
                bar.host.removeTab(preset.id)
            else if (item.action === "deletePreset")
                bar.confirmingDelete = preset
        }
    }
    onConfirmingDeleteChanged: if (confirmingDelete) confirmDelete.open()
    onConfirmingResetChanged: if (confirmingReset) confirmReset.open()
    DeskRideConfirm {
        id: confirmDelete
        objectName: "ride.confirmDelete"
        title: qsTr("Delete this preset?")
        actionTitle: bar.confirmingDelete ? qsTr("Delete %1").arg(bar.confirmingDelete.name) : ""
        onConfirmed: if (bar.confirmingDelete) bar.host.deletePreset(bar.confirmingDelete.id)
        onClosed: bar.confirmingDelete = null
    }
    DeskRideConfirm {
        id: confirmReset
        objectName: "ride.confirmReset"
        title: qsTr("Reset this preset?")
        message: qsTr("Your changes to its widgets are lost.")
        actionTitle: bar.confirmingReset ? qsTr("Reset %1 to default").arg(bar.confirmingReset.name) : ""
        onConfirmed: if (bar.confirmingReset) bar.host.resetPreset(bar.confirmingReset.id)
        onClosed: bar.confirmingReset = null
    }
}
