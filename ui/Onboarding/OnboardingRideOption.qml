import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// One of the ride step's two rides: a selectable row with its glyph and texts; the workout also
// offers the library's search.
DeskPressable {
    id: option

    property bool selected: false
    property string kicker: ""
    property string title
    property string detail
    // "workout" or "mountain".
    property string glyph
    property bool searchable: false
    // For the workout's glyph: the rider's model (its zones) and the FTP it is drawn at.
    property QtObject appModel: null
    property int previewFTP: 200
    signal chosen()
    signal search()

    implicitHeight: 72
    radius: 14
    text: title
    onClicked: option.chosen()
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: DarkDesk.wash
        border.width: 1.5
        border.color: option.selected ? DarkDesk.sun : "transparent"
        Behavior on border.color { enabled: TarvikMotion.animates; ColorAnimation { duration: 150 } }
    }
    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            width: 60
            height: 34
            anchors.verticalCenter: parent.verticalCenter
            // The first-ride workout's profile at the preview FTP, in the rider's zone colours.
            OnboardingWorkoutGlyph {
                objectName: "workoutGlyph"
                visible: option.glyph === "workout"
                anchors.fill: parent
                appModel: option.appModel
                ftp: option.previewFTP
                zoneColors: DarkDesk.zones
            }
            Rectangle {
                visible: option.glyph === "mountain"
                anchors.fill: parent
                radius: 10
                color: Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.16)
                Icon { anchors.centerIn: parent; name: "mountain"; size: 17; color: DarkDesk.sun }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                visible: option.kicker !== ""
                text: option.kicker
                textFormat: Text.PlainText
                color: DarkDesk.sun
                font.family: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 10).family
                font.pixelSize: 10
                font.bold: true
                font.letterSpacing: 0.8
            }
            Text {
                text: option.title
                textFormat: Text.PlainText
                color: DarkDesk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 14)
            }
            Text {
                objectName: "rideOptionDetail"
                text: option.detail
                textFormat: Text.PlainText
                color: DarkDesk.ink2
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
            }
        }
    }
    SignInButton {
        objectName: "searchLibrary"
        visible: option.searchable
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        kind: "plain"
        outlineRadius: 18
        iconName: "search"
        Accessible.name: "Search the library"
        help: "Search the library"
        onClicked: option.search()
    }
}
