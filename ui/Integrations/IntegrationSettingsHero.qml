import QtQuick
import Tarvik.Design
import Tarvik.Integrations
import Tarvik.RidePage

// The hero at the top of a service's settings section: the service's logo, its name and what
// connecting it does, centred one above the other.
Column {
    id: hero

    property string title: ""
    // The service's logo by its asset name ("IntervalsLogo").
    property string assetName: ""
    property string description: ""

    objectName: "integrationSettingsHero"
    width: parent ? parent.width : 0
    topPadding: 12
    bottomPadding: 12
    spacing: 14

    DeskServiceLogo {
        objectName: "integrationSettingsHeroLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        assetName: hero.assetName
        size: 64
        radius: 14
        Accessible.ignored: true
    }
    Text {
        objectName: "integrationSettingsHeroTitle"
        width: hero.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        color: VelmoraPalette.ink
        font: KitSharedText.heading(KitSharedText.Title2)
        text: hero.title
    }
    Text {
        objectName: "integrationSettingsHeroDescription"
        width: hero.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        color: VelmoraPalette.muted
        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 17)
        text: hero.description
    }
}
