pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A plain control of the ride display that the keyboard reaches: Tab moves onto it (a click
// leaves the display's keys alone), Space, Return or Enter acts, and a ring shows where the
// focus is. The look is the content's; the whole area takes clicks.
DeskPressable {
    id: control
    // It draws the ride's own ring.
    showsFocusRing: false

    // Corner radius of the focus ring.
    property real ringRadius: height / 2
    property real ringOutsetX: 3
    property real ringOutsetY: 3

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    background: null
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    Accessible.role: Accessible.Button

    RideFocusRing { target: control; radius: control.ringRadius; outsetX: control.ringOutsetX; outsetY: control.ringOutsetY }
}
