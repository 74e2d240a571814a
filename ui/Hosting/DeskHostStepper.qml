import QtQuick
import Tarvik.Design

// Two round icon-only ghost buttons around a centred value on a wash capsule, each off at its
// end of the range.
Rectangle {
    id: stepper

    property string lessLabel
    property string moreLabel
    property bool canLess: true
    property bool canMore: true
    property real buttonSize: 32
    property real middleWidth: 88
    property real pad: 3
    default property alias middle: centre.data
    signal less()
    signal more()

    implicitWidth: row.implicitWidth + 2 * pad
    implicitHeight: row.implicitHeight + 2 * pad
    radius: height / 2
    color: Desk.wash

    Row {
        id: row
        x: stepper.pad
        y: stepper.pad
        DeskButton {
            objectName: "stepperLess"
            icon: "minus"; iconSize: 13
            label: stepper.lessLabel
            kind: "ghost"; size: stepper.buttonSize; round: true
            enabled: stepper.canLess
            onAction: stepper.less()
        }
        Item {
            id: centre
            width: stepper.middleWidth
            height: stepper.buttonSize
        }
        DeskButton {
            objectName: "stepperMore"
            icon: "plus"; iconSize: 13
            label: stepper.moreLabel
            kind: "ghost"; size: stepper.buttonSize; round: true
            enabled: stepper.canMore
            onAction: stepper.more()
        }
    }
}
