import QtQuick
import Tarvik.Design

// Shows the modal centre's one dialog over the page: a dimmed backdrop whose click asks the
// dialog's presenter to close it, and the dialog centred, rounded and shadowed. Nothing shown:
// the layer draws nothing and takes no input.
Item {
    id: layer

    required property var center

    objectName: "deskModalLayer"
    visible: center.showing || backdrop.opacity > 0
    // A shown dialog captures the controller: only its own controls can be reached.
    readonly property int controllerLayer: 10

    Rectangle {
        id: backdrop
        objectName: "deskModalBackdrop"
        anchors.fill: parent
        color: "black"
        opacity: layer.center.showing ? 0.5 : 0
        Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        Accessible.name: "Close dialog"
        Accessible.role: Accessible.Button
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: layer.center.requestClose()
        }
    }
    Item {
        objectName: "deskModalPanel"
        anchors.centerIn: parent
        width: loader.item ? (loader.item as Item).width : 0
        height: loader.item ? (loader.item as Item).height : 0
        scale: layer.center.showing ? 1 : 0.98
        opacity: layer.center.showing ? 1 : 0
        Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        // Black at 45 %, blurred by 40 and 16 down, as every dialog casts.
        DeskShadow {
            objectName: "deskModalShadow"
            anchors.fill: parent
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.45)
            radius: 40
            cornerRadius: 16
            offsetY: 16
        }
        // Made in the dialog's own context, as a dialog bound to the file that presents it asks.
        DeskLoader {
            id: loader
            focus: true
            sourceComponent: layer.center.content
            // A shown dialog takes the keyboard, so that its own keys (Escape closes a sheet)
            // reach it.
            onLoaded: loader.forceActiveFocus()
        }
        // The dialog swallows its own clicks so they never reach the backdrop.
        MouseArea { anchors.fill: parent; z: -1 }
    }
}
