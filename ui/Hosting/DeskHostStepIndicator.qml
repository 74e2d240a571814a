pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Hosting

// The host-a-ride sheet's step labels: a badge (a check once done) and the title of each step,
// joined by short rules; a label goes to its step when the earlier gates let it.
Row {
    id: labels

    required property DeskHostRideSheetLogic logic

    objectName: "stepIndicator"
    spacing: 8
    Repeater {
        model: labels.logic.steps
        Row {
            id: step
            required property hostStepRow modelData
            required property int index
            spacing: 8
            Rectangle {
                visible: step.index > 0
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 1.5
                color: Desk.line2
            }
            DeskPressable {
                id: stepButton
                objectName: "stepLabel." + (step.index + 1)
                readonly property string state: step.modelData.state
                text: step.modelData.accessibleName
                onClicked: labels.logic.goTo(step.index)
                background: null
                contentItem: Row {
                    spacing: 7
                    Rectangle {
                        objectName: "stepBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22; height: 22; radius: 11
                        color: stepButton.state === "later" ? "transparent" : Desk.go
                        border.color: Desk.line2
                        border.width: stepButton.state === "later" ? 1.5 : 0
                        Icon {
                            visible: stepButton.state === "done"
                            anchors.centerIn: parent
                            name: "check"; size: 11; color: "white"
                        }
                        DeskText {
                            visible: stepButton.state !== "done"
                            anchors.centerIn: parent
                            textStyle: "caption"
                            color: stepButton.state === "current" ? "white" : Desk.ink3
                            text: String(step.modelData.number)
                        }
                    }
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "label"
                        color: stepButton.state === "current" ? Desk.ink : Desk.ink3
                        text: step.modelData.title
                    }
                }
            }
        }
    }
}
