import QtQuick
import Tarvik.Design
import Tarvik.Events

// The one button through which a rider signs up for an event, sees it full, joins its pen or
// the ride under way, goes back to that ride, or leaves: the row the events logic gives for the
// event at this moment. A press goes back to the logic, which decides by the row as it then
// stands.
DeskButton {
    id: button

    // The event's id and its row.
    required property string eventID
    required property signUpRow row
    signal pressedFor(string eventID)

    objectName: "signUp." + eventID
    title: row.title
    icon: row.icon
    kind: row.kind !== "" ? row.kind : "glass"
    help: row.help
    // "Full" and a join blocked by another ride are off, and their tip says why.
    tipsWhileDisabled: true
    tap: row.tap
    enabled: row.enabled
    onAction: if (button.row.press !== "") button.pressedFor(button.eventID)
}
