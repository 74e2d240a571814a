import QtQuick
import Tarvik.Design
import Tarvik.Editor

// One on-screen message of the selected block: its time in the block, the delete button and
// its text, which is written into the block as it is typed.
Column {
    id: row

    required property DeskEditorPageModel page
    required property string block
    required property int index
    // The message's text, read again after every change; an undo or redo puts its text in the field.
    property string messageText: ""
    property int revision: 0
    property DeskEditorFocus focusState: null

    objectName: "messageRow"
    spacing: 8

    onMessageTextChanged: {
        if (textEdit.text === messageText)
            return
        textEdit.text = messageText
        textEdit.cursorPosition = textEdit.length
    }

    Item {
        width: row.width
        height: 34
        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; text: qsTr("Shown at") }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            DeskNumberStepper {
                page: row.page
                block: row.block
                fieldId: "message" + row.index + "Time"
                revision: row.revision
                focusState: row.focusState
                help: qsTr("Type 0:30, 45s or 2 (minutes)")
            }
            DeskButton {
                objectName: "deleteMessage"
                anchors.verticalCenter: parent.verticalCenter
                icon: "trash"
                label: qsTr("Delete message")
                help: qsTr("Delete message")
                kind: "ghost"
                size: 30
                round: true
                tint: VelmoraPalette.danger
                iconSize: 14
                onAction: row.page.deleteMessage(row.block, row.index)
            }
        }
    }
    Rectangle {
        width: row.width
        // Grows from one line to four, then scrolls inside.
        height: Math.min(textEdit.contentHeight, lines.lineSpacing * 4) + 18
        radius: 10
        color: Desk.bg
        FontMetrics { id: lines; font: textEdit.font }
        Flickable {
            id: scroller
            objectName: "messageScroll"
            x: 12
            y: 9
            width: parent.width - 24
            height: parent.height - 18
            clip: true
            contentWidth: width
            contentHeight: textEdit.contentHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            // Keeps the line being typed in view.
            function follow(r) {
                if (r.y < contentY)
                    contentY = r.y
                else if (r.y + r.height > contentY + height)
                    contentY = r.y + r.height - height
            }
            TextEdit {
                id: textEdit
                objectName: "messageText"
                activeFocusOnTab: true
                // Tab moves on rather than typing a tab, which the text has no use for.
                Keys.onTabPressed: (event) => { event.accepted = true; textEdit.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                Keys.onBacktabPressed: (event) => { event.accepted = true; textEdit.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
                width: scroller.width
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font: KitText.font(KitText.Body)
                color: Desk.ink
                selectByMouse: true
                Accessible.name: qsTr("Message %1").arg(row.index + 1)
                Component.onCompleted: text = row.messageText
                onTextChanged: if (text !== row.messageText) row.page.setMessageText(row.block, row.index, text)
                onCursorRectangleChanged: scroller.follow(cursorRectangle)
                onActiveFocusChanged: {
                    if (!row.focusState)
                        return
                    if (activeFocus)
                        row.focusState.field = "message" + row.index
                    else if (row.focusState.field === "message" + row.index)
                        row.focusState.field = ""
                }
            }
        }
        DeskText {
            x: 12
            y: 9
            visible: textEdit.text === ""
            textStyle: "body"
            color: Desk.ink3
            text: qsTr("What riders see")
        }
    }
}
