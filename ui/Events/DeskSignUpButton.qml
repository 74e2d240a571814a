import QtQuick
import Tarvik.Design

// The one button through which a rider signs up for an event, sees it full, joins its pen or
// the ride under way, goes back to that ride, or leaves: the row the events logic gives for the
// event at this moment ({title, icon, kind, enabled, help, press, tap}). A press goes back to
// the logic, which decides by the row as it then stands.
DeskButton {
    id: button

    // The event's id and its row.
    required property string eventID
    required property var row
    signal pressedFor(string eventID)

    objectName: "signUp." + eventID
    title: row ? row.title : ""
    icon: row ? row.icon : ""
    kind: row ? row.kind : "glass"
    help: row ? row.help : ""
    tap: row ? row.tap : ""
    enabled: row ? row.enabled : false
    onAction: if (row && row.press !== "") button.pressedFor(button.eventID)
}
