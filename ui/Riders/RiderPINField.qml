pragma ComponentBehavior: Bound
import QtQuick
import Tarvik.Design
import Tarvik.Riders

// Four boxes over a hidden one-line field: the digits typed so far show as dots, never as
// digits. Controlled: the field shows `logic.pin` and hands every edit to `logic.edit`.
Item {
    id: field

    // The PIN entry or the PIN setup behind the field.
    required property RiderPINInputLogic logic
    readonly property alias focused: input.activeFocus

    function takeFocus() { input.forceActiveFocus() }

    implicitWidth: boxes.implicitWidth
    implicitHeight: boxes.implicitHeight

    TextInput {
        id: input
        objectName: "pinInput"
        anchors.centerIn: parent
        width: 1
        height: 1
        opacity: 0.02
        color: "transparent"
        cursorVisible: false
        selectByMouse: false
        // Tab reaches the PIN as it reaches the entry's buttons.
        activeFocusOnTab: true
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        // A secret: never shown, copied or read out as text, and a password field to assistive tools.
        echoMode: TextInput.Password
        Accessible.name: "PIN"
        Accessible.role: Accessible.EditableText
        Accessible.passwordEdit: true
        // Return does nothing: the fourth digit submits.
        Keys.onReturnPressed: event => event.accepted = true
        Keys.onEnterPressed: event => event.accepted = true
        onTextEdited: {
            const shown = field.logic.edit(text)
            if (text !== shown)
                text = shown
        }
        Connections {
            target: field.logic
            function onPinChanged() {
                if (input.text !== field.logic.pin)
                    input.text = field.logic.pin
            }
        }
    }

    Row {
        id: boxes
        objectName: "pinBoxes"
        anchors.centerIn: parent
        spacing: 12
        Accessible.ignored: true

        Repeater {
            model: field.logic.length
            delegate: Rectangle {
                id: box
                required property int index
                // Reads pin and wrong so the box follows both.
                readonly property riderPINBox look: {
                    field.logic.pin
                    field.logic.wrong
                    return field.logic.box(box.index, field.focused)
                }
                objectName: "pinBox" + index
                width: 52
                height: 60
                radius: 12
                color: VelmoraPalette.surface
                border.width: look.width
                border.color: look.tone === "danger" ? VelmoraPalette.danger
                            : look.tone === "brand" ? VelmoraPalette.brand : VelmoraPalette.separator

                Rectangle {
                    objectName: "pinDot" + box.index
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    radius: 6
                    color: VelmoraPalette.ink
                    visible: box.look.filled === true
                }
            }
        }

        // The whole row, gaps included, gives the field the focus.
        TapHandler {
            // The field itself is in the Tab order; this only widens where a click finds it.
            property bool pointerOnly: true
            onTapped: field.takeFocus()
        }
    }
}
