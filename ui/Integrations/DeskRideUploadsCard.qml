pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// The "Rides" card of a service page: the rider's rides newest first, fifteen at a time, each with
// its upload state at the page's service and one control; "Show older rides" adds fifteen more.
// The page model (Intervals.icu or TrainingPeaks) decides what each row says.
DeskAccountCard {
    id: card

    // The page model whose rows this card shows.
    required property QtObject page
    // A new round refreshes every shown ride once more.
    property int round: 0

    readonly property alias logic: uploads

    objectName: "rideUploadsCard"
    title: qsTr("Rides")

    DeskRideUploadsLogic {
        id: uploads
        page: card.page
        round: card.round
    }

    Component.onCompleted: uploads.load()
    onVisibleChanged: if (visible) uploads.load()

    DeskText {
        objectName: "ridesEmpty"
        visible: uploads.loaded && uploads.rides.length === 0
        topPadding: 8
        bottomPadding: 8
        textStyle: "secondary"
        color: Desk.ink2
        text: uploads.emptyText
    }

    Column {
        width: parent ? parent.width : 0
        Repeater {
            model: uploads.rides
            delegate: Column {
                id: entry
                required property rideUploadRide modelData
                required property int index
                width: parent ? parent.width : 0
                DeskDivider { visible: entry.index > 0; width: parent.width }
                DeskRideUploadRow {
                    objectName: "rideUploadRow"
                    width: parent.width
                    ride: entry.modelData
                    logic: uploads
                    round: card.round
                }
            }
        }
    }

    DeskDivider { visible: uploads.hasMore; width: parent ? parent.width : 0 }
    Item {
        visible: uploads.hasMore
        width: parent ? parent.width : 0
        height: visible ? moreButton.height + 4 : 0
        DeskButton {
            id: moreButton
            objectName: "ridesMore"
            y: 4
            kind: "plain"
            size: 32
            title: uploads.moreTitle
            onAction: uploads.showMore()
        }
    }
}
