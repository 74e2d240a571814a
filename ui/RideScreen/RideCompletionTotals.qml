pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.RideScreen

// The after-ride page of a finished ride where the ride screen is given no ride page (its own
// views and gallery): its totals, whether it is kept, a failure with "Retry", "Share ride" and
// "Done". The app shows the ride's page (Tarvik.RidePage's DesktopRideSummary) instead.
Rectangle {
    id: page

    // The finished ride's facts: {id, name, duration, distance, averagePower, maxPower, tss, status}.
    required property var ride
    property bool isSaved: false
    property string error: ""
    signal retry()
    signal share()
    signal done()

    objectName: "rideSummaryPage"
    color: Desk.bg
    focus: true
    Keys.onReturnPressed: page.done()
    Keys.onEnterPressed: page.done()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(720, page.width - 48)
        spacing: 20

        DeskText {
            objectName: "summaryEyebrow"
            textStyle: "eyebrow"
            color: Desk.ink3
            text: "Ride summary"
        }
        DeskText {
            objectName: "summaryName"
            Layout.fillWidth: true
            textStyle: "pageTitle"
            color: Desk.ink
            text: page.ride.name || ""
        }
        DeskText {
            objectName: "summaryStatus"
            textStyle: "secondary"
            color: page.isSaved ? Desk.ok : Desk.ink2
            visible: page.error === ""
            text: page.ride.status || ""
        }
        DeskNotice {
            objectName: "summaryError"
            Layout.fillWidth: true
            visible: page.error !== ""
            message: page.error
            isError: true
            retryTitle: "Retry"
            canRetry: true
            onRetried: page.retry()
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: [
                    {name: "summaryDuration", title: "Time", value: page.ride.duration},
                    {name: "summaryDistance", title: "Distance", value: page.ride.distance},
                    {name: "summaryPower", title: "Avg power", value: page.ride.averagePower},
                    {name: "summaryTSS", title: "TSS", value: page.ride.tss}
                ]
                delegate: Rectangle {
                    id: total
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: 86
                    radius: 14
                    color: Desk.panel
                    border.color: Desk.line
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: total.modelData.title }
                        DeskText {
                            objectName: total.modelData.name
                            textStyle: "stat"
                            color: Desk.ink
                            text: total.modelData.value || "—"
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            DeskButton {
                objectName: "shareRideButton"
                kind: "glass"
                title: "Share ride"
                onAction: page.share()
            }
            DeskButton {
                objectName: "summaryDoneButton"
                kind: "primary"
                title: "Done"
                tap: "summary.done"
                onAction: page.done()
            }
        }
    }
}
