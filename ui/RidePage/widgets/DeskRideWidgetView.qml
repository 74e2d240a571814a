pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One ride page widget drawn by the view of its kind: the hero, the verdict line and the details,
// the charts (profile, power curve, histograms, scatter, repeats, fitness), the zone and effort
// widgets, the metric cards, the connected apps and the coach widgets (debrief, getting fitter, FTP
// suggestion). The other kinds show their title and the numbers the page
// models give for them until their own views exist.
Item {
    id: view

    required property RidePageHost host
    required property string widgetID
    // The values a grid cell hands down; a gallery preview keeps the defaults.
    property var columns: undefined
    // The metric of the kind, whose icon tile the header shows.
    property string metric: ""
    property bool editing: false
    property bool beta: false
    // Whether a click may set the page selection: on while the preset shows the profile's tools.
    property bool selects: false

    // Nothing until the view has its page: its own bindings may come after these.
    readonly property var shown: {
        if (!view.host)
            return ({})
        view.host.revision
        return view.host.content(view.widgetID)
    }
    readonly property string kind: shown.kind || ""
    readonly property ridePageWidget record: view.host ? (view.host.revision, view.host.widget(view.widgetID)) : view.noRecord
    // What a view without its page shows: nothing.
    property ridePageWidget noRecord

    implicitHeight: loader.item ? loader.item.implicitHeight : 120

    DeskLoader {
        id: loader
        anchors.fill: parent
        sourceComponent: {
            if (!view.host)
                return null
            view.host.revision // insights that arrive later bring their widgets in
            switch (view.kind) {
            case "profile": return profile
            case "powerCurve": return powerCurve
            case "powerDistribution":
            case "heartRateDistribution":
            case "cadenceDistribution": return histogram
            case "powerHeartRate": return scatter
            case "decoupling":
            case "variability":
            case "efficiency": return metricCard
            case "timeInZone": return timeInZone
            case "peakPower": return peakPower
            case "powerZones":
            case "heartRateZones": return zones
            case "fitness": return DeskRideWidgets.fitness(view.host).shown ? fitness : null
            case "heartRateByInterval":
            case "heartRateRecovery": return repeats
            case "hero": return hero
            case "details": return details
            case "steps": return steps
            case "climbs": return climbs
            case "verdict": return DeskRideSummaryWidgets.verdict(view.host).shown ? verdict : null
            case "apps": return apps
            case "debrief": return DeskRideCoachWidgets.draws(view.host, view.kind) ? debrief : null
            case "gettingFitter": return DeskRideCoachWidgets.draws(view.host, view.kind) ? gettingFitter : null
            case "ftpSuggestion": return DeskRideCoachWidgets.draws(view.host, view.kind) ? ftpSuggestion : null
            default: return summaryCard
            }
        }
    }

    Component {
        id: profile
        DeskRideProfileWidget {
            host: view.host
            widgetID: view.widgetID
            tools: view.record.tools
            size: DeskRideWidgets.shownSize(view.host, view.widgetID, view.columns)
        }
    }
    Component {
        id: powerCurve
        DeskRidePowerCurve { host: view.host; title: view.shown.title || ""; metric: view.metric; beta: view.beta }
    }
    Component {
        id: histogram
        DeskRideHistogram { host: view.host; kind: view.kind; title: view.shown.title || ""; metric: view.metric; beta: view.beta }
    }
    Component {
        id: scatter
        DeskRideScatter { host: view.host; title: view.shown.title || ""; metric: view.metric; beta: view.beta }
    }
    Component {
        id: metricCard
        DeskRideMetricCard { host: view.host; kind: view.kind; title: view.shown.title || ""; metric: view.metric; beta: view.beta }
    }
    Component {
        id: timeInZone
        DeskRideTimeInZone {
            host: view.host; widgetID: view.widgetID; columns: view.columns
            title: view.shown.title || ""; metric: view.metric; beta: view.beta
        }
    }
    Component {
        id: peakPower
        DeskRidePeakPower {
            host: view.host; widgetID: view.widgetID; columns: view.columns
            title: view.shown.title || ""; metric: view.metric; beta: view.beta
        }
    }
    Component {
        id: zones
        DeskRideZones { host: view.host; kind: view.kind; title: view.shown.title || ""; metric: view.metric; beta: view.beta }
    }
    Component {
        id: fitness
        DeskRideFitness {
            host: view.host; title: view.shown.title || ""; metric: view.metric; beta: view.beta
            size: DeskRideWidgets.shownSize(view.host, view.widgetID, view.columns)
        }
    }
    Component {
        id: repeats
        DeskRideRepWidget { host: view.host; kind: view.kind; title: view.shown.title || ""; metric: view.metric; beta: view.beta }
    }
    Component {
        id: hero
        DeskRideHero { host: view.host; widgetID: view.widgetID; editing: view.editing }
    }
    Component {
        id: details
        DeskRideDetails { host: view.host; widgetID: view.widgetID; columns: view.columns; editing: view.editing }
    }
    Component {
        id: climbs
        DeskRideClimbs { host: view.host; selects: view.selects }
    }
    Component {
        id: steps
        DeskRideStepsWidget { host: view.host; widgetID: view.widgetID }
    }
    Component {
        id: verdict
        DeskRideVerdictLine { host: view.host }
    }
    Component {
        id: apps
        DeskRideApps { host: view.host }
    }
    Component {
        id: debrief
        DeskRideDebrief { host: view.host; beta: view.beta }
    }
    Component {
        id: gettingFitter
        DeskRideGettingFitter { host: view.host; widgetID: view.widgetID; columns: view.columns; beta: view.beta }
    }
    Component {
        id: ftpSuggestion
        DeskRideFTPSuggestion { host: view.host; widgetID: view.widgetID; columns: view.columns; beta: view.beta }
    }
    Component {
        id: summaryCard
    DeskRidePanel {
        id: summary

        objectName: "ride.widget." + (view.shown.kind || "")
        implicitHeight: Math.max(body.implicitHeight + 2 * padding, 120)

        Column {
            id: body
            width: parent.width
            spacing: 10
            Row {
                spacing: 8
                DeskText { objectName: "ride.widgetTitle"; textStyle: "itemTitle"; color: Desk.ink; text: view.shown.title || "" }
                DeskBetaTag { visible: view.beta; anchors.verticalCenter: parent.verticalCenter }
            }
            DeskText {
                visible: text !== ""
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: "secondary"
                color: Desk.ink2
                text: view.shown.note || ""
            }
            Repeater {
                model: view.shown.lines || []
                Item {
                    required property var modelData
                    width: body.width
                    height: 22
                    Rectangle {
                        visible: parent.modelData.bar >= 0
                        anchors.bottom: parent.bottom
                        height: 3; radius: 1.5
                        width: Math.max(parent.modelData.bar, 0) * parent.width
                        color: KitColors.withOpacity(Desk.sun, 0.7)
                    }
                    DeskText { objectName: "ride.widgetLineLabel"; textStyle: "secondary"; color: Desk.ink2; text: parent.modelData.label; anchors.left: parent.left }
                    RideNumeral {
                        objectName: "ride.widgetLineValue"
                        anchors.right: parent.right
                        text: parent.modelData.value
                        size: 13
                        color: Desk.ink
                    }
                }
            }
            Rectangle {
                visible: (view.shown.lines || []).length === 0 && view.shown.note === ""
                objectName: "ride.widgetPlaceholderArea"
                width: parent.width
                height: 72
                radius: 10
                color: "transparent"
                border.color: Desk.line
                DeskText { anchors.centerIn: parent; textStyle: "caption"; color: Desk.ink3; text: view.shown.title || "" }
            }
        }
    }
    }
}
