pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Friends
import Tarvik.RidePage

// The ride page of a ride that just ended: the page bar with "Share ride", "Done" and the more
// menu (FIT export), the hero's status line saying whether the ride is kept, a failure with
// "Retry" above the grid, and below it the ridden event, the Strava card, the riders met and
// "Report a problem" for a real ride. Return is "Done", which saves a changed Strava description choice.
Item {
    id: summary

    // The page host of the finished ride (RidePageHost).
    required property RidePageHost host
    property bool isSaved: false
    property string error: ""
    property bool isSimulation: false
    // The riders met on the ride, among the extras after the Strava card; none without a
    // friends store.
    property Component ridersMet: null
    signal retry()
    signal share()
    signal done()

    objectName: "rideSummaryPage"
    focus: true
    Keys.onReturnPressed: summary.finish()
    Keys.onEnterPressed: summary.finish()

    // "Done": a changed Strava description choice is saved first.
    function finish() {
        if (summary.host.stravaDescription)
            summary.host.stravaDescription.commit()
        summary.done()
    }

    DeskRidePageView {
        id: pageView
        anchors.fill: parent
        host: summary.host
        galleryOpen: false
        errorText: summary.error
        onRetry: summary.retry()
        actions: Row {
            spacing: 10
            DeskButton {
                objectName: "shareRideButton"
                icon: "share"
                label: qsTr("Share ride")
                kind: "glass"
                size: 40
                tap: "summary.share"
                onAction: summary.share()
            }
            DeskButton {
                objectName: "summaryDoneButton"
                title: qsTr("Done")
                icon: "check"
                label: qsTr("Done")
                kind: "primary"
                size: 40
                tap: "summary.done"
                onAction: summary.finish()
            }
            DeskRideMoreMenu { host: summary.host }
        }
        extras: [
            DeskRideEventExtra { host: summary.host },
            DeskRideStravaExtra { model: summary.host.stravaDescription },
            DeskLoader {
                objectName: "summaryRidersMet"
                width: parent ? parent.width : 600
                active: summary.ridersMet !== null
                // The list tells whether it has riders to show.
                visible: (item as RidersYouMet)?.shows === true
                sourceComponent: summary.ridersMet
            },
            DeskPressable {
                id: reportButton
                objectName: "summaryReportProblem"
                visible: !summary.isSimulation
                width: report.implicitWidth + 8
                height: visible ? 28 : 0
                text: report.text
                DeskText {
                    id: report
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "secondary"
                    color: reportButton.hovered ? Desk.ink : Desk.ink2
                    font.underline: reportButton.hovered
                    text: qsTr("Report a problem")
                }
                cursorShape: Qt.PointingHandCursor
                onClicked: DeskRideSummaryWidgets.reportProblem()
            }
        ]
    }
    // Before the page is made: the failure, if any, with its retry.
    DeskNotice {
        visible: !summary.host.loaded && summary.error !== ""
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 48)
        message: summary.error
        isError: true
        retryTitle: qsTr("Retry")
        canRetry: true
        onRetried: summary.retry()
    }
}
