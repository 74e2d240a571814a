pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// Laid over the whole ride view to ask how a ride ends. While `prompt` is set it dims and
// blocks everything beneath, shows the dialog of the prompt and answers Return with the default
// choice and Escape with the cancel choice. The host owns the prompt: the layer reports the
// next one through `promptEdited` (null closes it) before it emits `save` or `discard`, so a
// host that raises a new prompt from those handlers keeps it. Showing, hiding and the switch
// between the end question and its confirmation fade over 0.15 s.
Item {
    id: endLayer

    required property var prompt
    signal promptEdited(var next)
    signal save()
    signal discard()

    readonly property bool shown: DeskEndRide.title(prompt) !== ""
    readonly property bool confirming: shown && prompt.kind === "discard"
    // The last `end` or `empty` prompt and the last confirmation on show, each kept while its
    // dialog fades out, so switching between the two cross-fades them.
    property var endPrompt: null
    property var confirmPrompt: null
    readonly property string endKind: endPrompt ? endPrompt.kind : ""
    // Lists of deskEndRideOption; Qt 6.4's lint reads a method's list as one value, so held as var.
    readonly property var endChoices: DeskEndRide.actions(endPrompt)
    readonly property var confirmChoices: DeskEndRide.actions(confirmPrompt)
    readonly property int animationDuration: TarvikMotion.animates ? 150 : 0

    objectName: "endRideLayer"
    visible: backdrop.opacity > 0 || endFrame.opacity > 0 || confirmFrame.opacity > 0
    Component.onCompleted: keepShown()
    onPromptChanged: keepShown()

    // Read from the prompt itself: the handler may run before the bindings above catch up.
    function keepShown() {
        if (DeskEndRide.title(prompt) === "")
            return
        if (prompt.kind === "discard") {
            if (!DeskEndRide.same(prompt, confirmPrompt))
                confirmPrompt = DeskEndRide.kept(prompt)
        } else if (!DeskEndRide.same(prompt, endPrompt)) {
            endPrompt = DeskEndRide.kept(prompt)
        }
    }

    function perform(role) {
        const next = DeskEndRide.after(endLayer.prompt, role)
        endLayer.promptEdited(next)
        if (role === "save")
            endLayer.save()
        else if (role === "discard")
            endLayer.discard()
    }
    function choose(flag) {
        if (!shown)
            return
        for (const action of DeskEndRide.actions(prompt)) {
            if (action[flag]) {
                perform(action.role)
                return
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: endLayer.shown
        onActivated: endLayer.choose("isDefault")
    }
    Shortcut {
        sequence: "Escape"
        enabled: endLayer.shown
        onActivated: endLayer.choose("isCancel")
    }

    // The dimmed stage: a click keeps riding; hovering it reaches nothing beneath.
    DeskPressable {
        id: backdrop
        objectName: "endRideBackdrop"
        anchors.fill: parent
        // Off while the backdrop fades out, so the first click after the dialog goes reaches the ride.
        enabled: endLayer.shown
        radius: 0
        // Inside the screen's edge, where the ring can be seen.
        ringGap: -4
        text: qsTr("Keep riding")
        onClicked: if (endLayer.shown) endLayer.promptEdited(null)
        background: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
        visible: opacity > 0
        opacity: endLayer.shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: endLayer.animationDuration; easing.type: Easing.OutQuad }
        }
        // Hovering and the wheel reach nothing beneath.
        MouseArea {
            property bool pointerOnly: true
            anchors.fill: parent
            acceptedButtons: Qt.MiddleButton
            onWheel: wheel => wheel.accepted = true
        }
    }

    // Each dialog comes and goes scaling from 0.98 as it fades; one on its way out takes no
    // clicks, so a second click on a choice already made answers nothing.
    component DialogFrame: Item {
        id: frame
        required property bool on
        property alias sourceComponent: loader.sourceComponent
        // Controller navigation stays on the dialog's buttons while it is shown.
        readonly property int controllerLayer: 10
        anchors.centerIn: parent
        width: 400
        height: loader.item ? loader.item.implicitHeight : 0
        visible: opacity > 0
        opacity: on ? 1 : 0
        scale: on ? 1 : 0.98
        Behavior on opacity {
            NumberAnimation { duration: endLayer.animationDuration; easing.type: Easing.OutQuad }
        }
        Behavior on scale {
            NumberAnimation { duration: endLayer.animationDuration; easing.type: Easing.OutQuad }
        }
        Accessible.role: Accessible.Dialog

        DeskShadow {
            anchors.fill: parent
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.45)
            radius: 40
            offsetY: 16
            cornerRadius: 16
        }
        DeskLoader {
            id: loader
            objectName: "endRideDialogCard"
            anchors.fill: parent
            // While it fades the card is drawn as one picture, so its overlapping pieces (the
            // rounded surface and what lies along its edge) fade together without seams.
            layer.enabled: frame.opacity < 1
        }
        // Over the leaving dialog, so its choices keep their look as it fades but answer nothing.
        MouseArea {
            property bool pointerOnly: true
            anchors.fill: parent
            enabled: !frame.on
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }

    DialogFrame {
        id: endFrame
        objectName: "endRideDialog"
        on: endLayer.shown && !endLayer.confirming
        sourceComponent: endLayer.endKind !== "" ? endDialog : null
    }
    DialogFrame {
        id: confirmFrame
        objectName: "endRideConfirmation"
        on: endLayer.confirming
        sourceComponent: endLayer.confirmPrompt ? confirmation : null
    }

    Component {
        id: confirmation
        DeskConfirmDialog {
            width: 400
            radius: 16
            title: DeskEndRide.title(endLayer.confirmPrompt)
            message: DeskEndRide.message(endLayer.confirmPrompt)
            // The list catches up with a new confirmation a moment after the dialog is made.
            keepTitle: endLayer.confirmChoices.length > 1 ? endLayer.confirmChoices[0].title : ""
            confirmTitle: endLayer.confirmChoices.length > 1 ? endLayer.confirmChoices[1].title : ""
            destructive: true
            // The layer answers Return and Escape for each of its dialogs and leaves the keys
            // with the ride.
            takesKeys: false
            shown: endLayer.confirming
            onKeep: endLayer.perform(endLayer.confirmChoices[0].role)
            onConfirm: endLayer.perform(endLayer.confirmChoices[1].role)
        }
    }

    Component {
        id: endDialog
        DeskEndRideDialog {
            width: 400
            radius: 16
            prompt: endLayer.endPrompt

            Column {
                objectName: "endRideChoiceColumn"
                visible: endLayer.endKind === "end"
                width: parent ? parent.width : 0
                spacing: 10
                Repeater {
                    model: endLayer.endKind === "end" ? endLayer.endChoices : []
                    delegate: Item {
                        id: choice
                        required property deskEndRideOption modelData
                        width: parent ? parent.width : 0
                        height: modelData.role === "askDiscard" ? 40 : 44
                        DeskEndRideChoice {
                            objectName: choice.modelData.role === "askDiscard" ? "" : "endRideChoice_" + choice.modelData.role
                            visible: choice.modelData.role !== "askDiscard"
                            width: parent.width
                            entry: choice.modelData
                            onChosen: role => endLayer.perform(role)
                        }
                        DeskButton {
                            objectName: choice.modelData.role === "askDiscard" ? "endRideChoice_askDiscard" : ""
                            visible: choice.modelData.role === "askDiscard"
                            y: 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            title: choice.modelData.title
                            label: choice.modelData.title
                            kind: "ghost"
                            size: 36
                            tap: "ride.discard"
                            onAction: endLayer.perform(choice.modelData.role)
                        }
                    }
                }
            }
            Row {
                objectName: "endRideChoiceRow"
                visible: endLayer.endKind === "empty"
                width: parent ? parent.width : 0
                spacing: 10
                Repeater {
                    model: endLayer.endKind === "empty" ? endLayer.endChoices : []
                    delegate: DeskEndRideChoice {
                        required property deskEndRideOption modelData
                        width: (parent.width - 10) / 2
                        entry: modelData
                        onChosen: role => endLayer.perform(role)
                    }
                }
            }
        }
    }
}
