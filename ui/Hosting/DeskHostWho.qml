pragma ComponentBehavior: Bound
import QtQuick
import Tarvik.Design
import Tarvik.Hosting

// Who hosts the ride, who sees it and how many riders may sign up, side by side.
Row {
    id: who

    required property DeskHostRideSheetLogic logic

    spacing: 20

    DeskHostField {
        label: qsTr("Host as")
        DeskHostAsField {
            objectName: "hostAs"
            clubs: who.logic.hostClubs
            club: who.logic.hostClub
            stale: !who.logic.meSelected && who.logic.hostClub.id === ""
            onChose: (clubID) => who.logic.setHostClub(clubID)
        }
    }
    DeskHostField {
        label: qsTr("Privacy")
        Column {
            spacing: 8
            DeskChoice {
                objectName: "privacyChoice"
                options: [true, false]
                selected: who.logic.everyone
                function label(on) { return on ? qsTr("Public") : qsTr("Private") }
                onChoose: (on) => who.logic.setEveryone(on)
            }
            DeskText {
                objectName: "privacyLine"
                width: 150
                height: 2 * implicitHeight / Math.max(1, lineCount)
                wrapMode: Text.Wrap; maximumLineCount: 2
                textStyle: "secondary"; color: Desk.ink2
                text: who.logic.privacyLine
            }
        }
    }
    DeskHostField {
        label: qsTr("Spots")
        DeskHostStepper {
            objectName: "spotsStepper"
            lessLabel: qsTr("Fewer")
            moreLabel: qsTr("More")
            canLess: who.logic.canFewer
            canMore: who.logic.canMore
            middleWidth: 88
            onLess: who.logic.fewer()
            onMore: who.logic.more()
            DeskText {
                objectName: "spotsNoLimit"
                visible: !who.logic.limited
                anchors.centerIn: parent
                textStyle: "label"; color: Desk.ink
                text: qsTr("No limit")
            }
            Row {
                visible: who.logic.limited
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    // Made anew for each limit shown, so a cleared limit leaves no typed text.
                    model: who.logic.limited ? 1 : 0
                    DeskNumberField {
                        objectName: "spotsField"
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        width: 36
                        value: who.logic.spots
                        lower: 2
                        upper: 50
                        onStored: (n) => who.logic.setTypedSpots(n)
                        onStepped: (delta) => who.logic.stepSpotsFrom(who.logic.spots, delta)
                    }
                }
                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink2; text: qsTr("riders") }
            }
        }
    }
}
