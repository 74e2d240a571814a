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
        opacity: 0
        Accessible.name: "Close dialog"
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (layer.center.showing) layer.center.requestClose()
        // A backdrop: Escape closes the dialog from the keyboard.
        property bool pointerOnly: true
        // Only while the dialog shows: the fading backdrop of a closed one lets the next click
        // through to the page, which is already back in reach.
        MouseArea {
            property bool pointerOnly: true
            anchors.fill: parent
            enabled: layer.center.showing
            hoverEnabled: true
            onClicked: layer.center.requestClose()
        }
    }
    // A dialog comes in growing from 98 % as it and the backdrop fade in, over the show's 0.18 s;
    // as it goes the backdrop fades over the hide's 0.15 s. The dialog itself goes at once: what
    // it shows is its page's, which lets go of it as it closes.
    states: State {
        name: "shown"
        when: layer.center.showing
        PropertyChanges { target: backdrop; opacity: 0.5 }
        PropertyChanges { target: panel; opacity: 1; scale: 1 }
    }
    transitions: [
        Transition {
            to: "shown"
            enabled: TarvikMotion.animates
            NumberAnimation { targets: [backdrop, panel]; properties: "opacity,scale"; duration: 180; easing.type: Easing.OutQuad }
        },
        Transition {
            from: "shown"
            enabled: TarvikMotion.animates
            NumberAnimation { target: backdrop; property: "opacity"; duration: 150; easing.type: Easing.OutQuad }
        }
    ]
    Item {
        id: panel
        objectName: "deskModalPanel"
        anchors.centerIn: parent
        width: loader.item ? (loader.item as Item).width : 0
        height: loader.item ? (loader.item as Item).height : 0
        scale: 0.98
        opacity: 0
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
        // A DeskLoader, as a page's dialog may be bound to the page's file.
        DeskLoader {
            id: loader
            focus: true
            sourceComponent: layer.center.content
            // A shown dialog takes the keyboard, so that its own keys (Escape closes a sheet)
            // reach it.
            onLoaded: loader.forceActiveFocus()
        }
        // The dialog swallows its own clicks so they never reach the backdrop.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent; z: -1 }
    }
}
