import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The top bar's update item: a round download button while an update downloads, is prepared or
// is ready (with a dot once it is ready), titled by the updater; pressing it opens the Updates
// settings. In every other phase it draws nothing.
Item {
    id: item

    // The app's updater (AppUpdater; none in a build without updates), read for its `barTitle`,
    // `statusText` and `updateReady` only, so a stand-in with those three does as well.
    property var updater: null
    readonly property string title: updater !== null ? updater.barTitle : ""
    readonly property bool shown: title !== ""

    objectName: "barUpdateItem"
    visible: shown
    implicitWidth: shown ? button.implicitWidth : 0
    implicitHeight: 36

    DeskButton {
        id: button
        objectName: "barUpdateButton"
        icon: "download"
        label: item.title
        kind: "ghost"
        size: 36
        round: true
        iconSize: 18
        help: item.updater !== null ? item.updater.statusText : ""
        onAction: DeskNotifications.postOpenDesktopUpdates()
    }
    Rectangle {
        objectName: "barUpdateDot"
        visible: item.updater !== null && item.updater.updateReady
        anchors.top: button.top
        anchors.right: button.right
        anchors.margins: 5
        width: 7
        height: 7
        radius: 3.5
        color: Desk.sun
    }
}
