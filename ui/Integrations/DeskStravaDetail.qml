pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Integrations
import Tarvik.SignIn

// The Strava page of the integrations settings: the connection with its Disconnect button; while
// connected the upload settings and the earlier rides (with their sheet); otherwise the Strava
// connect or sign-in card, and the capacity note while Strava takes no new riders; the last
// error at the foot.
VelmoraSettingsPage {
    id: page

    required property QtObject appModel
    // The window's modal centre, which shows the earlier-rides sheet; none shows no sheet.
    property var modal: null
    readonly property alias logic: strava
    // The back button or Escape.
    signal back()

    objectName: "stravaDetail"
    drawsSky: true

    DeskStravaDetailLogic {
        id: strava
        appModel: page.appModel
    }
    Component.onCompleted: strava.appear()
    Component.onDestruction: strava.disappear()

    DeskModalPresenter {
        center: page.modal
        presented: strava.sheet !== null
        onCloseRequested: strava.dismissEarlierRides()
        dialog: Component {
            StravaEarlierRidesSheet { logic: strava.sheet }
        }
    }

    DeskIntegrationHeader {
        integration: "strava"
        isConnected: strava.isConnected
        description: "Rides you finish in tarvik go to Strava through your tarvik account."
        escapes: !(page.modal && page.modal.showing)
        onDismiss: page.back()

        DeskButton {
            objectName: "stravaDisconnect"
            visible: strava.status === "connected"
            title: "Disconnect"
            label: "Disconnect"
            kind: "glass"
            size: 34
            enabled: !strava.connecting
            onAction: strava.disconnectService()
        }
    }

    Row {
        objectName: "stravaChecking"
        visible: strava.status === "loading"
        leftPadding: 4
        rightPadding: 4
        spacing: 8
        DeskSpinner {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            running: parent.visible
        }
        DeskText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Checking connection\u2026"
            textStyle: "secondary"
            color: Desk.ink2
        }
    }

    DeskAccountCard {
        objectName: "stravaConnect"
        visible: strava.status === "notConnected" || strava.status === "reconnectRequired"
        title: strava.connectTitle
        note: strava.connectNote

        // Strava's own connect button: its orange with the words on it, dimmed with a spinner
        // over it while the browser connect runs.
        DeskPressable {
            id: connectButton
            objectName: "stravaConnectButton"
            enabled: !strava.connecting
            implicitWidth: 193
            implicitHeight: 48
            Accessible.role: Accessible.Button
            Accessible.name: strava.connectLabel
            onClicked: strava.connectService()
            contentItem: Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: "#FC4C02"
                    opacity: strava.connecting ? 0.45 : 1
                    Text {
                        anchors.centerIn: parent
                        text: "Connect with Strava"
                        textFormat: Text.PlainText
                        color: "white"
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 15)
                    }
                }
                DeskSpinner {
                    objectName: "stravaConnectSpinner"
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    visible: strava.connecting
                    running: visible
                    ink: "white"
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    DeskAccountCard {
        objectName: "stravaSignIn"
        visible: strava.status === "velmoraRequired"
        title: "tarvik account required"
        note: strava.signInNote
        DeskSignInLink {
            title: "Sign in"
            kind: "primary"
            size: 32
        }
    }

    DeskAccountCard {
        objectName: "stravaUploads"
        visible: strava.status === "connected"
        title: "Uploads"
        note: "Rides go to Strava after they sync to tarvik, usually within a minute. Simulated rides are never sent."
        DeskSettingsToggle {
            objectName: "strava.autoUpload"
            label: "Upload new rides automatically"
            value: strava.autoUpload
            switchEnabled: strava.autoUploadKnown
            help: strava.autoUploadHelp
            onEdited: (on) => strava.setAutoUpload(on)
        }
        DeskSettingsToggle {
            objectName: "strava.rideDescription"
            visible: strava.rideDescription !== undefined
            topInset: 10
            label: "Ride description"
            note: strava.descriptionNote
            value: strava.rideDescription === true
            onEdited: (on) => strava.setRideDescription(on)
        }
    }

    DeskAccountCard {
        objectName: "stravaEarlierRides"
        visible: strava.status === "connected" && strava.earlierRidesShown
        title: "Earlier rides"
        note: strava.earlierRidesNote
        DeskText {
            objectName: "strava.earlierRides.waiting"
            visible: strava.earlierRidesWaiting !== ""
            width: parent.width
            text: strava.earlierRidesWaiting
            textStyle: "body"
            color: Desk.ink
            wrapMode: Text.WordWrap
        }
        Item {
            width: 1
            height: 12
            visible: strava.earlierRidesWaiting !== "" && strava.earlierRidesUpload !== ""
        }
        DeskButton {
            objectName: "strava.earlierRides.upload"
            visible: strava.earlierRidesUpload !== ""
            title: strava.earlierRidesUpload
            label: strava.earlierRidesUpload
            kind: "glass"
            size: 34
            onAction: strava.openEarlierRides()
        }
    }

    // Each recorded ride's state at Strava, after the earlier rides.
    DeskRideUploadsCard {
        objectName: "stravaRides"
        visible: strava.status === "connected"
        page: strava
        round: strava.ridesRound
        note: strava.ridesNote
    }

    DeskNotice {
        objectName: "strava.capacityFull"
        visible: strava.capacityNoteShown
        width: parent.width
        message: "Strava is full for now. It lets only a few riders connect to a new app until it reviews tarvik. We've applied. Your rides are saved: open a ride in History and choose Upload manually to add it to Strava yourself."
        isError: false
        retryTitle: "Retry"
    }

    DeskIntegrationError {
        visible: strava.error !== ""
        message: strava.error
    }
}
