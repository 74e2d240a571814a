pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage
import Tarvik.Friends

// The end of a ride: the finished ride's page, saying whether it is kept, with the failure and
// "Retry", "Share ride" and "Done" of the ride screen.
Item {
    id: screen

    required property var appModel
    // RideExecutionModel.
    required property var ride

    objectName: "rideSummaryScreen"

    DesktopRideSummaryLogic {
        id: logic
        appModel: screen.appModel
        rideScreen: screen.ride
    }
    Component {
        id: ridersMetComponent
        RidersYouMet { store: screen.appModel.friendsStore; since: logic.rideStart }
    }
    DeskLoader {
        anchors.fill: parent
        active: logic.host !== null
        focus: true
        sourceComponent: DesktopRideSummary {
            host: logic.host
            // The ride goes before this screen when its layer closes.
            isSaved: screen.ride ? screen.ride.isSaved : false
            error: screen.ride ? screen.ride.completionError : ""
            isSimulation: screen.ride ? screen.ride.completedRide.isSimulation === true : false
            ridersMet: screen.appModel && screen.appModel.friendsStore ? ridersMetComponent : null
            focus: true
            onRetry: screen.ride.retry()
            onShare: screen.ride.showingShare = true
            onDone: screen.ride.done()
        }
    }
}
