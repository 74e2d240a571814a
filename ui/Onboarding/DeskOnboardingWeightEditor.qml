import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The weight editor: a read-out, the ruler and two step buttons over a private value that
// "Done" writes into the setup.
DeskOnboardingPopover {
    id: editor

    required property FirstRideSetup setup
    signal closeRequested()

    property int value: setup.weightEditorStart
    readonly property string unitText: setup.imperial ? "lb" : "kg"
    readonly property int lowest: setup.imperial ? 78 : 35
    readonly property int highest: setup.imperial ? 551 : 250

    objectName: "weightEditor"
    title: "Your weight"
    subtitle: "Turns your power into speed on the road."
    canFinish: true
    onDone: {
        setup.setWeightValue(value)
        closeRequested()
    }
    Component.onCompleted: value = setup.weightEditorStart

    Row {
        width: 340
        spacing: 12
        Row {
            id: readout
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Text {
                objectName: "weightReadout"
                text: String(editor.value)
                textFormat: Text.PlainText
                color: DarkDesk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 46)
            }
            Text {
                anchors.baseline: parent.children[0].baseline
                text: editor.unitText
                textFormat: Text.PlainText
                color: DarkDesk.ink2
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
            }
        }
        NumberRuler {
            objectName: "weightRuler"
            // The cover is dark in either appearance.
            tickInk: DarkDesk.paletteInk
            numberInk: DarkDesk.ink3
            anchors.verticalCenter: parent.verticalCenter
            width: 340 - readout.width - 12 * 3 - 72
            value: editor.value
            lower: editor.lowest
            upper: editor.highest
            label: "Weight"
            unit: editor.unitText
            onEdited: (v) => editor.value = v
        }
        SignInButton {
            objectName: "weightLess"
            anchors.verticalCenter: parent.verticalCenter
            width: 36; height: 36; kind: "plain"; outlineRadius: 18; iconName: "minus"
            Accessible.name: "Less"
            autoRepeat: true
            DeskHoverTip { objectName: "weightLessTip"; delay: 700; text: "Less" }
            onClicked: editor.value = Math.max(editor.lowest, editor.value - 1)
        }
        SignInButton {
            objectName: "weightMore"
            anchors.verticalCenter: parent.verticalCenter
            width: 36; height: 36; kind: "plain"; outlineRadius: 18; iconName: "plus"
            Accessible.name: "More"
            autoRepeat: true
            DeskHoverTip { objectName: "weightMoreTip"; delay: 700; text: "More" }
            onClicked: editor.value = Math.min(editor.highest, editor.value + 1)
        }
    }
}
