pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The new-preset popover under its button.
Popup {
    id: popup
    DeskPopupLayer.covers: true

    required property RidePageHost host

    objectName: "ride.newPresetPopup"
    y: parent ? parent.height + 6 : 0
    padding: 0
    background: Rectangle { radius: 14; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
    contentItem: DeskRidePresetGallery {
        host: popup.host
        onClose: popup.close()
    }
}
