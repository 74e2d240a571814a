import QtQuick
import Tarvik.Design
import Tarvik.Editor
import Tarvik.Library

// A number of the selected block in a stepper well: − and + step it by its rules, the middle
// field commits typed text. `page` is the editor page's model, `block` the block's id and
// `fieldId` the number's id ("duration", "repeats", "cadence", "message0Time", ...).
DeskStepperWell {
    id: stepper

    required property DeskEditorPageModel page
    required property string block
    required property string fieldId
    // Changes whenever the drafts change, so the text is read again.
    property int revision: 0
    property DeskEditorFocus focusState: null
    property string help: ""

    objectName: "stepper-" + fieldId
    onMinus: page.stepNumber(block, fieldId, -1)
    onPlus: page.stepNumber(block, fieldId, 1)
    Accessible.name: help

    DeskCommitField {
        id: numberField
        objectName: "field-" + stepper.fieldId
        anchors.fill: parent
        fieldId: stepper.fieldId
        focusState: stepper.focusState
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
        sourceText: stepper.revision >= 0 ? stepper.page.numberText(stepper.block, stepper.fieldId) : ""
        onCommitting: (draft) => { if (stepper.page) numberField.text = stepper.page.commitNumber(stepper.block, stepper.fieldId, draft) }
    }
    DeskHoverTip { text: stepper.help }
}
