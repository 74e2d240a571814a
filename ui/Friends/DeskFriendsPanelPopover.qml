pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Friends

// The friends panel in a popover of its own: built from the store with the tab and add card the
// host hands in, afresh for each opening and each change of account. The host places it, shows it
// while it holds a tab and clears that tab when it closes.
Popup {
    id: popover

    required property FriendsStore store
    // The tab the panel opens with ("friends", "requests") and whether its add card is open.
    property string tab: ""
    property bool adding: false
    // The panel offers the privacy settings, which it asks the host for.
    property bool offersSettings: false
    signal settingsRequested()

    DeskPopupLayer.covers: true
    width: 340
    padding: 0
    focus: true
    // Escape reaches the panel first: it closes the add card or leaves a friend's history, and
    // closes the popover only when there is neither.
    closePolicy: Popup.CloseOnPressOutside
    background: Rectangle {
        color: Desk.bg
        radius: 12
        border.color: Desk.line
    }
    // Made apart from `contentItem`, which is set late. A focus scope, so the panel inside takes
    // the keys; the panel is made afresh for each opening and each change of account.
    readonly property Item panelHolder: FocusScope {
        focus: true
        implicitWidth: panels.count > 0 ? panels.itemAt(0).width : 0
        implicitHeight: panels.count > 0 ? panels.itemAt(0).height : 0
        Repeater {
            id: panels
            model: popover.visible && popover.store !== null ? [popover.accountChanges] : []
            DeskFriendsPanel {
                store: popover.store
                onEscapeUnhandled: popover.close()
                offersSettings: popover.offersSettings
                onSettingsRequested: popover.settingsRequested()
                Component.onCompleted: {
                    tab = popover.tab !== "" ? popover.tab : "friends"
                    adding = popover.adding
                }
            }
        }
    }
    contentItem: panelHolder
    // Each change of account builds the panel afresh.
    property int accountChanges: 0
    Connections {
        target: popover.store
        function onAccountChanged() { popover.accountChanges += 1 }
    }
}
