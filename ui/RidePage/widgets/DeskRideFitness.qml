pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Fitness, fatigue and form on the ride's day with what this ride added, the spark of the days
// before it with a card for the hovered day, the first and last dates and one sentence.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    property string title
    property string size: "medium"
    property string metric: ""
    property bool beta: false

    readonly property rideFitnessCard info: { if (host) host.revision; return DeskRideWidgets.fitness(host) }

    objectName: "ride.widget.fitness"
    implicitHeight: body.implicitHeight + 2 * padding

    component Number: Column {
        id: fitnessNumber
        property string value
        property string delta
        property string label
        property color deltaColor
        spacing: 4
        Row {
            spacing: 6
            DeskRideReading { id: reading; number: fitnessNumber.value; size: 26 }
            RideNumeral {
                anchors.bottom: reading.bottom
                anchors.bottomMargin: 4
                text: fitnessNumber.delta
                size: 12
                weight: Font.DemiBold
                color: fitnessNumber.deltaColor
            }
        }
        DeskText { textStyle: "secondary"; color: Desk.ink2; text: fitnessNumber.label }
    }

    Column {
        id: body
        width: parent.width
        DeskRideWidgetHeader {
            title: widget.title
            metric: widget.metric
            beta: widget.beta
            DeskRideLegend {
                items: [{ label: qsTr("Fitness"), color: Desk.ink, box: false }, { label: qsTr("Fatigue"), color: Desk.ink3, box: false }]
            }
        }
        Row {
            width: body.width
            height: implicitHeight + 12
            Number {
                objectName: "ride.fitnessValue"
                width: body.width / 3
                value: widget.info.fitness
                delta: widget.info.fitnessDelta
                label: qsTr("Fitness")
                deltaColor: Desk.ok
            }
            Number {
                objectName: "ride.fatigueValue"
                width: body.width / 3
                value: widget.info.fatigue
                delta: widget.info.fatigueDelta
                label: qsTr("Fatigue")
                deltaColor: Desk.ink2
            }
            Column {
                width: body.width / 3
                spacing: 4
                DeskRideReading { objectName: "ride.formValue"; number: widget.info.form; size: 26 }
                Row {
                    spacing: 6
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: qsTr("Form") }
                    Rectangle {
                        objectName: "ride.formBand"
                        anchors.verticalCenter: parent.verticalCenter
                        width: bandText.implicitWidth + 12
                        height: 18
                        radius: 5
                        color: KitColors.withOpacity(widget.info.bandColor.valid ? widget.info.bandColor : Desk.ink2, 0.14)
                        Text {
                            id: bandText
                            anchors.centerIn: parent
                            text: widget.info.band
                            textFormat: Text.PlainText
                            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 11)
                            color: widget.info.bandColor.valid ? widget.info.bandColor : Desk.ink2
                        }
                    }
                }
            }
        }
        Item {
            width: body.width
            height: widget.size === "small" ? 60 : 80
            z: 1
            Accessible.ignored: true
            DeskRideFitnessPlot {
                id: plot
                objectName: "ride.fitnessPlot"
                anchors.fill: parent
                host: widget.host
            }
            DeskRideChartCard { card: plot.card }
        }
        Item {
            width: body.width
            height: firstDay.implicitHeight + 4
            DeskText { id: firstDay; y: 4; textStyle: "caption"; color: Desk.ink3; text: widget.info.first }
            DeskText { y: 4; anchors.right: parent.right; textStyle: "caption"; color: Desk.ink3; text: widget.info.last }
        }
        DeskRideSentence {
            objectName: "ride.fitnessSentence"
            topPadding: 8
            text: widget.info.sentence
        }
    }
}
