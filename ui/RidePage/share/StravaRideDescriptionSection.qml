pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The ride description of a ride's Strava post: a preview of the lines it adds and the switch
// that turns it on or off for this ride, with the note on when the choice is saved. The switch
// writes the model's draft; the hosting screen commits it.
Column {
    id: section

    // A StravaRideDescriptionModel.
    required property StravaRideDescriptionModel model
    // "desktop", "phoneReview" or "phoneSaved".
    property string noteStyle: "desktop"

    readonly property bool described: model.isOn
    readonly property stravaRideNote note: { model.isOn; model.previewLines; return model.note(noteStyle) }

    objectName: "ride.stravaDescription"
    spacing: 14
    Accessible.role: Accessible.Grouping

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    Rectangle {
        objectName: "ride.stravaPreview"
        width: section.width
        height: preview.implicitHeight + 28
        radius: 14
        color: Desk.panel2
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Strava post preview")
        Accessible.description: [section.model.title, ...section.model.previewLines].join(", ")
            + (section.described ? "" : " " + qsTr("The description is off for this ride."))
        Column {
            id: preview
            x: 16; y: 14
            width: parent.width - 32
            spacing: 5
            Text {
                objectName: "ride.stravaPreviewTitle"
                width: parent.width
                bottomPadding: 3
                text: section.model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 16)
                color: VelmoraPalette.ink
            }
            Repeater {
                model: section.model.previewLines
                Text {
                    required property string modelData
                    objectName: "ride.stravaPreviewLine"
                    width: preview.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 14).family
                    font.pixelSize: 14
                    font.strikeout: !section.described
                    opacity: section.described ? 1 : 0.45
                    color: VelmoraPalette.ink
                }
            }
        }
    }
    Item {
        width: section.width
        height: Math.max(toggle.implicitHeight, labels.implicitHeight)
        DeskToggleSwitch {
            id: toggle
            objectName: "ride.stravaDescriptionSwitch"
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            checked: section.described
            // The model holds the choice; the switch shows it again after each toggle.
            onToggled: {
                section.model.isOn = checked
                checked = Qt.binding(() => section.described)
            }
            Accessible.name: qsTr("Ride description")
        }
        Column {
            id: labels
            x: toggle.width + 12
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: qsTr("Ride description")
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13.5)
                color: VelmoraPalette.ink
                Accessible.ignored: true
            }
            Text {
                objectName: "ride.stravaDescriptionNote"
                visible: section.note.shown
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 11.5)
                color: VelmoraPalette.muted
                linkColor: VelmoraPalette.brand
                // The lead in the brand colour, semibold, before the body.
                text: !visible ? "" : (section.note.lead
                    ? "<b><font color=\"" + VelmoraPalette.brand + "\">" + section.escaped(section.note.lead) + "</font></b> "
                    : "") + section.escaped(section.note.body)
                Accessible.name: (section.note.lead ? section.note.lead + " " : "") + section.note.body
            }
        }
    }
}
