import QtQuick
import Tarvik.Account

// The profile's first-name editor (`AccountFields.firstName`).
DeskCommitField {
    id: editor
    required property AccountFields fields
    objectName: "firstNameField"
    prompt: qsTr("First name")
    value: editor.fields.firstName
    function commit(text: string): bool { return editor.fields.commitFirstName(text) }
}
