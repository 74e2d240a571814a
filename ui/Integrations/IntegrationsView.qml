pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// The integrations pane of the settings: one card per connected service, each opening that
// service's page in the pane, and the Intervals.icu error under the cards.
Item {
    id: view

    required property QtObject appModel
    // The window's modal centre, for the sheets of the service pages.
    property var modal: null
    // The Intervals.icu and TrainingPeaks pages. Each root has `signal back()`; the components
    // reach `view.appModel` and `logic.intervals`.
    property Component intervalsDetail: Component {
        DeskIntervalsDetail { appModel: view.appModel; model: integrations.intervals }
    }
    property Component trainingPeaksDetail: Component {
        DeskTrainingPeaksDetail { appModel: view.appModel }
    }
    // The raw value of the service whose page shows, or empty for the list.
    property string opened: ""
    readonly property alias logic: integrations

    objectName: "integrationsView"

    IntegrationsViewLogic {
        id: integrations
        appModel: view.appModel
    }

    DeskLoader {
        id: pane
        objectName: "integrationsPane"
        anchors.fill: parent
        sourceComponent: view.opened === "strava" ? stravaPage
                       : view.opened === "discord" ? discordPage
                       : view.opened === "intervals" && !view.appModel ? intervalsSettings
                       : view.opened === "intervals" && view.intervalsDetail ? view.intervalsDetail
                       : view.opened === "trainingpeaks" && view.trainingPeaksDetail ? view.trainingPeaksDetail
                       : listPage
        onLoaded: view.listenForBack(pane.item)
    }
    // Every page but the list has `signal back()`, which brings the list again.
    function listenForBack(page: var) {
        if (page && page.back)
            page.back.connect(function() { view.opened = "" })
    }

    Component {
        id: listPage
        VelmoraSettingsPage {
            objectName: "integrationsList"
            title: "Integrations"
            Component.onCompleted: integrations.appear()

            DeskText {
                objectName: "integrationsIntro"
                width: parent.width
                text: "Connected services bring planned workouts and profile data into tarvik and take your finished rides with them."
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.WordWrap
            }
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: integrations.cards
                    DeskPressable {
                        id: link
                        required property integrationCardRow modelData
                        objectName: "integrationLink." + link.modelData.integration
                        width: parent.width
                        implicitHeight: implicitContentHeight
                        radius: 12
                        controllerTarget: true
                        Accessible.role: Accessible.Button
                        Accessible.name: contentItem.Accessible.name
                        Accessible.description: contentItem.Accessible.description
                        onClicked: view.opened = link.modelData.integration
                        contentItem: DeskIntegrationCard {
                            integration: link.modelData.integration
                            isConnected: link.modelData.isConnected
                            // The link around it is the button that says this.
                            Accessible.role: Accessible.Grouping
                        }
                    }
                }
            }
            DeskNotice {
                objectName: "integrationsError"
                visible: integrations.error !== ""
                width: parent.width
                message: integrations.error
                isError: true
                Accessible.name: DeskIntegrationLogic.errorLabel(integrations.error)
            }
        }
    }
    // Without an app model the Intervals.icu card opens the settings section over the list's
    // connection model, instead of the Intervals.icu page.
    Component {
        id: intervalsSettings
        IntervalsSettingsView { model: integrations.intervals }
    }
    Component {
        id: stravaPage
        DeskStravaDetail {
            appModel: view.appModel
            modal: view.modal
        }
    }
    Component {
        id: discordPage
        DeskDiscordDetail {
            appModel: view.appModel
            modal: view.modal
        }
    }
}
