pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// One choice of the end-ride dialog as a styled button: primary for save, danger for discard,
// glass for keeping on and going back; corner radius 12, 44 high, the full width offered.
DeskStyledButton {
    id: choice

    required property deskEndRideOption entry
    signal chosen(string role)

    objectName: "endRideChoice_" + entry.role
    kind: entry.role === "save" ? "primary" : entry.role === "discard" ? "danger" : "glass"
    outline: "rounded"
    outlineRadius: 12
    implicitHeight: 44
    Accessible.name: entry.title
    onClicked: chosen(entry.role)

    contentItem: DeskEndRideLabel {
        title: choice.entry.title
        icon: choice.entry.role === "save" ? "check" : ""
        color: choice.ink
    }
}
