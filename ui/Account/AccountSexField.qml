import QtQuick
import Tarvik.Account

// The profile's sex picker (`AccountFields.sex`): a click saves at once, also the chosen one.
DeskAccountSegmented {
    id: editor
    required property AccountFields fields
    objectName: "sexField"
    options: editor.fields.sexOptions
    selection: editor.fields.sex
    onSelect: (option) => editor.fields.selectSex(option)
}
