pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The Strava card among the extras under the ride summary's grid, on its panel, while the ride's
// Strava description model is visible (signed in, Strava connected, the choice known).
Rectangle {
    id: extra

    // A StravaRideDescriptionModel, or null.
    property StravaRideDescriptionModel model: null

    visible: model !== null && model.isVisible
    width: parent ? parent.width : 600
    height: visible ? loader.height : 0
    radius: 16
    color: Desk.panel

    DeskLoader {
        id: loader
        active: extra.visible
        width: extra.width
        sourceComponent: DesktopStravaCard { model: extra.model; width: loader.width }
    }
}
