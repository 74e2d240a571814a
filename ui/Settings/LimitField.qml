import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Settings

// The small numeric field of the zones page and the presets card. Return or leaving the field
// offers a new whole number to `commit` (a function answering whether the owner took it); an
// empty text, no number or a refused one shows `value` again.
TextField {
    id: field

    property int value: 0
    property var commit: null
    property string accessibleLabel: ""
    // The text last taken by `commit`, until `value` catches up: leaving the field after Return
    // (or the field going away as its row is rebuilt) does not offer the same number again.
    property string taken: ""

    objectName: "limitField"
    width: 56
    height: 30
    leftPadding: 8
    rightPadding: 8
    topPadding: 0
    bottomPadding: 0
    horizontalAlignment: TextInput.AlignRight
    verticalAlignment: TextInput.AlignVCenter
    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 14)
    color: Desk.ink
    selectByMouse: true
    Accessible.name: accessibleLabel
    background: Rectangle {
        radius: 8
        color: Desk.wash
        border.width: field.activeFocus ? 1.5 : 0
        border.color: Desk.sun
    }

    LimitFieldLogic { id: rules }

    Component.onCompleted: text = String(value)
    onValueChanged: {
        taken = ""
        text = String(value)
    }

    // True while a typed limit is being sent: the page redraws the zones meanwhile, and this
    // field losing its focus then is no second edit.
    property bool applying: false
    function apply() {
        if (applying)
            return
        const outcome = rules.outcome(text, value)
        if (outcome === LimitFieldLogic.Unchanged || (taken !== "" && text === taken))
            return
        applying = true
        const sent = outcome === LimitFieldLogic.Offer && commit && commit(rules.number(text))
        applying = false
        if (sent) {
            taken = text
            return
        }
        text = String(value)
    }

    onAccepted: apply()
    onActiveFocusChanged: if (!activeFocus) apply()
}
