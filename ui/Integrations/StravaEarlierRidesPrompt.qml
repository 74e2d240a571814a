pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Integrations
import Tarvik.Design

// Asks the rider once, in the window's modal layer, whether the rides from before Strava was
// connected should go there, as soon as the app model says the question is due.
QtObject {
    id: prompt

    property QtObject appModel: null
    // The window's modal centre; without one nothing is shown.
    property var modal: null

    property StravaEarlierRidesPromptLogic promptLogic: StravaEarlierRidesPromptLogic {
        appModel: prompt.appModel
    }
    property DeskModalPresenter presenter: DeskModalPresenter {
        center: prompt.modal
        presented: prompt.promptLogic.sheet !== null
        onCloseRequested: prompt.promptLogic.close()
        dialog: Component {
            StravaEarlierRidesSheet { logic: prompt.promptLogic.sheet }
        }
    }
}
