pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as C
import Tarvik.Design
import Tarvik.Onboarding
import Tarvik.SignIn

// A service offered during onboarding ("strava" or "intervals"; any other shows nothing): the
// row with its connect button or the connected badge. Strava without an account session offers
// "Sign in", which opens the account sign-in in a sheet that closes itself once signed in;
// whenever it closes the row loads again.
Item {
    id: row

    property string integration
    property AppModel appModel: null

    objectName: "connectRow-" + integration
    visible: logic.name !== ""
    implicitHeight: visible ? frame.implicitHeight : 0

    OnboardingConnectRowLogic {
        id: logic
        integration: row.integration
        appModel: row.appModel
    }
    Component.onCompleted: logic.load()

    OnboardingIntegrationRow {
        id: frame
        width: row.width
        integration: row.integration
        name: logic.name
        pitch: logic.pitch
        error: logic.error
        ConnectedBadge { visible: logic.done }
        IntegrationActionButton {
            visible: !logic.done
            title: logic.buttonTitle
            busy: logic.busy
            onClicked: if (logic.act() === "signIn") sheet.open()
        }
    }

    // The account sign-in sheet of the Strava row.
    C.Popup {
        id: sheet
        objectName: "integrationSignInSheet"
        DeskPopupLayer.covers: true
        parent: C.Overlay.overlay
        modal: true
        focus: true
        closePolicy: C.Popup.NoAutoClose
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: 560
        height: 680
        padding: 0
        onClosed: logic.load()
        background: Rectangle { color: "black"; radius: 14 }
        contentItem: Item {
            clip: true
            DeskLoader {
                anchors.fill: parent
                active: (sheet.opened || sheet.visible) && row.appModel !== null
                // The account connection screen, which closes itself once signed in.
                sourceComponent: VelmoraConnectionView {
                    sync: row.appModel.velmoraSync
                    onDismissed: sheet.close()
                }
            }
            SignInButton {
                objectName: "integrationSignInCancel"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                kind: "glass"
                implicitHeight: 36
                title: "Cancel"
                titleSize: 13
                onClicked: sheet.close()
            }
        }
    }
}
