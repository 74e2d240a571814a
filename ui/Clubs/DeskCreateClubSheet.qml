pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.ClubBadge
import Tarvik.Clubs

// "Create a club": a name, a town or region, an optional description and a badge colour, with
// the badge as it will look. Creating adds the club and shows it; a failure stays in the footer.
Rectangle {
    id: sheet

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    property color chosen: clubs.swatches[0]
    readonly property string shownName: name.text.trim() !== "" ? name.text.trim() : qsTr("New club")

    objectName: "createClubSheet"
    // Escape puts the sheet away, as every other sheet of the window does, also from a field.
    Keys.onEscapePressed: sheet.clubs.sheet = ""
    width: 640
    height: column.implicitHeight + 52
    radius: 16
    color: Desk.panel

    component Field: Column {
        id: field
        property string label
        default property alias content: slot.data
        width: parent.width
        spacing: 8
        DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: field.label }
        Item { id: slot; width: parent.width; height: childrenRect.height }
    }
    component Box: Rectangle {
        width: parent.width
        radius: 10
        color: Desk.wash
        border.color: Desk.line2
        border.width: 1
    }
    component Badges: Row {
        spacing: 12
        Repeater {
            model: [64, 36, 20]
            DeskClubBadge {
                required property int modelData
                // Null while the repeater takes the badge down.
                anchors.bottom: parent ? parent.bottom : undefined
                size: modelData
                initials: sheet.clubs.initials(sheet.shownName)
                clubColor: sheet.chosen
            }
        }
    }

    Column {
        id: column
        x: 26; y: 26
        width: parent.width - 52
        spacing: 18

        Item {
            width: parent.width
            height: 36
            DeskTitle { anchors.verticalCenter: parent.verticalCenter; size: 30; caps: true; color: Desk.ink; text: qsTr("Create a club") }
            DeskButton {
                objectName: "createClubClose"
                anchors.right: parent.right
                icon: "close"
                label: qsTr("Close")
                kind: "ghost"
                size: 36
                round: true
                onAction: sheet.clubs.sheet = ""
            }
        }

        Row {
            width: parent.width
            spacing: 26
            Column {
                width: parent.width - 26 - 214
                spacing: 16
                Field {
                    label: qsTr("Name")
                    Box {
                        height: 42
                        TextField {
                            id: name
                            objectName: "createClubName"
                            anchors.fill: parent
                            leftPadding: 14; rightPadding: 14
                            background: null
                            color: Desk.ink
                            font: KitText.font(KitText.styleNamed("label"), true)
                            placeholderText: qsTr("Harbour Riders")
                            placeholderTextColor: Desk.ink3
                            onTextEdited: { const cut = sheet.clubs.limited(text, 60); if (cut !== text) text = cut }
                            onAccepted: create.action()
                        }
                    }
                }
                Field {
                    label: qsTr("Place")
                    Box {
                        height: 42
                        TextField {
                            id: place
                            objectName: "createClubPlace"
                            anchors.fill: parent
                            leftPadding: 14; rightPadding: 14
                            background: null
                            color: Desk.ink
                            font: KitText.font(KitText.styleNamed("label"), true)
                            placeholderText: qsTr("Town or region")
                            placeholderTextColor: Desk.ink3
                            onTextEdited: { const cut = sheet.clubs.limited(text, 60); if (cut !== text) text = cut }
                            onAccepted: create.action()
                        }
                    }
                }
                Field {
                    label: qsTr("About (optional)")
                    Box {
                        height: 3 * 20 + 22
                        TextArea {
                            id: about
                            objectName: "createClubAbout"
                            // Tab moves on rather than typing a tab, which an about text has no use for.
                            Keys.onTabPressed: (event) => { event.accepted = true; about.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                            Keys.onBacktabPressed: (event) => { event.accepted = true; about.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
                            anchors.fill: parent
                            leftPadding: 14; rightPadding: 14; topPadding: 11; bottomPadding: 11
                            background: null
                            wrapMode: TextEdit.Wrap
                            color: Desk.ink
                            font: KitText.font(KitText.styleNamed("body"), true)
                            placeholderText: qsTr("When you ride, and who it's for.")
                            placeholderTextColor: Desk.ink3
                            onTextChanged: { const cut = sheet.clubs.limited(text, 500); if (cut !== text) text = cut }
                        }
                    }
                }
            }
            Column {
                width: 214
                spacing: 16
                Field {
                    label: qsTr("Badge colour")
                    Grid {
                        columns: 4
                        spacing: 8
                        Repeater {
                            model: sheet.clubs.swatches
                            delegate: Rectangle {
                                id: swatch
                                required property color modelData
                                required property int index
                                readonly property bool on: Qt.colorEqual(sheet.chosen, modelData)
                                objectName: "createClubSwatch." + index
                                width: 38; height: 38
                                radius: 38 * 0.28
                                color: modelData
                                border.color: on ? Desk.ink : Desk.line2
                                border.width: on ? 2 : 1
                                Icon { anchors.centerIn: parent; visible: swatch.on; name: "check"; size: 15; color: "white" }
                                DeskPressable {
                                    anchors.fill: parent
                                    radius: swatch.radius
                                    text: qsTr("Colour %1").arg(swatch.index + 1)
                                    Accessible.role: Accessible.RadioButton
                                    Accessible.checkable: true
                                    Accessible.checked: swatch.on
                                    onClicked: sheet.chosen = swatch.modelData
                                }
                            }
                        }
                    }
                }
                Field {
                    label: qsTr("Preview")
                    Column {
                        spacing: 12
                        Badges {}
                        Row {
                            spacing: 7
                            DeskClubBadge { anchors.verticalCenter: parent.verticalCenter; size: 20; initials: sheet.clubs.initials(sheet.shownName); clubColor: sheet.chosen }
                            DeskText { objectName: "createClubPreviewName"; anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: sheet.shownName }
                        }
                    }
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Desk.line }

        Item {
            width: parent.width
            height: Math.max(40, status.implicitHeight)
            DeskText {
                id: status
                objectName: "createClubStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - buttons.width - 10
                wrapMode: Text.Wrap
                textStyle: sheet.clubs.createProblem !== "" ? "label" : "secondary"
                color: sheet.clubs.createProblem !== "" ? VelmoraPalette.danger : Desk.ink2
                text: sheet.clubs.createProblem !== "" ? sheet.clubs.createProblem : qsTr("Add a logo once it's created.")
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                DeskButton { objectName: "createClubCancel"; title: qsTr("Cancel"); kind: "ghost"; size: 40; onAction: sheet.clubs.sheet = "" }
                DeskButton {
                    id: create
                    objectName: "createClubCreate"
                    title: sheet.clubs.creating ? qsTr("Creating…") : qsTr("Create club")
                    icon: "plus"
                    kind: "primary"
                    size: 40
                    enabled: !sheet.clubs.creating && sheet.clubs.nameLength(name.text) >= 2
                    onAction: sheet.clubs.create(name.text, place.text, about.text, sheet.chosen)
                }
            }
        }
    }
}
