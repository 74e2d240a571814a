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

    // Return and the assistive tools flip it as Space and a click do.
    function flip() {
        if (!enabled)
            return
        toggle()
        toggled()
        clicked()
    }
    Keys.onReturnPressed: (event) => { event.accepted = true; control.flip() }
    Keys.onEnterPressed: (event) => { event.accepted = true; control.flip() }
    Accessible.onToggleAction: flip()
    Accessible.onPressAction: flip()
}
