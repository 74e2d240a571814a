import QtQuick
import Tarvik.Design

// Shows the modal centre's one dialog over the page: a dimmed backdrop whose click asks the
// dialog's presenter to close it, and the dialog centred, rounded and shadowed. Nothing shown:
// the layer draws nothing and takes no input.
Item {
    id: layer

    required property var center

    objectName: "deskModalLayer"
    visible: center.showing || backdrop.opacity > 0 || picture.visible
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
    // as it goes, a picture of it taken as it closes fades out with the backdrop over the hide's
    // 0.15 s. The dialog itself goes once the picture is taken: what it shows is its page's, which
    // lets go of it as it closes, and the picture takes no input.
    states: State {
        name: "shown"
        when: layer.center.showing
        PropertyChanges { target: backdrop; opacity: 0.5 }
        PropertyChanges { target: frame; opacity: 1; scale: 1 }
    }
    transitions: [
        Transition {
            to: "shown"
            enabled: TarvikMotion.animates
            NumberAnimation { targets: [backdrop, frame]; properties: "opacity,scale"; duration: 180; easing.type: Easing.OutQuad }
        },
        // The dialog's frame fades too, only so that the picture taken in its first frame finds
        // the dialog still drawn: the picture stands in for it meanwhile.
        Transition {
            from: "shown"
            enabled: TarvikMotion.animates
            NumberAnimation { targets: [backdrop, frame]; property: "opacity"; duration: 150; easing.type: Easing.OutQuad }
        }
    ]
    // Tab and Shift+Tab go round the dialog's own controls: the window behind it is out of
    // reach while it shows. Shortcuts, as a control that takes Tab moves the focus itself.
    Shortcut {
        sequences: ["Tab"]
        enabled: layer.center.showing
        onActivated: layer.tabInDialog(true)
    }
    Shortcut {
        sequences: ["Backtab", "Shift+Tab"]
        enabled: layer.center.showing
        onActivated: layer.tabInDialog(false)
    }
    function tabInDialog(forward) {
        const next = layer.nextInDialog(loader.Window.activeFocusItem, forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    // The control of the shown dialog after (or before) `from` in the Tab order, going round
    // the dialog's own controls only; none when it has none.
    function nextInDialog(from, forward) {
        const inside = item => {
            for (let at = item ? item.parent : null; at !== null; at = at.parent) {
                if (at === loader)
                    return true
            }
            return false
        }
        const next = from ? from.nextItemInFocusChain(forward) : null
        if (inside(next))
            return next
        // Round to the dialog's other end: its first control going forward, its last going back.
        let end = null
        let at = loader.nextItemInFocusChain(true)
        for (let steps = 0; inside(at) && at !== end && steps < 500; ++steps) {
            if (forward)
                return at
            end = end === null ? at : end
            const after = at.nextItemInFocusChain(true)
            if (!inside(after) || after === end)
                return at
            at = after
        }
        return null
    }
    // The dialog that shows, kept until its picture is taken as it goes.
    property Component held: null
    // A timer of the layer's own, not Qt.callLater: it goes with the layer.
    Timer {
        id: afterPicture
        interval: 0
        onTriggered: if (!layer.center.showing) layer.held = null
    }
    Connections {
        target: layer.center
        function onContentChanged() {
            if (layer.center.content) {
                fadeOut.stop()
                picture.opacity = 0
                layer.held = layer.center.content as Component
            } else if (layer.held && TarvikMotion.animates && panel.width > 0) {
                picture.opacity = 1
                picture.scheduleUpdate()
                fadeOut.start()
            } else {
                layer.held = null
            }
        }
    }
    ShaderEffectSource {
        id: picture
        objectName: "deskModalPicture"
        // Room for the shadow around the dialog.
        readonly property real margin: shadow.spread + Math.abs(shadow.offsetY)
        anchors.centerIn: parent
        width: panel.width + 2 * margin
        height: panel.height + 2 * margin
        visible: opacity > 0
        opacity: 0
        sourceItem: panel
        sourceRect: Qt.rect(-margin, -margin, width, height)
        hideSource: visible
        live: false
        // Taken: the dialog may go, once the frame that drew the picture is done.
        onScheduledUpdateCompleted: afterPicture.restart()
    }
    NumberAnimation { id: fadeOut; target: picture; property: "opacity"; to: 0; duration: 150; easing.type: Easing.OutQuad }
    Item {
        id: frame
        objectName: "deskModalFrame"
        anchors.centerIn: parent
        width: panel.implicitWidth
        height: panel.implicitHeight
        scale: 0.98
        opacity: 0
        // Not clipped: the software renderer clips only to rectangles, and a dialog may draw
        // past its edge (the library preview's note above it). Each dialog cuts its own 16 pt
        // corners: a rounded surface, a head band as a DeskTopBand, pictures cut to their
        // corners; the closing picture copies what the panel drew, so it keeps them.
        Item {
            id: panel
            objectName: "deskModalPanel"
            anchors.fill: parent
            // Kept at its last size while its picture fades.
            property size dialogSize
            Binding on dialogSize {
                when: loader.item !== null
                value: loader.item ? Qt.size((loader.item as Item).width, (loader.item as Item).height) : panel.dialogSize
                restoreMode: Binding.RestoreNone
            }
            implicitWidth: dialogSize.width
            implicitHeight: dialogSize.height
            // Black at 45 %, blurred by 40 and 16 down, as every dialog casts.
            DeskShadow {
                id: shadow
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
                sourceComponent: layer.held
                // The dialog answers only while it shows.
                enabled: layer.center.showing
                // A shown dialog takes the keyboard, so that its own keys (Escape closes a sheet)
                // reach it.
                onLoaded: loader.forceActiveFocus()

            }
            // The dialog swallows its own clicks so they never reach the backdrop.
            MouseArea { property bool pointerOnly: true; anchors.fill: parent; z: -1; enabled: layer.center.showing }
        }
    }
}
