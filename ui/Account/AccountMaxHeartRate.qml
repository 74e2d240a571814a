import QtQuick
import Tarvik.Design
import Tarvik.Account

// The power card's maximum heart rate editor (`AccountFields.maxHeartRate`): the field with the
// estimate as its prompt, and the caption saying where the estimate comes from.
Row {
    id: heartEditor
    required property AccountFields fields
    objectName: "maxHeartRateEditor"
    spacing: 12
    DeskCommitField {
        objectName: "maxHeartRateField"
        anchors.verticalCenter: parent.verticalCenter
        width: 180
        prompt: heartEditor.fields.maxHeartRatePrompt
        value: heartEditor.fields.maxHeartRateText
        unit: "bpm"
        big: true
        function commit(text: string): bool { return heartEditor.fields.commitMaxHeartRate(text) }
    }
    DeskText {
        objectName: "maxHeartRateCaption"
        anchors.verticalCenter: parent.verticalCenter
        width: heartEditor.width - 192
        wrapMode: Text.WordWrap
        textStyle: "secondary"
        color: Desk.ink2
        text: heartEditor.fields.maxHeartRateCaption
    }
}
