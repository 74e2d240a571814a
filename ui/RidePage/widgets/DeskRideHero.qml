pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.RidePage

// The ride page's header card: where and when, the tags and the host's status line, the ride's
// name in the condensed title face, and the chosen numbers; behind the text at the trailing edge
// the ride's track (the course's outline when the ride has none), fading in from the text side.
Rectangle {
    id: hero

    required property RidePageHost host
    required property string widgetID
    property bool editing: false

    readonly property rideHeroCard shown: { if (host) host.revision; return DeskRideSummaryWidgets.hero(host, widgetID, editing) }
    readonly property ridePageHeroStatus status: host ? host.heroStatus : noStatus
    // What a hero without its page shows: no status.
    property ridePageHeroStatus noStatus

    objectName: "ride.hero"
    radius: 16
    color: Desk.panel
    clip: true
    implicitHeight: Math.max(200, column.implicitHeight + 52)

    // The ride's track or the course outline, 48 % of the card wide at the trailing edge, fading
    // in from the text.
    Item {
        id: banner
        objectName: "ride.heroBanner"
        visible: hero.shown.art === "outline" || hero.shown.art === "still"
        width: hero.width * 0.48
        height: hero.height
        x: hero.width - width
        Accessible.ignored: true
        opacity: 0.7
        // The course outline, faded in from the text side: clear at the leading edge, whole
        // from 38 % on.
        RouteOverviewPathView {
            id: outline
            objectName: "ride.heroOutline"
            anchors.fill: parent
            anchors.margins: 28
            course: { if (hero.host) hero.host.revision; return banner.visible ? DeskRideSummaryWidgets.heroCourse(hero.host) : undefined }
            halo: VelmoraPalette.separator
            line: VelmoraPalette.brand
            dot: VelmoraPalette.ink
            fade: 0.38
        }
    }

    Column {
        id: column
        x: 28
        y: 26
        width: hero.width - 56

        Row {
            id: meta
            objectName: "ride.heroMeta"
            spacing: 8
            height: 22
            Icon {
                visible: hero.shown.course !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: "flag"; size: 14; width: 14; height: 14; color: Desk.ink2
            }
            DeskText {
                objectName: "ride.heroCourse"
                visible: hero.shown.course !== ""
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "body"; color: Desk.ink2; maximumLineCount: 1
                text: hero.shown.course
            }
            DeskText {
                visible: hero.shown.course !== ""
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "body"; color: Desk.ink3; text: "·"
            }
            DeskText {
                objectName: "ride.heroDate"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "body"; color: Desk.ink2; maximumLineCount: 1
                text: hero.shown.date
            }
            Repeater {
                model: hero.shown.pills
                Rectangle {
                    required property string modelData
                    objectName: "ride.heroPill"
                    // A pill the list has let go of waits for its deletion without a row.
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    height: 22
                    width: pillText.implicitWidth + 16
                    radius: 6
                    color: Desk.panel2
                    property alias text: pillText.text
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: parent.modelData
                        textFormat: Text.PlainText
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 11)
                        color: Desk.ink2
                    }
                }
            }
            Row {
                objectName: "ride.heroStatus"
                visible: hero.status.shown
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Icon {
                    visible: hero.status.saved
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"; size: 13; width: 13; height: 13; color: Desk.ok
                }
                DeskText {
                    objectName: "ride.heroStatusText"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "label"
                    color: hero.status.saved ? Desk.ok : Desk.ink2
                    text: hero.status.text
                }
            }
        }
        // The ride's name on one line, shrinking to 60 % before it is cut.
        Item {
            width: column.width
            height: title.height + 30
            DeskTitle {
                id: title
                objectName: "ride.heroTitle"
                y: 10
                width: parent.width
                size: 52
                caps: true
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(52 * 0.6)
                height: 60
                verticalAlignment: Text.AlignVCenter
                color: Desk.ink
                text: hero.shown.name
            }
        }
        Row {
            objectName: "ride.heroNumbers"
            spacing: 34
            Repeater {
                model: hero.shown.numbers
                Column {
                    id: heroNumber
                    required property rideNumber modelData
                    objectName: "ride.heroNumber." + modelData.field
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + ", " + (modelData.number !== "" ? modelData.number + " " + modelData.unit : "unavailable")
                    Row {
                        spacing: 7
                        VelmoraIconTile {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 20
                            symbol: KitMetricCards.symbol(KitMetricCards.kindNamed(heroNumber.modelData.metric))
                            color: KitMetricCards.tint(KitMetricCards.kindNamed(heroNumber.modelData.metric), undefined, false, Appearance.dark)
                        }
                        DeskText {
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: "eyebrow"; color: Desk.ink2; maximumLineCount: 1
                            text: heroNumber.modelData.label
                        }
                    }
                    DeskRideReading {
                        visible: heroNumber.modelData.number !== ""
                        objectName: "ride.heroReading"
                        number: heroNumber.modelData.number
                        unit: heroNumber.modelData.unit
                        size: 30
                        color: Desk.ink
                    }
                    RideNumeral {
                        visible: heroNumber.modelData.number === ""
                        text: "\u2014"
                        size: 30
                        color: Desk.ink3
                    }
                }
            }
        }
    }
}
