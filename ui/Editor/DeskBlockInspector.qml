pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Editor

// The inspector of the selected block: its header with duplicate and delete, the kind (and
// ramp kind) switch, the durations and powers of its kind, the cadence target and its
// messages. Every edit goes to the page model, one undo step per block and field.
Column {
    id: inspector

    required property DeskEditorPageModel page
    // Whether ⌘D (Ctrl+D here) is live.
    property bool shortcuts: true
    property DeskEditorFocus focusState: null

    readonly property editorBlock block: page.block
    readonly property string blockId: block.id
    readonly property string kind: block.kind
    readonly property int revision: block.revision
    readonly property var colors: VelmoraPalette.zones
    // The ramp's and the interval's parts, fixed so that their controls live through edits.
    readonly property var rampParts: [
        { key: "low", field: "powerLowFTP", title: qsTr("Start") },
        { key: "high", field: "powerHighFTP", title: qsTr("End") } ]
    readonly property var intervalParts: [
        { duration: "onDuration", key: "on", field: "onPowerFTP", title: qsTr("Work") },
        { duration: "offDuration", key: "off", field: "offPowerFTP", title: qsTr("Recovery") } ]
    function color(power) { const z = page.zoneOf(power); return colors[z % colors.length] }

    objectName: "blockInspector"
    spacing: 16

    // Header.
    Item {
        width: inspector.width
        height: 44
        Rectangle {
            id: tile
            width: 44
            height: 44
            radius: 10
            color: {
                const c = inspector.colors[inspector.block.zone % inspector.colors.length]
                return Qt.rgba(c.r, c.g, c.b, 0.15)
            }
            DeskBlockShape {
                anchors.centerIn: parent
                width: 26
                height: 20
                opacity: 0.88
                segments: inspector.block.segments
                ftp: inspector.page.ftp
                bounds: inspector.page.zoneBounds
                zoneColors: inspector.colors
                dashColor: Desk.ink3
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: buttons.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            DeskText { objectName: "blockTitle"; width: parent.width; elide: Text.ElideRight; textStyle: "title"; color: Desk.ink; text: inspector.block.title }
            Row {
                spacing: 10
                DeskText { objectName: "blockPosition"; textStyle: "secondary"; monospacedDigits: true; color: Desk.ink2; text: inspector.block.position }
                DeskText { objectName: "blockTotal"; textStyle: "secondary"; monospacedDigits: true; color: Desk.ink2; text: inspector.block.total }
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            DeskButton {
                id: duplicateButton
                objectName: "duplicateBlock"
                icon: "copy"
                label: qsTr("Duplicate block")
                help: qsTr("Duplicate (Ctrl+D)")
                kind: "ghost"
                size: 32
                round: true
                iconSize: 16
                onAction: inspector.page.duplicateSelected()
            }
            DeskButton {
                objectName: "deleteBlock"
                icon: "trash"
                label: qsTr("Delete block")
                help: qsTr("Delete (Del)")
                kind: "ghost"
                size: 32
                round: true
                tint: VelmoraPalette.danger
                iconSize: 16
                onAction: inspector.page.deleteSelected()
            }
        }
        Shortcut {
            sequence: "Ctrl+D"
            enabled: inspector.shortcuts && inspector.enabled
            onActivated: inspector.page.duplicateSelected()
        }
    }

    DeskSegmented {
        objectName: "kindSwitch"
        width: inspector.width
        segmentHeight: 30
        options: inspector.page.kinds
        selection: inspector.kind
        onPicked: (value) => inspector.page.setField(inspector.blockId, "kind", value)
    }
    DeskSegmented {
        objectName: "rampKindSwitch"
        visible: inspector.kind === "ramp"
        width: inspector.width
        segmentHeight: 26
        options: inspector.page.rampKinds
        selection: inspector.block.rampKind
        onPicked: (value) => inspector.page.setField(inspector.blockId, "rampKind", value)
    }

    // Steady, ramp and free ride: the duration (and the steady power).
    DeskInspectorSection {
        visible: inspector.kind !== "interval"
        width: inspector.width
        DeskFieldRow {
            width: parent.width
            title: qsTr("Duration")
            DeskNumberStepper {
                page: inspector.page; block: inspector.blockId; fieldId: "duration"
                revision: inspector.revision; focusState: inspector.focusState
                help: qsTr("Type 3:00, 90s or 10 (minutes)")
            }
        }
        DeskPowerControl {
            visible: inspector.kind === "steady"
            width: parent.width
            page: inspector.page; block: inspector.blockId; key: "power"
            value: inspector.block.powerFTP
            revision: inspector.revision; focusState: inspector.focusState
        }
        DeskText {
            visible: inspector.kind === "freeRide"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: "secondary"
            color: Desk.ink2
            text: qsTr("No power target: the trainer leaves the resistance to you.")
        }
    }
    // Ramp: start and end power. A part outlives its block by a moment when the selection moves
    // on (it shows 0 then).
    Repeater {
        model: inspector.kind === "ramp" ? inspector.rampParts : []
        DeskInspectorSection {
            id: rampPart
            required property var modelData
            width: inspector.width
            DeskGroupLabel { title: rampPart.modelData.title; color: inspector.color(inspector.block[rampPart.modelData.field]) }
            DeskPowerControl {
                width: parent.width
                page: inspector.page; block: inspector.blockId; key: rampPart.modelData.key
                value: inspector.block[rampPart.modelData.field] ?? 0
                revision: inspector.revision; focusState: inspector.focusState
            }
        }
    }
    // Intervals: repeats, then the work and the recovery parts.
    DeskInspectorSection {
        visible: inspector.kind === "interval"
        width: inspector.width
        DeskFieldRow {
            width: parent.width
            title: qsTr("Repeats")
            DeskNumberStepper {
                page: inspector.page; block: inspector.blockId; fieldId: "repeats"; middleWidth: 56
                revision: inspector.revision; focusState: inspector.focusState
            }
        }
    }
    Repeater {
        model: inspector.kind === "interval" ? inspector.intervalParts : []
        DeskInspectorSection {
            id: intervalPart
            required property var modelData
            width: inspector.width
            DeskGroupLabel { title: intervalPart.modelData.title; color: inspector.color(inspector.block[intervalPart.modelData.field]) }
            DeskFieldRow {
                width: parent.width
                title: qsTr("Duration")
                DeskNumberStepper {
                    page: inspector.page; block: inspector.blockId; fieldId: intervalPart.modelData.duration
                    revision: inspector.revision; focusState: inspector.focusState
                    help: qsTr("Type 3:00, 90s or 10 (minutes)")
                }
            }
            DeskPowerControl {
                width: parent.width
                page: inspector.page; block: inspector.blockId; key: intervalPart.modelData.key
                value: inspector.block[intervalPart.modelData.field] ?? 0
                revision: inspector.revision; focusState: inspector.focusState
            }
        }
    }
    // Cadence.
    DeskInspectorSection {
        visible: inspector.kind !== "freeRide"
        width: inspector.width
        DeskFieldRow {
            width: parent.width
            title: qsTr("Cadence target")
            DeskEditorToggle {
                objectName: "cadenceSwitch"
                label: qsTr("Cadence target")
                checked: inspector.block.cadenceOn
                onToggled: (on) => inspector.page.setCadenceOn(inspector.blockId, on)
            }
        }
        DeskFieldRow {
            visible: inspector.block.cadenceOn
            width: parent.width
            title: qsTr("Target")
            DeskNumberStepper {
                page: inspector.page; block: inspector.blockId; fieldId: "cadence"; middleWidth: 72
                revision: inspector.revision; focusState: inspector.focusState
            }
        }
    }
    // Messages.
    DeskInspectorSection {
        width: inspector.width
        Item {
            width: parent.width
            height: 28
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Messages") }
            DeskButton {
                objectName: "addMessage"
                anchors.right: parent.right
                icon: "plus"
                label: qsTr("Add message")
                help: qsTr("Add a message at the start of this block")
                kind: "ghost"
                size: 28
                round: true
                iconSize: 14
                onAction: inspector.page.addMessage(inspector.blockId)
            }
        }
        DeskText {
            objectName: "messageNote"
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: "secondary"
            color: Desk.ink2
            text: inspector.block.messageNote
        }
        Repeater {
            // By count, so typing into a message keeps its row.
            model: inspector.block.messages.length
            DeskMessageRow {
                id: messageRow
                width: inspector.width
                page: inspector.page
                block: inspector.blockId
                messageText: messageRow.index < inspector.block.messages.length ? inspector.block.messages[messageRow.index].text : ""
                revision: inspector.revision
                focusState: inspector.focusState
            }
        }
    }
}
