import QtQuick
import QtQuick.Controls
import Tarvik.Design

// The kit's switch: a Switch that draws `DeskSwitchTrack`, so every pane shows the same one.
Switch {
    id: control

    padding: 0
    spacing: 0
    // The track alone: no text beside it, the row around it labels it.
    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: implicitIndicatorHeight + topPadding + bottomPadding
    focusPolicy: Qt.TabFocus
    indicator: DeskSwitchTrack {
        x: control.leftPadding + control.availableWidth - width
        y: control.topPadding + (control.availableHeight - height) / 2
        on: control.checked
        focusRing: control.visualFocus
    }
    contentItem: Item {}
}
