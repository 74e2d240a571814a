import QtQuick
import Tarvik.Account

// The profile's last-name editor (`AccountFields.lastName`).
DeskCommitField {
    id: editor
    required property AccountFields fields
    objectName: "lastNameField"
    prompt: qsTr("Last name")
    value: editor.fields.lastName
    function commit(text: string): bool { return editor.fields.commitLastName(text) }
}
