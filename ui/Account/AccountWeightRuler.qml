import QtQuick
import Tarvik.Account

// The power card's weight editor (`AccountFields.weightRuler`), in the display unit; the
// number is saved once, when the editor leaves the screen.
DeskRulerEditor {
    id: editor
    required property AccountFields fields
    objectName: "weightEditor"
    Component.onCompleted: value = editor.fields.weightDisplay
    lower: editor.fields.weightLower
    upper: editor.fields.weightUpper
    unit: editor.fields.weightUnit
    label: "Weight"
    onCommit: (number) => editor.fields.saveWeight(String(number))
}
