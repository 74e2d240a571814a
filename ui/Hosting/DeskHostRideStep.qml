pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Events
import Tarvik.Hosting

// The first page of the host-a-ride sheet: the kind, how the group rides together, the name
// and the markdown description with its preview.
Column {
    id: page

    required property DeskHostRideSheetLogic logic
    // Where the workout pick goes for a workout together.
    property Component workoutPick: null

    spacing: 18

    DeskHostField {
        label: qsTr("Kind")
        width: page.width
        Column {
            width: page.width
            spacing: 12
            Row {
                id: cards
                width: page.width
                spacing: 10
                readonly property real cardHeight: Math.max(82, ...kindRepeater.heights)
                Repeater {
                    id: kindRepeater
                    property var heights: [0]
                    model: page.logic.kindCards
                    // The card and, beside it rather than in it, its tip: a locked card is
                    // disabled, and it is then that its tip says why.
                    Item {
                        id: cardSlot
                        required property hostKindCard modelData
                        required property int index
                        width: (page.width - 20) / 3
                        height: cards.cardHeight
                    DeskPressable {
                        id: card
                        readonly property hostKindCard modelData: cardSlot.modelData
                        readonly property int index: cardSlot.index
                        objectName: "kindCard." + modelData.kind
                        anchors.fill: parent
                        enabled: modelData.enabled
                        radius: 10
                        text: modelData.accessibleName
                        Accessible.description: modelData.soon ? qsTr("Coming soon") : ""
                        Accessible.selected: modelData.selected
                        onClicked: page.logic.chooseKind(modelData.kind)
                        background: Rectangle {
                            radius: 10
                            color: Desk.wash
                            border.color: card.modelData.selected ? Desk.sun : Desk.line2
                            border.width: card.modelData.selected ? 1.5 : 1
                        }
                        contentItem: Item {
                            Column {
                                x: 12; y: 12
                                width: card.width - 24
                                spacing: 6
                                opacity: card.modelData.soon ? 0.55 : 1
                                onImplicitHeightChanged: {
                                    const h = kindRepeater.heights.slice()
                                    h[card.index] = implicitHeight + 24
                                    kindRepeater.heights = h
                                }
                                Row {
                                    spacing: 8
                                    Icon { anchors.verticalCenter: parent.verticalCenter; name: card.modelData.icon; size: 16; color: Desk.tone(card.modelData.tone) }
                                    DeskText { textStyle: "itemTitle"; color: Desk.ink; text: card.modelData.title; maximumLineCount: 1 }
                                }
                                DeskText {
                                    objectName: "kindPitch"
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    textStyle: "secondary"; color: Desk.ink2
                                    text: card.modelData.pitch
                                }
                            }
                            DeskBadge {
                                objectName: "comingSoonBadge"
                                visible: card.modelData.soon
                                anchors.right: parent.right; anchors.top: parent.top
                                anchors.margins: 10
                                tint: Desk.ink2
                                text: qsTr("Coming soon")
                            }
                        }
                    }
                        DeskHoverTip { objectName: "kindCardTip"; delay: 700; text: cardSlot.modelData.help }
                    }
                }
            }
            // The kind's second row.
            Item {
                width: page.width
                height: togetherRow.visible ? togetherRow.height : raceFact.visible ? raceFact.height : workoutSlot.height
                Row {
                    id: togetherRow
                    objectName: "keepTogetherRow"
                    visible: page.logic.kind === "groupRide"
                    spacing: 12
                    DeskChoice {
                        id: together
                        objectName: "keepTogetherChoice"
                        anchors.verticalCenter: parent.verticalCenter
                        options: [true, false]
                        selected: page.logic.keepTogether
                        function label(on) { return on ? qsTr("Keep together") : qsTr("Ride free") }
                        onChoose: (on) => page.logic.setKeepTogether(on)
                    }
                    DeskText {
                        objectName: "togetherLine"
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.width - together.width - 12
                        wrapMode: Text.Wrap; maximumLineCount: 2
                        textStyle: "secondary"; color: Desk.ink2
                        text: page.logic.togetherLine
                    }
                }
                Row {
                    id: raceFact
                    objectName: "raceFact"
                    visible: page.logic.kind === "race"
                    height: 38
                    spacing: 8
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "flag"; size: 14; color: Desk.ink2 }
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: page.logic.togetherLine }
                }
                // The workout pick of a workout together.
                DeskLoader {
                    id: workoutSlot
                    objectName: "workoutPickSlot"
                    visible: page.logic.kind === "workoutTogether"
                    width: page.width
                    sourceComponent: page.workoutPick
                    onLoaded: if (item.hasOwnProperty("logic")) item.logic = page.logic
                }
            }
        }
    }

    DeskHostField {
        label: qsTr("Name")
        width: page.width
        DeskHostInputBox {
            width: page.width
            height: 42
            active: name.activeFocus
            TextField {
                id: name
                objectName: "rideName"
                anchors.fill: parent
                leftPadding: 14; rightPadding: 14
                background: null
                color: Desk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                placeholderText: page.logic.namePrompt
                placeholderTextColor: Desk.ink3
                text: page.logic.name
                onTextEdited: page.logic.setName(text)
            }
        }
    }

    DeskHostField {
        label: qsTr("Description")
        width: page.width
        Column {
            width: page.width
            spacing: 8
            Item {
                width: page.width
                height: mode.height
                Row {
                    spacing: 12
                    DeskChoice {
                        id: mode
                        objectName: "aboutMode"
                        compact: true
                        options: [false, true]
                        selected: page.logic.aboutPreview
                        function label(on) { return on ? qsTr("Preview") : qsTr("Write") }
                        onChoose: (on) => page.logic.aboutPreview = on
                    }
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "caption"; color: Desk.ink3
                        textFormat: Text.StyledText
                        text: qsTr("<b>bold</b>&nbsp;&nbsp;<i>italic</i>&nbsp;&nbsp;- list&nbsp;&nbsp;[link](https://…)")
                    }
                }
                DeskText {
                    objectName: "aboutCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "caption"; color: Desk.ink3
                    monospacedDigits: true
                    text: page.logic.aboutCount
                }
            }
            DeskHostInputBox {
                width: page.width
                height: 110
                active: about.activeFocus
                ScrollView {
                    visible: !page.logic.aboutPreview
                    anchors.fill: parent
                    TextArea {
                        id: about
                        objectName: "rideAbout"
                        // Tab moves on rather than typing a tab, which a description has no use for.
                        Keys.onTabPressed: (event) => { event.accepted = true; about.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                        Keys.onBacktabPressed: (event) => { event.accepted = true; about.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
                        leftPadding: 9; rightPadding: 9; topPadding: 8; bottomPadding: 8
                        background: null
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        color: Desk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                        text: page.logic.about
                        onTextChanged: if (text !== page.logic.about) page.logic.setAbout(text)
                    }
                }
                DeskText {
                    objectName: "aboutPlaceholder"
                    visible: !page.logic.aboutPreview && page.logic.about === ""
                    x: 14; y: 8
                    width: parent.width - 28
                    wrapMode: Text.Wrap
                    textStyle: "body"; color: Desk.ink3
                    text: qsTr("What to expect, where you regroup, what to bring. Optional.")
                }
                Flickable {
                    objectName: "aboutPreviewScroll"
                    visible: page.logic.aboutPreview
                    anchors.fill: parent
                    anchors.leftMargin: 14; anchors.rightMargin: 14; anchors.topMargin: 10; anchors.bottomMargin: 10
                    clip: true
                    contentHeight: preview.height
                    ScrollBar.vertical: ScrollBar {}
                    DeskLinkText {
                        id: preview
                        objectName: "aboutPreview"
                        width: parent.width
                        wrapMode: TextEdit.Wrap
                        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                        // Escaped by the logic: only its own marks and web or mail links are markup.
                        rich: page.logic.about === "" ? qsTr("Nothing to preview yet.") : page.logic.aboutRich
                        onLinkActivated: (link) => page.logic.openLink(link)
                    }
                }
            }
        }
    }
}
