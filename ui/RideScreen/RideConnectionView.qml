pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.RideScreen

// While the ride looks for its trainer: which trainer it is connecting to, or what went wrong,
// with the ways out (try again, change the trainer, report a problem). Centred.
Item {
    id: view

    // The ride's start flow.
    required property RideStartFlow flow
    readonly property bool failed: flow.connectionError !== ""
    signal tryAgain()
    signal changeTrainer()
    signal reportProblem(string text)

    objectName: "rideConnectionView"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(420, view.width - 48)
        spacing: 16

        ColumnLayout {
            objectName: "connectionStatus"
            Layout.fillWidth: true
            spacing: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: (view.failed ? "" : "Connecting to trainer, ") + title.text + (view.failed ? "" : ", " + hint.text)

            Icon {
                objectName: "connectionWarning"
                Layout.alignment: Qt.AlignHCenter
                visible: view.failed
                symbol: "exclamationmark.triangle"
                size: 34
                width: 34
                height: 34
                color: VelmoraPalette.warning
            }
            DeskSpinner {
                objectName: "connectionSpinner"
                Layout.alignment: Qt.AlignHCenter
                visible: !view.failed
                running: visible
                implicitWidth: 40
                implicitHeight: 40
            }
            VelmoraHeading {
                id: title
                objectName: "connectionTitle"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                textStyle: "title3"
                color: VelmoraPalette.ink
                text: view.failed ? view.flow.connectionError
                                  : view.flow.activeTrainerName !== "" ? "Connecting to " + view.flow.activeTrainerName + "…"
                                                                      : "Connecting to your trainer…"
            }
            Text {
                id: hint
                objectName: "connectionHint"
                Layout.fillWidth: true
                visible: !view.failed
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font: KitSharedText.font(KitSharedText.Subheadline)
                color: VelmoraPalette.muted
                text: "Turn the trainer on and pedal a few turns to wake it. Close other apps that are connected to it."
            }
        }
        VelmoraButton {
            objectName: "tryAgainButton"
            Layout.fillWidth: true
            visible: view.failed
            text: "Try again"
            Accessible.description: view.flow.connectionError
            onClicked: view.tryAgain()
        }
        VelmoraSecondaryButton {
            objectName: "changeTrainerButton"
            Layout.fillWidth: true
            text: "Change trainer"
            onClicked: view.changeTrainer()
        }
        AbstractButton {
            objectName: "reportProblemButton"
            Layout.fillWidth: true
            visible: view.failed
            implicitHeight: 44
            Accessible.name: "Report a problem"
            contentItem: Text {
                text: "Report a problem"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: KitSharedText.font(KitSharedText.Subheadline)
                color: VelmoraPalette.brand
            }
            onClicked: view.reportProblem(view.flow.connectionError)
        }
    }
}
