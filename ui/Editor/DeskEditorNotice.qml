import QtQuick
import Tarvik.Design

// The strip that says why a save failed; it offers no retry.
DeskNotice {
    objectName: "editorNotice"
    isError: true
    retryTitle: qsTr("Retry")
    Accessible.name: qsTr("Save error: ") + message
}
