import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarvik.Design
import Tarvik.Library

// The library's search field: the library's size in the placeholder, a clear button while it
// holds text and the ⌘F key cap while empty; while focused and the text reads a length or an
// effort, a hint card under it reads the text back and offers to make them filters.
Rectangle {
    id: field

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page
    readonly property alias input: input

    implicitHeight: 38
    height: 38
    radius: 10
    color: Desk.dayCard
    border.width: input.activeFocus ? 1.5 : 1
    border.color: input.activeFocus ? Desk.sun : Desk.line
    objectName: "librarySearch"

    // The field inside takes the keyboard itself; this only widens its target for the pointer.
    TapHandler { property bool pointerOnly: true; onTapped: input.forceActiveFocus() }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        spacing: 10
        Icon { name: "search"; size: 15; color: Desk.ink2 }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextInput {
                id: input
                objectName: "librarySearchInput"
                activeFocusOnTab: true
                anchors.fill: parent
                verticalAlignment: TextInput.AlignVCenter
                text: field.page.searchText
                font: KitText.font(KitText.Body)
                color: Desk.ink
                selectionColor: Desk.sun
                selectedTextColor: "white"
                clip: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Search workouts"
                onTextEdited: field.page.searchText = text
                onActiveFocusChanged: field.page.searchFocused = activeFocus
                Keys.onPressed: (event) => {
                    if (field.page.handleKey(event.key, event.modifiers))
                        event.accepted = true
                }
            }
            DeskText {
                objectName: "librarySearchPlaceholder"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: input.text === ""
                text: field.page.searchPlaceholder
                color: Desk.ink3
                elide: Text.ElideRight
            }
        }
        DeskPressable {
            id: clearButton
            objectName: "librarySearchClear"
            // How long the pointer rests before the tip shows.
            property int tipDelay: 600
            visible: input.text !== ""
            // Tab reaches it; a click leaves the keyboard in the field.
            focusPolicy: Qt.TabFocus
            radius: 9
            implicitWidth: 18
            implicitHeight: 18
            Accessible.role: Accessible.Button
            Accessible.name: "Clear search"
            // The button sizes it to its own square, where the icon draws centred.
            contentItem: Icon { objectName: "librarySearchClearIcon"; name: "clear"; size: 15; color: Desk.ink3 }
            // Escape itself is the page's key, which clears the search the same way. The kit's tip,
            // drawn in the app's own colours in either appearance.
            DeskHoverTip { objectName: "librarySearchClearTip"; text: "Clear search (Esc)"; delay: clearButton.tipDelay }
            onClicked: {
                field.page.searchText = ""
                input.forceActiveFocus()
            }
        }
        DeskKeys { visible: input.text === ""; keys: ["Ctrl F"]; compact: true }
    }

    // Black at 30 %, blurred by 16 and 8 down, under the hint card.
    DeskShadow {
        objectName: "librarySearchHintShadow"
        visible: hint.visible
        anchors.fill: hint
        anchors.margins: -spread
        z: 10
        color: Qt.rgba(0, 0, 0, 0.3)
        radius: 16
        offsetY: 8
        cornerRadius: 10
    }
    Rectangle {
        id: hint
        objectName: "librarySearchHint"
        visible: field.page.showsHint
        y: 44
        z: 10
        width: hintRow.implicitWidth + 24
        height: 38
        radius: 10
        color: Desk.panel
        border.color: Desk.line2
        RowLayout {
            id: hintRow
            anchors.centerIn: parent
            spacing: 6
            Repeater {
                model: field.page.hintParts
                delegate: DeskText {
                    required property libraryHintPart modelData
                    textStyle: "secondary"
                    text: modelData.text
                    color: modelData.tone === "strong" ? Desk.ink : (modelData.tone === "faint" ? Desk.ink3 : Desk.ink2)
                    font.weight: modelData.tone === "strong" ? Font.DemiBold : Font.Normal
                }
            }
            Item { implicitWidth: 8 }
            T.AbstractButton {
                id: pinButton
                objectName: "librarySearchPin"
                // The hint lives while the field has the keyboard, so the keyboard stays there:
                // Tab in the field pins the same, as the hint says.
                property bool pointerOnly: true
                // A rider on the bike reaches it with the controller's buttons too.
                readonly property bool controllerTarget: true
                readonly property bool controllerPrimary: false
                readonly property real controllerCornerRadius: 8
                focusPolicy: Qt.NoFocus
                padding: 0
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                text: "Make these filters"
                Accessible.role: Accessible.Button
                Accessible.name: text
                contentItem: DeskText { textStyle: "link"; color: Desk.sun; text: pinButton.text }
                onClicked: field.page.pin()
            }
            DeskKeys { keys: ["\u21E5"]; compact: true }
        }
    }
}
