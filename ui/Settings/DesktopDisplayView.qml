import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Settings

// The Display page of the settings: the interface size of the display the window is on, with
// its reset, steps and keyboard shortcuts, and the ride screen's text size. Every value is read
// live from the zoom tracker, so moving or resizing the window updates the page.
VelmoraSettingsPage {
    id: page

    // The zoom tracker: the app's shared one, which the shell hands in.
    property DeskZoomController zoom: null
    readonly property alias logic: display

    objectName: "displayPage"
    title: "Display"
    drawsSky: true

    DesktopDisplayLogic {
        id: display
        zoom: page.zoom
    }

    // A labelled row: the label on the left, the content on the right.
    component Row_: Item {
        id: row
        property string label: ""
        default property alias content: holder.data
        width: parent ? parent.width : 0
        height: Math.max(40, holder.childrenRect.height + 12)
        DeskText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textStyle: "body"
            color: Desk.ink
        }
        Item {
            id: holder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    component Note: DeskText {
        width: parent ? parent.width : 0
        topPadding: 10
        bottomPadding: 10
        textStyle: "secondary"
        color: Desk.ink2
        wrapMode: Text.WordWrap
    }

    VelmoraSettingsSection {
        title: "Interface size"
        footer: "Makes text and controls larger or smaller. Desk displays start at 100%; a TV starts larger, so you can read it from the bike. Each display remembers its own size."

        Row_ {
            objectName: "sizeRow"
            label: display.sizeTitle
            Row {
                spacing: 12
                DeskButton {
                    objectName: "zoomReset"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: display.resetShown
                    title: display.resetTitle
                    kind: "ghost"
                    size: 32
                    help: "Reset size (Ctrl+0)"
                    onAction: page.zoom.resetLevel()
                }
                Row {
                    spacing: 4
                    anchors.verticalCenter: parent.verticalCenter
                    DeskButton {
                        objectName: "zoomSmaller"
                        icon: "minus"
                        label: "Smaller"
                        kind: "ghost"
                        size: 32
                        round: true
                        help: "Smaller (Ctrl+\u2212)"
                        enabled: page.zoom !== null && page.zoom.canZoomOut
                        onAction: page.zoom.zoomOut()
                    }
                    DeskText {
                        objectName: "zoomValue"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(52, implicitWidth)
                        horizontalAlignment: Text.AlignHCenter
                        text: display.value
                        textStyle: "label"
                        color: Desk.ink
                        Accessible.name: display.valueLabel
                    }
                    DeskButton {
                        objectName: "zoomLarger"
                        icon: "plus"
                        label: "Larger"
                        kind: "ghost"
                        size: 32
                        round: true
                        help: "Larger (Ctrl++)"
                        enabled: page.zoom !== null && page.zoom.canZoomIn
                        onAction: page.zoom.zoomIn()
                    }
                }
            }
        }
        VelmoraSettingsDivider { visible: display.limitedNote !== "" }
        Note {
            objectName: "zoomLimitedNote"
            visible: display.limitedNote !== ""
            text: display.limitedNote
        }
        VelmoraSettingsDivider {}
        Row_ {
            label: "Keyboard"
            Row {
                spacing: 20
                Repeater {
                    model: display.shortcuts
                    delegate: Row {
                        required property deskShortcutRow modelData
                        spacing: 7
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.spoken
                        DeskKeys { keys: parent.modelData.keys; anchors.verticalCenter: parent.verticalCenter }
                        DeskText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.modelData.title
                            textStyle: "secondary"
                            color: Desk.ink2
                        }
                    }
                }
            }
        }
    }

    VelmoraSettingsSection {
        title: "Ride screen"
        footer: "The cards, steps and course over the 3D world, on top of the interface size. You read them from the bike, so they start larger."

        Row_ {
            objectName: "textSizeRow"
            label: "Text size"
            DeskChoice {
                objectName: "textSizeChoice"
                compact: true
                options: ["normal", "large", "extraLarge"]
                selected: display.rideTextSize
                function label(option) { return display.rideTextSizeTitle(option) }
                onChoose: (option) => display.rideTextSize = option
            }
        }
        VelmoraSettingsDivider { visible: display.rideNote !== "" }
        Note {
            objectName: "rideTextNote"
            visible: display.rideNote !== ""
            text: display.rideNote
        }
    }
}
