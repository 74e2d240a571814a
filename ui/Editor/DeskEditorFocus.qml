import QtQuick

// The editor's one keyboard-focus value, shared by the page, its inspectors and their number
// fields: "" while no editor input has focus, "name", "notes", or a number field's id.
QtObject {
    property string field: ""
}
