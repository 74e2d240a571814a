pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Riders
import Tarvik.Shell
import Tarvik.SignIn

// The main window's content, from launch to an opened rider: the canvas while the registry
// loads, the opened rider's own root view, the picker with its PIN entry, the add-rider
// sign-in and the two arrivals between them. Every rider decision is the accounts'; this view
// keeps only the frames and flags its animations need. Its own coordinates are the shared
// space in which the picker, the arrivals and the top bar exchange frames.
Item {
    id: root

    required property QtObject accounts

    // View state.
    property var pickerAvatars: ({})
    // Where the top bar's avatar is, for the arrival to land on; null while none is shown.
    readonly property var homeAvatar: avatarKey.bounds
    property bool appReady: false
    property real backdrop: 1
    property bool logoStarted: false
    property int pickerID: 0
    property var pickerLogo: null
    // The opened rider's screen is one of the always-dark ones.
    property bool riderDark: false
    // The opened rider's home asks "Done for today?".
    property bool riderAsksQuit: false
    // What the window shows on top is drawn dark whatever the appearance: the opened rider's
    // sign-in or onboarding with no picker over it, or the add-rider sign-in.
    readonly property bool darkScreen: logic.showsAddRider || (riderKey !== "" && !logic.showsPicker && riderDark)
    readonly property bool arrivalLands: logic.arriving !== "" && root.pickerAvatars[logic.arriving] === undefined
    // A layer lies over the rider's own: the picker, the add-rider sign-in or an arrival.
    readonly property bool riderCovered: root.pickerKey !== "" || logic.showsAddRider || logic.arriving !== ""

    objectName: "riderRoot"

    RiderRootLogic {
        id: logic
        objectName: "riderRootLogic"
        accounts: root.accounts
    }
    // The opened rider's top bar publishes its avatar here.
    RiderHomeAvatarKey {
        id: avatarKey
        objectName: "homeAvatarKey"
        space: root
    }

    // Keys that change only on a real change, so the layers are rebuilt exactly when their
    // identity changes: each showing of the picker, each model, each arrival.
    readonly property string gate: logic.gate
    onGateChanged: if (gate === "picker") pickerID += 1
    readonly property string riderKey: logic.hasModel ? "model-" + logic.modelGeneration : ""
    readonly property string pickerKey: logic.showsPicker ? "picker-" + pickerID : ""
    // The registry layers as drawn: the one the gate shows, or the one fading out over 0.2 s after
    // the gate moved on (at once under reduce motion, and after an arrival, which faded the
    // picker with the backdrop).
    property string drawnPickerKey: pickerKey
    onPickerKeyChanged: if (pickerKey !== "" || !TarvikMotion.animates || backdrop < 1) drawnPickerKey = pickerKey
    property bool drawsAddRider: logic.showsAddRider
    readonly property bool showsAddRider: logic.showsAddRider
    onShowsAddRiderChanged: if (showsAddRider || !TarvikMotion.animates) drawsAddRider = showsAddRider
    readonly property string signInArrivalKey: logic.arrivalKind === "signIn" ? logic.arriving : ""
    readonly property string riderArrivalKey: logic.arrivalKind === "rider" ? logic.arriving : ""

    SequentialAnimation {
        id: backdropFade
        PauseAnimation { id: backdropDelay }
        NumberAnimation {
            id: backdropCurve
            target: root
            property: "backdrop"
            to: 0
            easing.type: Easing.Bezier
        }
    }
    // The arrival times the fade, under reduced motion too: the picker then fades with the avatar.
    function fadeBackdrop(duration, delay, easesOut) {
        if (duration <= 0) {
            backdropFade.stop()
            backdrop = 0
            return
        }
        backdropDelay.duration = Math.max(0, delay)
        backdropCurve.duration = duration
        backdropCurve.easing.bezierCurve = easesOut ? TarvikMotion.easeOut : TarvikMotion.easeInOut
        backdropFade.restart()
    }
    // The picker's frames as an arrival begins decide, for the whole arrival, whether its avatar
    // flies onto the top bar's (no frame for the rider) and the bar hides its own meanwhile. A
    // picker first shown under the arrival publishes the arriving rider's frame a turn later,
    // which would end the flight unseen and show the bar's avatar beside the flying one; what it
    // publishes while a rider arrives is not kept.
    function keepPickerAvatars(frames) {
        if (logic.arriving === "" && Object.keys(frames).length > 0)
            pickerAvatars = frames
    }
    function endArrival(id) {
        if (logic.arriving !== id)
            return
        backdropFade.stop()
        logic.finishArrival(id)
        backdrop = 1
        logoStarted = false
    }

    // Rider layer: the canvas, or the opened rider's root view, made afresh for every model.
    Rectangle {
        anchors.fill: parent
        color: VelmoraPalette.canvas
    }
    Repeater {
        model: root.riderKey !== "" ? [root.riderKey] : []
        delegate: Item {
            anchors.fill: parent
            RootView {
                id: riderApp
                anchors.fill: parent
                accounts: root.accounts
                covered: root.riderCovered
                homeAvatarKey: avatarKey
                arrivalLands: root.arrivalLands
                showsLaunchLogo: logic.claimLaunchLogo()
                onAppReadyChanged: root.appReady = appReady
                onDarkScreenChanged: root.riderDark = darkScreen
                onAsksQuitChanged: root.riderAsksQuit = asksQuit
                Component.onCompleted: {
                    root.appReady = appReady
                    root.riderDark = darkScreen
                    root.riderAsksQuit = asksQuit
                }
                Component.onDestruction: root.riderAsksQuit = false
            }
            VelmoraSecondaryButton {
                objectName: "profilesButton"
                visible: logic.profilesOffered
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 24
                text: "Profiles"
                foreground: VelmoraPalette.ink
                onClicked: logic.showProfiles()
            }
            Shortcut {
                sequence: "Escape"
                enabled: logic.profilesOffered
                onActivated: logic.showProfiles()
            }
        }
    }

    // Registry layer: the picker (also kept, fading, during an arrival) and the add-rider layer.
    Repeater {
        model: root.drawnPickerKey !== "" ? [root.drawnPickerKey] : []
        delegate: RiderPickerView {
            id: picker
            required property string modelData
            // Dismissed: it fades out and takes no input meanwhile.
            readonly property bool going: modelData !== root.pickerKey
            anchors.fill: parent
            enabled: !going
            accounts: root.accounts
            leaving: logic.arriving !== "" && root.backdrop < 1
            logoStarted: root.logoStarted
            opacity: logic.arriving !== "" ? root.backdrop : appear
            property real appear
            NumberAnimation on appear { id: pickerIn; to: 1; duration: TarvikMotion.animates ? 200 : 0; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
            onGoingChanged: if (going) { pickerIn.stop(); pickerOut.start() }
            NumberAnimation {
                id: pickerOut
                target: picker
                property: "appear"
                to: 0
                duration: TarvikMotion.animates ? 200 : 0
                easing.type: Easing.Bezier
                easing.bezierCurve: TarvikMotion.easeOut
                onFinished: if (root.drawnPickerKey === picker.modelData && root.pickerKey !== picker.modelData) root.drawnPickerKey = root.pickerKey
            }
            onAvatarsChanged: root.keepPickerAvatars(avatars)
            onLogoChanged: if (logo) root.pickerLogo = logo
        }
    }
    // Made by a repeater in a focus scope, as a Loader would: a Loader refuses a component bound
    // to its file.
    FocusScope {
        anchors.fill: parent
        Repeater {
            model: root.drawsAddRider ? 1 : 0
            delegate: Item {
                id: addRider
                objectName: "addRiderLayer"
                width: root.width
                height: root.height
                // Fades in over 0.2 s as the gate opens it and out as the gate moves on, taking
                // no input while it goes.
                readonly property bool going: !logic.showsAddRider
                enabled: !going
                opacity: appear
                property real appear
                // Under reduce motion it is there at once, without waiting for an animation's turn.
                Component.onCompleted: if (!TarvikMotion.animates) appear = 1
                NumberAnimation on appear { id: addRiderIn; to: 1; duration: TarvikMotion.animates ? 200 : 0; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
                onGoingChanged: {
                    addRiderIn.stop()
                    addRiderOut.stop()
                    if (going)
                        addRiderOut.start()
                    else
                        appear = 1
                }
                NumberAnimation {
                    id: addRiderOut
                    target: addRider
                    property: "appear"
                    to: 0
                    duration: TarvikMotion.animates ? 200 : 0
                    easing.type: Easing.Bezier
                    easing.bezierCurve: TarvikMotion.easeOut
                    onFinished: if (!logic.showsAddRider) root.drawsAddRider = false
                }
                VelmoraSignInView {
                    anchors.fill: parent
                    sync: logic.addRiderSync
                    privateSession: logic.hasRiders
                    covered: logic.arriving !== ""
                    embedded: false
                    // The card keeps clear of "Cancel", whatever the window's size or zoom.
                    topClearance: addRiderCancel.y + addRiderCancel.height + 24
                }
                VelmoraSecondaryButton {
                    id: addRiderCancel
                    objectName: "addRiderCancel"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 24
                    text: "Cancel"
                    foreground: VelmoraPalette.ink
                    onClicked: logic.cancelAddRider()
                }
                Shortcut {
                    sequence: "Escape"
                    enabled: !addRider.going
                    onActivated: logic.cancelAddRider()
                }
            }
        }
    }

    // Arrivals, one at a time, each fresh for its rider.
    Repeater {
        model: root.signInArrivalKey !== "" ? [root.signInArrivalKey] : []
        delegate: DesktopSignInArrival {
            required property string modelData
            anchors.fill: parent
            ready: root.appReady
            startsDark: logic.arrivesFromSignIn
            flareFrom: logic.arrivesFromSignIn || root.pickerLogo === null ? null
                     : Qt.rect(root.pickerLogo.x + root.pickerLogo.width / 2 - 310,
                               root.pickerLogo.y + root.pickerLogo.height / 2 + 15.6 - 301.5068493150685,
                               620, 603.013698630137)
            buildsAfterCover: false
            onCovered: root.backdrop = 0
            onFinish: root.endArrival(modelData)
        }
    }
    Repeater {
        model: root.riderArrivalKey !== "" ? [root.riderArrivalKey] : []
        delegate: RiderArrivalView {
            required property string modelData
            anchors.fill: parent
            rider: logic.arrivalRider
            start: root.pickerAvatars[modelData] !== undefined ? root.pickerAvatars[modelData] : null
            target: root.homeAvatar
            ready: root.appReady
            onFadeBackdrop: (duration, delay, easesOut) => root.fadeBackdrop(duration, delay, easesOut)
            onStartLogo: root.logoStarted = true
            onFinish: root.endArrival(modelData)
        }
    }

    // What went wrong with the riders' storage or a rider change (a keyring that is missing,
    // locked or refused, a switch a ride holds up), over the rider's screens; the picker shows the
    // same message itself. One at a time, near the bottom edge, clear of the top bar's navigation,
    // and gone by itself after a few seconds or at "Dismiss"; never over the quit question.
    Rectangle {
        id: accountsError
        objectName: "accountsError"
        readonly property string message: logic.notice
        visible: message !== "" && !logic.loading && !logic.showsPicker && logic.arriving === "" && !root.riderAsksQuit
        onVisibleChanged: if (visible) logic.noticeOnScreen()
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 24
        width: Math.min(parent.width - 48, noticeRow.implicitWidth + 22)
        height: Math.max(38, noticeRow.implicitHeight + 12)
        radius: height / 2
        color: VelmoraPalette.surface
        border.width: 1
        border.color: KitColors.withOpacity(VelmoraPalette.danger, 0.6)
        Row {
            id: noticeRow
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                id: errorText
                objectName: "accountsErrorText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 48 - 22 - 36 - 10)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: accountsError.message
                textFormat: Text.PlainText
                color: VelmoraPalette.danger
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
            }
            DeskButton {
                objectName: "accountsErrorDismiss"
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: qsTr("Dismiss")
                kind: "ghost"
                size: 26
                round: true
                iconSize: 12
                onAction: logic.dismissNotice()
            }
        }
    }
}
