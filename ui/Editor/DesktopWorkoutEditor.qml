pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as C
import Tarvik.Design
import Tarvik.Library
import Tarvik.RideScreen
import Tarvik.Editor

// The workout editor page over one editor session: the name and readings, undo, redo, close
// and save, the profile with its blocks (or the starters), the palette of presets and the
// inspector of the selected block or of the workout. The page keeps only its focus, the
// discard question and a save waiting for a field to commit; the session holds the rest.
Rectangle {
    id: editor

    // The page model of the host's session.
    required property DeskEditorPageModel page
    readonly property WorkoutEditorSession session: page.session
    // The window's modal centre, where the discard question shows over the dimmed window.
    property var modal: null
    // Ends of the page: saved (the host reloads and shows the library), closed without saving,
    // and back to the library (the host keeps a draft with unsaved changes).
    signal saved()
    signal closed()
    signal back()

    readonly property alias focusState: focusValue
    property bool confirmingDiscard: false
    // Read when the question is asked, so it names the workout as it is then.
    property discardQuestion discardPrompt
    property bool savesAfterCommit: false
    property bool timelineFocused: false
    readonly property bool gate: focusValue.field === "" && !confirmingDiscard
    readonly property bool saving: session.isSaving

    objectName: "workoutEditor"
    color: Desk.bg

    DeskEditorFocus {
        id: focusValue
        onFieldChanged: {
            if (field === "" && editor.savesAfterCommit) {
                editor.savesAfterCommit = false
                editor.page.save()
            }
        }
    }
    DeskModifierKeys { id: heldKeys }
    Connections {
        target: editor.page
        function onSaveEnded(ok) { if (ok) editor.saved() }
    }

    function focusTimeline() {
        timelineCard.forceActiveFocus()
    }
    function requestSave() {
        if (!session.canSave || saving)
            return
        if (focusValue.field !== "") {
            savesAfterCommit = true
            focusTimeline()
            return
        }
        page.save()
    }
    function requestClose() {
        if (!session.hasChanges)
            editor.closed()
        else {
            discardPrompt = DeskEditorPrompts.discardChanges(session)
            confirmingDiscard = true
        }
    }

    Component.onCompleted: {
        if (page.focusesName)
            nameField.forceActiveFocus()
        else
            focusTimeline()
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        anchors.topMargin: 20
        anchors.bottomMargin: 40
        enabled: !editor.saving

        DeskButton {
            id: backButton
            objectName: "editorBack"
            x: -14
            title: qsTr("Library")
            icon: "chevron-left"
            kind: "ghost"
            size: 38
            help: qsTr("Back to the library (Ctrl+[)")
            onAction: editor.back()
        }
        Shortcut { sequence: "Ctrl+["; enabled: content.enabled; onActivated: editor.back() }

        // Name, readings and the actions.
        Item {
            id: topRow
            anchors.left: parent.left
            anchors.right: parent.right
            y: backButton.height + 18 - 10
            height: titleColumn.height

            Column {
                id: titleColumn
                anchors.left: parent.left
                anchors.right: actions.left
                anchors.rightMargin: 16
                spacing: 2
                TextInput {
                    id: nameField
                    objectName: "workoutName"
                    activeFocusOnTab: true
                    width: parent.width
                    font: KitText.titleFont(40)
                    color: Desk.ink
                    selectionColor: Desk.sun
                    clip: true
                    selectByMouse: true
                    Accessible.name: qsTr("Workout name")
                    text: editor.session.name
                    onTextEdited: editor.session.name = text
                    onAccepted: editor.focusTimeline()
                    onActiveFocusChanged: {
                        if (activeFocus)
                            focusValue.field = "name"
                        else if (focusValue.field === "name")
                            focusValue.field = ""
                    }
                    Text {
                        visible: nameField.text === ""
                        font: nameField.font
                        color: Desk.ink3
                        text: qsTr("Name your workout")
                        textFormat: Text.PlainText
                    }
                }
                Row {
                    objectName: "readings"
                    topPadding: 8
                    spacing: 34
                    // One entry per reading, kept while only their values change, so a new value
                    // rolls into place in the ride numeral.
                    Repeater {
                        model: editor.page.readings.length
                        Column {
                            id: reading
                            required property int index
                            readonly property editorReading modelData: editor.page.readings[index]
                            objectName: "reading"
                            spacing: 2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.title + " " + modelData.value
                            RideNumeral {
                                objectName: "readingValue"
                                size: 18
                                weight: Font.Bold
                                color: Desk.ink
                                flips: true
                                text: reading.modelData.value
                            }
                            DeskText { textStyle: "secondary"; color: Desk.ink2; text: reading.modelData.title }
                        }
                    }
                }
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                spacing: 8
                DeskButton {
                    objectName: "undoButton"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "undo"
                    iconSize: 17
                    label: qsTr("Undo")
                    kind: "ghost"
                    size: 36
                    round: true
                    help: qsTr("Undo (Ctrl+Z)")
                    enabled: editor.session.canUndo
                    onAction: editor.session.undoStep()
                }
                DeskButton {
                    objectName: "redoButton"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "redo"
                    iconSize: 17
                    label: qsTr("Redo")
                    kind: "ghost"
                    size: 36
                    round: true
                    help: qsTr("Redo (Shift+Ctrl+Z)")
                    enabled: editor.session.canRedo
                    onAction: editor.session.redoStep()
                }
                Shortcut {
                    sequence: "Ctrl+Z"
                    enabled: editor.gate && editor.session.canUndo && content.enabled
                    onActivated: editor.session.undoStep()
                }
                Shortcut {
                    sequence: "Ctrl+Shift+Z"
                    enabled: editor.gate && editor.session.canRedo && content.enabled
                    onActivated: editor.session.redoStep()
                }
                Item {
                    width: 13
                    height: 22
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle { anchors.centerIn: parent; width: 1; height: 22; color: Desk.line2 }
                }
                DeskButton {
                    objectName: "closeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    title: editor.session.closeTitle
                    kind: "glass"
                    size: 40
                    help: editor.session.closeHelp
                    onAction: editor.requestClose()
                }
                DeskButton {
                    objectName: "workout.save"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "check"
                    title: editor.saving ? qsTr("Saving…") : editor.session.saveTitle
                    kind: "primary"
                    size: 40
                    help: editor.page.saveHelp
                    enabled: editor.session.canSave
                    onAction: editor.requestSave()
                }
                Shortcut {
                    sequence: "Ctrl+S"
                    enabled: content.enabled && editor.session.canSave
                    onActivated: editor.requestSave()
                }
            }
        }

        DeskEditorNotice {
            id: notice
            anchors.left: parent.left
            anchors.right: parent.right
            y: topRow.y + topRow.height + 18
            visible: editor.session.error !== ""
            message: editor.session.error
        }

        // Timeline and palette on the left, the inspector on the right.
        Item {
            id: mainRow
            anchors.left: parent.left
            anchors.right: parent.right
            y: notice.visible ? notice.y + notice.height + 18 : topRow.y + topRow.height + 18
            height: content.height - y

            FocusScope {
                id: timelineCard
                objectName: "timelineCard"
                anchors.left: parent.left
                anchors.right: inspectorCard.left
                anchors.rightMargin: 18
                anchors.top: parent.top
                anchors.bottom: paletteCard.top
                anchors.bottomMargin: 18
                activeFocusOnTab: true
                onActiveFocusChanged: editor.timelineFocused = activeFocus
                Keys.onPressed: (event) => {
                    if (editor.confirmingDiscard)
                        return
                    event.accepted = editor.page.handleKey(event.key, event.modifiers)
                }

                Rectangle { anchors.fill: parent; radius: 16; color: Desk.panel }
                Item {
                    anchors.fill: parent
                    anchors.margins: 20
                    Row {
                        id: header
                        width: parent.width
                        spacing: 8
                        height: hint.implicitHeight
                        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("PROFILE") }
                        DeskText {
                            objectName: "blockCount"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: editor.session.blockCount > 0
                            textStyle: "eyebrow"
                            color: Desk.ink3
                            text: editor.session.blockCount === 1 ? qsTr("1 BLOCK") : qsTr("%1 BLOCKS").arg(editor.session.blockCount)
                        }
                    }
                    DeskText {
                        id: hint
                        objectName: "timelineHint"
                        anchors.right: parent.right
                        anchors.verticalCenter: header.verticalCenter
                        width: Math.min(implicitWidth, parent.width - 140)
                        visible: editor.session.blockCount > 0
                        elide: Text.ElideRight
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: qsTr("Drag a top to set power, an edge to set time, or a block to move it.")
                    }
                    Item {
                        id: timelineArea
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: header.bottom
                        anchors.topMargin: 12
                        anchors.bottom: zoneBar.visible ? zoneBar.top : parent.bottom
                        anchors.bottomMargin: zoneBar.visible ? 16 : 0
                        DeskEditorTimeline {
                            anchors.fill: parent
                            page: editor.page
                            onFocusRequested: editor.focusTimeline()
                        }
                        DeskEditorEmpty {
                            anchors.fill: parent
                            visible: editor.session.blockCount === 0
                            page: editor.page
                            onStart: (starter) => {
                                editor.page.startStarter(starter)
                                editor.focusTimeline()
                            }
                            // The empty state takes presets dropped on it.
                            DropArea {
                                objectName: "emptyDrop"
                                anchors.fill: parent
                                enabled: parent.visible
                                keys: ["text/plain"]
                                onDropped: (drop) => {
                                    const text = drop.hasText ? drop.text : (drop.source && drop.source.payload !== undefined ? drop.source.payload : "")
                                    drop.accept(Qt.CopyAction)
                                    if (editor.page.dropPayload(text))
                                        editor.focusTimeline()
                                }
                            }
                        }
                    }
                    DeskZoneBar {
                        id: zoneBar
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        visible: editor.session.blockCount > 0
                        segments: editor.page.zoneSegments
                        solid: false
                    }
                }
            }

            Rectangle {
                id: paletteCard
                objectName: "paletteCard"
                anchors.left: parent.left
                anchors.right: inspectorCard.left
                anchors.rightMargin: 18
                anchors.bottom: parent.bottom
                height: paletteColumn.implicitHeight + 34
                radius: 16
                color: Desk.panel
                Column {
                    id: paletteColumn
                    x: 20
                    y: 16
                    width: parent.width - 40
                    spacing: 12
                    Row {
                        spacing: 10
                        DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("ADD A BLOCK") }
                        DeskText { objectName: "addHint"; textStyle: "secondary"; color: Desk.ink2; text: editor.session.addHint }
                    }
                    Row {
                        id: tiles
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: editor.page.presets
                            DeskPresetTile {
                                id: presetTile
                                required property editorPreset modelData
                                width: (tiles.width - 50) / 6
                                preset: modelData
                                page: editor.page
                                shortcuts: editor.gate
                                heldModifiers: heldKeys.held
                                onAction: {
                                    editor.page.addPreset(presetTile.modelData.index)
                                    editor.focusTimeline()
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: inspectorCard
                objectName: "inspectorCard"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 344
                radius: 16
                color: Desk.panel
                C.ScrollView {
                    id: inspectorScroll
                    x: 20
                    y: 20
                    width: parent.width - 40
                    height: parent.height - 36 - keys.height - 14
                    clip: true
                    contentWidth: availableWidth
                    C.ScrollBar.vertical.policy: C.ScrollBar.AlwaysOff
                    C.ScrollBar.horizontal.policy: C.ScrollBar.AlwaysOff
                    // A new selected block is a new inspector.
                    DeskLoader {
                        id: inspectorLoader
                        width: inspectorScroll.availableWidth
                        readonly property string shown: editor.session.selection
                        onShownChanged: { inspectorLoader.active = false; inspectorLoader.active = true }
                        sourceComponent: inspectorLoader.shown !== "" ? blockInspector : workoutInspector
                    }
                }
                DeskEditorKeys {
                    id: keys
                    x: 20
                    width: parent.width - 40
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    hints: editor.page.keyHints
                }
            }
        }
    }
    Component {
        id: blockInspector
        DeskBlockInspector { page: editor.page; shortcuts: editor.gate; focusState: focusValue }
    }
    Component {
        id: workoutInspector
        DeskWorkoutInspector { page: editor.page; focusState: focusValue }
    }

    // "Discard changes?" in the window's modal layer, over the dimmed window; a click beside it
    // keeps editing.
    DeskModalPresenter {
        center: editor.modal
        presented: editor.confirmingDiscard
        onCloseRequested: editor.confirmingDiscard = false
        dialog: Component {
            DeskConfirmDialog {
                objectName: "discardDialog"
                height: implicitHeight
                title: editor.discardPrompt.title
                message: editor.discardPrompt.message
                keepTitle: editor.discardPrompt.keep
                confirmTitle: qsTr("Discard")
                destructive: true
                onKeep: editor.confirmingDiscard = false
                onConfirm: {
                    editor.confirmingDiscard = false
                    editor.closed()
                }
            }
        }
    }
}
