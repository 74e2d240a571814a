import QtQuick
import Tarvik.Design
import Tarvik.Hosting

// The second page of the host-a-ride sheet: date, time and length, the start-passed warning,
// once or regularly with the series' first dates, then who hosts, who sees it and the spots.
Column {
    id: page

    required property DeskHostRideSheetLogic logic

    spacing: 18

    Row {
        spacing: 20
        DeskHostField {
            label: qsTr("Date")
            DeskDateField {
                objectName: "hostDate"
                date: page.logic.start
                now: page.logic.nowSeconds
                text: page.logic.dateText
                onPicked: (date) => page.logic.setStart(date)
            }
        }
        DeskHostField {
            label: qsTr("Time")
            DeskHostInputBox {
                width: timeRow.implicitWidth + 28
                height: 42
                active: time.activeFocus
                Row {
                    id: timeRow
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "clock"; size: 16; color: Desk.ink2 }
                    DeskTimeField {
                        id: time
                        anchors.verticalCenter: parent.verticalCenter
                        shownText: page.logic.timeText
                        onTyped: (text) => page.logic.setTimeText(text)
                    }
                }
            }
        }
        DeskHostField {
            label: page.logic.lengthTitle
            DeskHostLengthControl { logic: page.logic }
        }
    }

    Row {
        objectName: "startPassed"
        visible: page.logic.startPassed
        spacing: 8
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "clock"; size: 14; color: VelmoraPalette.danger }
        DeskText {
            objectName: "startPassedText"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"; color: VelmoraPalette.danger
            text: page.logic.startPassedMessage
        }
    }

    DeskHostField {
        label: qsTr("Repeats")
        width: page.width
        DeskText {
            objectName: "repeatsEditing"
            visible: page.logic.editing
            height: 38
            verticalAlignment: Text.AlignVCenter
            textStyle: "secondary"; color: Desk.ink2
            text: qsTr("Changes apply to this date only.")
        }
        Column {
            visible: !page.logic.editing
            width: page.width
            spacing: 10
            Row {
                objectName: "repeatRow"
                height: 38
                spacing: 12
                DeskChoice {
                    objectName: "repeatChoice"
                    anchors.verticalCenter: parent.verticalCenter
                    options: [false, true]
                    selected: page.logic.repeating
                    function label(on) { return on ? qsTr("Regularly") : qsTr("Once") }
                    onChoose: (on) => page.logic.setRegularly(on)
                }
                DeskText {
                    visible: page.logic.repeating
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "label"; color: Desk.ink2
                    text: qsTr("Every")
                }
                DeskHostStepper {
                    objectName: "intervalStepper"
                    visible: page.logic.repeating
                    anchors.verticalCenter: parent.verticalCenter
                    lessLabel: qsTr("Decrease")
                    moreLabel: qsTr("Increase")
                    canLess: page.logic.canDecrease
                    canMore: page.logic.canIncrease
                    middleWidth: 24
                    onLess: page.logic.stepEvery(-1)
                    onMore: page.logic.stepEvery(1)
                    Text {
                        objectName: "intervalValue"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
                        color: Desk.ink
                        text: String(page.logic.every)
                    }
                }
                DeskChoice {
                    objectName: "unitChoice"
                    visible: page.logic.repeating
                    anchors.verticalCenter: parent.verticalCenter
                    options: ["week", "month"]
                    selected: page.logic.unit
                    function label(unit) { return unit === "month" ? page.logic.monthLabel : page.logic.weekLabel }
                    onChoose: (unit) => page.logic.setUnit(unit)
                }
            }
            Row {
                objectName: "repeatSummary"
                visible: page.logic.showsSummary
                spacing: 6
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "repeat"; size: 14; color: Desk.ink2 }
                DeskText {
                    objectName: "repeatLine"
                    anchors.verticalCenter: parent.verticalCenter
                    rightPadding: 6
                    textStyle: "secondary"; color: Desk.ink2
                    maximumLineCount: 1
                    text: page.logic.repeatLine
                }
                Repeater {
                    model: page.logic.repeatDates
                    DeskBadge {
                        required property string modelData
                        objectName: "repeatDate"
                        anchors.verticalCenter: parent.verticalCenter
                        tint: Desk.ink2
                        text: modelData
                    }
                }
                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: "…" }
            }
        }
    }

    Rectangle { width: page.width; height: 1; color: Desk.line }

    DeskHostWho { logic: page.logic }
}
