pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The new-preset popover under its button, its arrow's tip on the button's bottom edge, centred
// under the button.
Popup {
    id: popup
    DeskPopupLayer.covers: true

    required property RidePageHost host
    readonly property real arrowHeight: 8

    objectName: "ride.newPresetPopup"
    y: parent ? parent.height + arrowHeight : 0
    padding: 0
    background: Item {
        Rectangle { anchors.fill: parent; radius: 14; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
        // The arrow: the top half of a turned square in the panel's fill and edge, over the
        // panel's own edge where it meets it.
        Item {
            objectName: "ride.newPresetArrow"
            x: (popup.parent ? popup.parent.width / 2 - popup.x : parent.width / 2) - width / 2
            y: -height + 1
            width: 2 * popup.arrowHeight + 2
            height: popup.arrowHeight + 1
            clip: true
            Rectangle {
                width: Math.SQRT2 * popup.arrowHeight
                height: width
                x: (parent.width - width) / 2
                y: popup.arrowHeight - height / 2 + 1
                rotation: 45
                antialiasing: true
                color: Desk.panel
                border.width: 1
                border.color: Desk.line2
            }
        }
    }
    contentItem: DeskRidePresetGallery {
        host: popup.host
        onClose: popup.close()
    }
}
