import QtQuick
import Tarvik.Design
import Tarvik.Editor

// The inspector while no block is selected: the workout's notes, who can see it (only when the
// save also goes to the shared library) and a word on FTP-relative targets.
Column {
    id: inspector

    required property DeskEditorPageModel page
    property DeskEditorFocus focusState: null
    readonly property WorkoutEditorSession session: page.session

    objectName: "workoutInspector"
    spacing: 16

    Column {
        spacing: 1
        DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Workout") }
        DeskText {
            objectName: "selectHint"
            visible: inspector.session.blockCount > 0
            textStyle: "secondary"
            color: Desk.ink2
            text: qsTr("Select a block to edit it")
        }
    }
    DeskInspectorSection {
        width: inspector.width
        title: qsTr("Notes")
        Rectangle {
            width: parent.width
            readonly property real lineHeight: notes.font.pixelSize * 1.3
            height: Math.max(80, Math.min(Math.max(notes.contentHeight, lineHeight * 3), lineHeight * 6) + 20)
            radius: 10
            color: Desk.bg
            Flickable {
                id: flick
                x: 12
                y: 10
                width: parent.width - 24
                height: parent.height - 20
                contentHeight: notes.contentHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: notes
                    objectName: "notesField"
                    activeFocusOnTab: true
                    // Tab moves on rather than typing a tab, which the text has no use for.
                    Keys.onTabPressed: (event) => { event.accepted = true; notes.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                    Keys.onBacktabPressed: (event) => { event.accepted = true; notes.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
                    width: flick.width
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font: KitText.font(KitText.Body)
                    color: Desk.ink
                    selectByMouse: true
                    Accessible.name: qsTr("Workout notes")
                    Component.onCompleted: text = inspector.session.notes
                    onTextChanged: if (text !== inspector.session.notes) inspector.session.notes = text
                    onCursorRectangleChanged: {
                        if (cursorRectangle.y < flick.contentY)
                            flick.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                            flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                    }
                    onActiveFocusChanged: {
                        if (!inspector.focusState)
                            return
                        if (activeFocus)
                            inspector.focusState.field = "notes"
                        else if (inspector.focusState.field === "notes")
                            inspector.focusState.field = ""
                    }
                    Connections {
                        target: inspector.session
                        function onNotesChanged() { if (notes.text !== inspector.session.notes) notes.text = inspector.session.notes }
                    }
                }
                DeskText {
                    visible: notes.text === ""
                    width: flick.width
                    wrapMode: Text.Wrap
                    textStyle: "body"
                    color: Desk.ink3
                    text: qsTr("What is this workout for? (optional)")
                }
            }
        }
    }
    DeskInspectorSection {
        objectName: "visibilitySection"
        visible: inspector.session.isOnlineSave
        width: inspector.width
        title: qsTr("Who can see it")
        DeskSegmented {
            objectName: "visibilitySwitch"
            width: parent.width
            segmentHeight: 30
            options: inspector.page.visibilityChoices
            selection: inspector.session.visibility
            onPicked: (value) => inspector.session.visibility = value
        }
        DeskText {
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: "secondary"
            color: Desk.ink2
            text: inspector.session.visibilityHelp
        }
    }
    DeskInspectorSection {
        width: inspector.width
        title: qsTr("Powered by your FTP")
        DeskText {
            objectName: "ftpNote"
            width: parent.width
            wrapMode: Text.Wrap
            lineHeight: 1.2
            textStyle: "secondary"
            color: Desk.ink2
            text: inspector.page.ftpNote
        }
    }
}
