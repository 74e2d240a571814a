pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// Laid over the whole ride view to ask how a ride ends. While `prompt` is set it dims and
// blocks everything beneath, shows the dialog of the prompt and answers Return with the default
// choice and Escape with the cancel choice. The host owns the prompt: the layer reports the
// next one through `promptEdited` (null closes it) before it emits `save` or `discard`, so a
// host that raises a new prompt from those handlers keeps it.
Item {
    id: endLayer

    required property var prompt
    signal promptEdited(var next)
    signal save()
    signal discard()

    // The last prompt on show, kept while the layer fades out.
    property var shownPrompt: null
    readonly property bool shown: DeskEndRide.title(prompt) !== ""
    readonly property string kind: shownPrompt ? shownPrompt.kind : ""
    // A list of deskEndRideOption; Qt 6.4's lint reads a method's list as one value, so held as var.
    readonly property var choices: DeskEndRide.actions(shownPrompt)
    readonly property int animationDuration: TarvikMotion.animates ? 150 : 0

    objectName: "endRideLayer"
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: endLayer.animationDuration; easing.type: Easing.OutQuad }
    }
    Component.onCompleted: keepShown()
    onPromptChanged: keepShown()

    function keepShown() {
        if (DeskEndRide.title(prompt) !== "" && !DeskEndRide.same(prompt, shownPrompt))
            shownPrompt = DeskEndRide.kept(prompt)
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
    Rectangle {
        objectName: "endRideBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Keep riding")
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: if (endLayer.shown) endLayer.promptEdited(null)
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: dialogFrame
        objectName: "endRideDialog"
        // Controller navigation stays on the dialog's buttons while it is shown.
        readonly property int controllerLayer: 10
        anchors.centerIn: parent
        width: 400
        height: loader.item ? loader.item.implicitHeight : 0
        scale: endLayer.shown ? 1 : 0.98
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
            anchors.fill: parent
            sourceComponent: endLayer.kind === "discard" ? confirmation : endLayer.kind !== "" ? endDialog : null
        }
    }

    Component {
        id: confirmation
        DeskConfirmDialog {
            width: 400
            radius: 16
            title: DeskEndRide.title(endLayer.shownPrompt)
            message: DeskEndRide.message(endLayer.shownPrompt)
            keepTitle: endLayer.choices[0].title
            confirmTitle: endLayer.choices[1].title
            destructive: true
            // The layer answers Return and Escape for each of its dialogs and leaves the keys
            // with the ride.
            takesKeys: false
            onKeep: endLayer.perform(endLayer.choices[0].role)
            onConfirm: endLayer.perform(endLayer.choices[1].role)
        }
    }

    Component {
        id: endDialog
        DeskEndRideDialog {
            width: 400
            radius: 16
            prompt: endLayer.shownPrompt

            Column {
                objectName: "endRideChoiceColumn"
                visible: endLayer.kind === "end"
                width: parent ? parent.width : 0
                spacing: 10
                Repeater {
                    model: endLayer.kind === "end" ? endLayer.choices : []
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
                visible: endLayer.kind === "empty"
                width: parent ? parent.width : 0
                spacing: 10
                Repeater {
                    model: endLayer.kind === "empty" ? endLayer.choices : []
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
