pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Riders
import Tarvik.SignIn

// "Who's riding?": one tile per local rider and the add tile. A PIN-protected choice lifts the
// rider's avatar to the centre and shows the PIN entry under it; during an arrival the picker
// hides its grid and shows the word mark with a tagline. Frames are taken in the picker's own
// coordinates, which are those of the window's root (the picker fills it at its origin).
Item {
    id: picker

    required property QtObject accounts
    property bool leaving: false
    // The rider whose PIN is being chosen in the sheet, or "".
    property string pinSetupRider: ""
    // The rider the removal question is about, or "".
    property string removingRider: ""
    // The arrival asks the word mark to play from now.
    property bool logoStarted: false
    property int maxColumns: 5
    property real titleSize: 34
    property real avatarSize: 104
    property real tileWidth: 150
    property real tileSpacing: 28
    property real tileInset: 0
    property real gridInset: 8

    // Published up the tree: avatar frames by rider id, and the word mark's frame.
    property var avatars: ({})
    property var logo: null

    // View state.
    property var unlocking: null
    property var lifted: null
    property var centre: Qt.rect(0, 0, 0, 0)
    property string line: ""
    property bool scriptStarted: false
    property bool scriptLeaving: false

    readonly property bool arrivalUnderway: logic.arriving !== ""
    readonly property bool pickable: unlocking === null && !arrivalUnderway
    readonly property bool reduceMotion: Appearance.reduceMotion
    // The avatar's flight to the centre square and back: the spring, or 0.2 s ease-out under
    // reduced motion (a short move that still shows where the avatar went).
    readonly property int motionDuration: reduceMotion ? 200 : logic.liftDuration
    readonly property int motionEasing: reduceMotion ? Easing.Bezier : Easing.BezierSpline
    readonly property var motionCurve: reduceMotion ? TarvikMotion.easeOut : logic.liftCurve
    // The word mark, the title and the grid fading: with the avatar's motion as a rider is chosen
    // or put back, ease-out 0.25 s as an arrival starts. A Behavior passes its `targetValue`, so
    // the length is read once the arrival has begun, not before.
    function fadeLength(target) { return arrivalUnderway ? 250 : motionDuration }
    function fadeEasing(target) { return arrivalUnderway ? Easing.Bezier : motionEasing }
    function fadeCurve(target) { return arrivalUnderway ? TarvikMotion.easeOut : motionCurve }

    objectName: "riderPicker"

    RiderPickerLogic {
        id: logic
        accounts: picker.accounts
        maxColumns: picker.maxColumns
        onTilesChanged: publishLater.restart()
        onArrivingChanged: {
            if (arriving !== "")
                picker.line = LaunchLogoLogic.anyLine()
            publishLater.restart()
        }
    }

    onLogoStartedChanged: if (logoStarted) { scriptStarted = true; scriptLeaving = false }
    onLeavingChanged: if (leaving) scriptLeaving = true
    onWidthChanged: publishLater.restart()
    onHeightChanged: publishLater.restart()
    onLiftedChanged: publishLater.restart()

    function centreSquare() {
        const p = logo ? Qt.point(logo.x + logo.width / 2, logo.y + logo.height / 2)
                       : Qt.point(width * 0.5, height * 0.45)
        return Qt.rect(p.x - 60, p.y - 60, 120, 120)
    }

    function tileAvatarFrame(id) {
        for (let i = 0; i < tiles.count; ++i) {
            const tile = tiles.itemAt(i)
            if (tile && tile.riderID === id)
                return tile.avatarFrame()
        }
        return null
    }

    function publishAvatars() {
        const frames = {}
        for (let i = 0; i < tiles.count; ++i) {
            const tile = tiles.itemAt(i)
            if (tile && typeof tile.avatarFrame === "function" && (!lifted || lifted.id !== tile.riderID))
                frames[tile.riderID] = tile.avatarFrame()
        }
        if (lifted)
            frames[lifted.id] = lifted.frame
        avatars = frames
        const mapped = wordMark.mapToItem(picker, 0, 0, wordMark.width, wordMark.height)
        if (wordMark.width > 0)
            logo = Qt.rect(mapped.x, mapped.y, mapped.width, mapped.height)
        centre = centreSquare()
    }

    function choose(tile) {
        if (!logic.requiresPIN(tile.id)) {
            logic.choose(tile.id)
            return
        }
        const frame = avatars[tile.id] !== undefined ? avatars[tile.id] : centreSquare()
        liftedAvatar.animates = false
        lifted = { id: tile.id, frame: frame, tile: frame }
        // One turn later, so the lifted avatar is first laid out where its tile avatar sits.
        pendingUnlock = tile
        liftLater.restart()
    }

    property var pendingUnlock: null
    Timer {
        id: liftLater
        interval: 0
        onTriggered: {
            liftedAvatar.animates = true
            if (picker.lifted)
                picker.lifted = { id: picker.lifted.id, frame: picker.centreSquare(), tile: picker.lifted.tile }
            picker.unlocking = picker.pendingUnlock
            picker.pendingUnlock = null
        }
    }

    function back() {
        if (!lifted) {
            unlocking = null
            return
        }
        liftedAvatar.animates = true
        lifted = { id: lifted.id, frame: lifted.tile, tile: lifted.tile }
        unlocking = null
        returnTimer.restart()
    }

    // Frames are published one turn after a change, once the layout has settled; the timer goes
    // with the picker, so nothing runs after it is gone.
    Timer {
        id: publishLater
        interval: 0
        onTriggered: picker.publishAvatars()
    }

    // The returned avatar gives way to the tile's own once it has landed, unless another
    // rider was chosen meanwhile.
    Timer {
        id: returnTimer
        interval: 500
        onTriggered: {
            if (picker.unlocking === null && picker.lifted && picker.lifted.frame === picker.lifted.tile)
                picker.lifted = null
        }
    }

    // Backdrop: the sign-in canvas.
    Rectangle {
        anchors.fill: parent
        color: Appearance.dark ? Qt.rgba(11 / 255, 8 / 255, 20 / 255, 1) : Qt.rgba(247 / 255, 246 / 255, 251 / 255, 1)
    }

    // The glow behind the word mark, where the arrival's flare starts from.
    AuthFlare {
        objectName: "pickerFlare"
        visible: picker.logo !== null
        dark: Appearance.dark
        width: 620
        height: 620 * 71 / 73
        x: picker.logo ? picker.logo.x + picker.logo.width / 2 - width / 2 : 0
        y: picker.logo ? picker.logo.y + picker.logo.height / 2 + 15.6 - height / 2 : 0
    }

    Column {
        id: choices
        anchors.centerIn: parent
        width: parent.width
        enabled: picker.pickable
        // The column re-centres as the grid fills: the word mark's frame is published again.
        onYChanged: publishLater.restart()

        TarvikLogoMotion {
            id: wordMark
            objectName: "pickerWordMark"
            anchors.horizontalCenter: parent.horizontalCenter
            markHeight: 52
            started: picker.scriptStarted
            leaving: picker.scriptLeaving
            reduceMotion: !picker.scriptStarted || picker.reduceMotion
            opacity: picker.unlocking === null || picker.arrivalUnderway ? 1 : 0
            Behavior on opacity {
                id: markFade
                NumberAnimation {
                    duration: picker.fadeLength(markFade.targetValue)
                    easing.type: picker.fadeEasing(markFade.targetValue)
                    easing.bezierCurve: picker.fadeCurve(markFade.targetValue)
                }
            }
        }
        Item { width: 1; height: 18 + 14 }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: title.implicitWidth
            height: title.implicitHeight
            Text {
                id: title
                objectName: "pickerTitle"
                text: "Who's riding?"
                textFormat: Text.PlainText
                color: VelmoraPalette.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), picker.titleSize)
                opacity: picker.pickable ? 1 : 0
                Behavior on opacity {
                    id: titleFade
                    NumberAnimation {
                        duration: picker.fadeLength(titleFade.targetValue)
                        easing.type: picker.fadeEasing(titleFade.targetValue)
                        easing.bezierCurve: picker.fadeCurve(titleFade.targetValue)
                    }
                }
            }
            // The tagline of an arrival, over the title.
            Text {
                objectName: "pickerTagline"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 6 + drop
                readonly property bool shown: picker.line !== "" && picker.arrivalUnderway && picker.scriptStarted && !picker.leaving
                // It rises 6 points into place as it fades in, and sinks back as it goes.
                property real drop: shown ? 0 : 6
                Behavior on drop {
                    enabled: TarvikMotion.animates
                    SequentialAnimation {
                        PauseAnimation { duration: 900 }
                        NumberAnimation { duration: 400; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
                    }
                }
                text: picker.line
                textFormat: Text.PlainText
                color: KitColors.withOpacity(VelmoraPalette.ink, 0.8)
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
                opacity: shown ? 1 : 0
                Behavior on opacity {
                    enabled: TarvikMotion.animates
                    SequentialAnimation {
                        PauseAnimation { duration: 900 }
                        NumberAnimation { duration: 400; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
                    }
                }
            }
        }
        Item { width: 1; height: 32 }

        Flickable {
            id: scroller
            objectName: "pickerGrid"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: Math.min(contentHeight, Math.max(picker.height - 320, 200))
            contentHeight: grid.height + 2 * picker.gridInset
            clip: true
            interactive: contentHeight > height
            // A grid taller than its view bounces at its ends and keeps its indicator in sight.
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                objectName: "pickerGridScrollBar"
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            opacity: picker.pickable ? 1 : 0
            Behavior on opacity {
                id: gridFade
                NumberAnimation {
                    duration: picker.fadeLength(gridFade.targetValue)
                    easing.type: picker.fadeEasing(gridFade.targetValue)
                    easing.bezierCurve: picker.fadeCurve(gridFade.targetValue)
                }
            }

            Grid {
                id: grid
                y: picker.gridInset
                anchors.horizontalCenter: parent.horizontalCenter
                columns: logic.columns
                columnSpacing: picker.tileSpacing
                rowSpacing: picker.tileSpacing
                verticalItemAlignment: Grid.AlignTop

                Repeater {
                    id: tiles
                    model: logic.tiles
                    delegate: RiderPickerTile {
                        required property riderTile modelData
                        tile: modelData
                        frameSpace: picker
                        tileWidth: picker.tileWidth
                        tileInset: picker.tileInset
                        avatarSize: picker.avatarSize
                        signedOutColors: logic.signedOutColors
                        hiddenAvatar: logic.arriving === riderID || (picker.lifted !== null && picker.lifted.id === riderID)
                        onClicked: picker.choose(modelData)
                        onPinSetupAsked: picker.pinSetupRider = riderID
                        onPinRemovalAsked: pinRemover.removeFor(riderID)
                        onRemovalAsked: picker.removingRider = riderID
                        onXChanged: publishLater.restart()
                        onYChanged: publishLater.restart()
                    }
                }

                RiderTileButton {
                    id: addTile
                    objectName: "addRiderTile"
                    tileWidth: picker.tileWidth
                    Accessible.name: "Add account"
                    onClicked: logic.addRider()
                    AddAccountMark {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: picker.avatarSize
                        hovered: addTile.hovered
                    }
                    Column {
                        width: picker.tileWidth
                        spacing: 2
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Add account"
                            textFormat: Text.PlainText
                            color: VelmoraPalette.ink
                            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Sign in here or with your phone"
                            textFormat: Text.PlainText
                            color: VelmoraPalette.muted
                            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                        }
                    }
                }
            }
        }

        Text {
            objectName: "pickerError"
            visible: logic.error !== ""
            width: parent.width - 48
            x: 24
            topPadding: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: logic.error
            textFormat: Text.PlainText
            color: VelmoraPalette.danger
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
        }
    }

    // The PIN entry of the rider being unlocked, fresh for each choice. It fades in while the
    // avatar flies to the centre and out while it flies back, then goes.
    property string pinShownID: ""
    onUnlockingChanged: {
        if (unlocking !== null) {
            pinShownID = unlocking.id
            pinGone.stop()
        } else if (pinShownID !== "") {
            pinGone.restart()
        }
    }
    Timer {
        id: pinGone
        interval: picker.motionDuration
        onTriggered: if (picker.unlocking === null) picker.pinShownID = ""
    }
    Repeater {
        model: picker.pinShownID !== "" ? [picker.pinShownID] : []
        delegate: RiderPINEntry {
            id: pinEntry
            required property string modelData
            readonly property bool inUse: picker.unlocking !== null && picker.unlocking.id === modelData
            readonly property bool hidden: !inUse || picker.arrivalUnderway
            anchors.fill: parent
            accounts: picker.accounts
            riderID: modelData
            enabled: !hidden
            topSpace: picker.centre.y + picker.centre.height + 20
            // From nothing, once it is in place; under reduced motion too, in a short ease-out.
            opacity: 0
            NumberAnimation {
                id: fadeIn
                target: pinEntry
                property: "opacity"
                to: 1
                duration: picker.motionDuration
                easing.type: picker.motionEasing
                easing.bezierCurve: picker.motionCurve
            }
            // Back to its tile with the avatar, or ease-out 0.25 s as an arrival starts: set as
            // it starts, when the arrival is known.
            NumberAnimation {
                id: fadeOut
                target: pinEntry
                property: "opacity"
                to: 0
            }
            onHiddenChanged: {
                if (hidden) {
                    fadeIn.stop()
                    fadeOut.duration = picker.fadeLength(0)
                    fadeOut.easing.type = picker.fadeEasing(0)
                    fadeOut.easing.bezierCurve = picker.fadeCurve(0)
                    fadeOut.start()
                }
            }
            // One turn after it is made, once it is in place.
            Timer {
                interval: 0
                running: true
                onTriggered: fadeIn.start()
            }
            onBack: picker.back()
        }
    }

    // The lifted avatar, drawn over everything; it never takes clicks.
    Item {
        id: liftedAvatar
        objectName: "liftedAvatar"
        property bool animates: false
        // Without a lifted rider, or for one the registry no longer lists, a tile with an empty id.
        readonly property riderTile row: logic.tile(picker.lifted ? picker.lifted.id : "")
        visible: picker.lifted !== null && row.id !== ""
        x: picker.lifted ? picker.lifted.frame.x : 0
        y: picker.lifted ? picker.lifted.frame.y : 0
        width: picker.lifted ? picker.lifted.frame.width : 0
        height: width
        opacity: picker.lifted && logic.arriving === picker.lifted.id ? 0 : 1
        Behavior on x {
            enabled: liftedAvatar.animates
            NumberAnimation { duration: picker.motionDuration; easing.type: picker.motionEasing; easing.bezierCurve: picker.motionCurve }
        }
        Behavior on y {
            enabled: liftedAvatar.animates
            NumberAnimation { duration: picker.motionDuration; easing.type: picker.motionEasing; easing.bezierCurve: picker.motionCurve }
        }
        Behavior on width {
            enabled: liftedAvatar.animates
            NumberAnimation { duration: picker.motionDuration; easing.type: picker.motionEasing; easing.bezierCurve: picker.motionCurve }
        }

        RiderAvatar {
            anchors.centerIn: parent
            size: 120
            scale: parent.width / 120
            initials: liftedAvatar.row.initials
            accent: liftedAvatar.row.accent
            signedOut: liftedAvatar.row.id !== "" && !liftedAvatar.row.signedIn
            signedOutColors: logic.signedOutColors
        }
    }

    VelmoraSecondaryButton {
        objectName: "pickerCancel"
        visible: logic.hasModel && picker.pickable
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
        text: "Cancel"
        foreground: VelmoraPalette.ink
        onClicked: logic.dismissGate()
    }
    Shortcut {
        sequence: "Escape"
        enabled: logic.hasModel && picker.pickable && picker.pinSetupRider === "" && picker.removingRider === ""
        onActivated: logic.dismissGate()
    }

    // "Remove PIN" of the open rider's tile; what went wrong shows as the accounts' error.
    RiderPINSetupLogic {
        id: pinRemover
        accounts: picker.accounts
        function removeFor(id) {
            riderID = id
            removePIN()
        }
    }

    // The PIN sheet over the picker.
    Rectangle {
        objectName: "pinSetupLayer"
        anchors.fill: parent
        visible: picker.pinSetupRider !== ""
        color: KitColors.withOpacity(VelmoraPalette.canvas, 0.7)
        // Keeps the pointer off the picker beneath; the dialog's buttons take the keys.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent }
        // Fresh for each rider.
        Repeater {
            model: picker.pinSetupRider !== "" ? [picker.pinSetupRider] : []
            delegate: RiderPINSetup {
                required property string modelData
                anchors.centerIn: parent
                accounts: picker.accounts
                riderID: modelData
                onDone: picker.pinSetupRider = ""
            }
        }
    }

    // "Remove Rider…": asked first, since the rider's rides and settings on this computer go.
    Rectangle {
        objectName: "removeRiderLayer"
        anchors.fill: parent
        visible: picker.removingRider !== ""
        color: KitColors.withOpacity(VelmoraPalette.canvas, 0.7)
        // Keeps the pointer off the picker beneath; the dialog's buttons take the keys.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 420
            height: removeColumn.implicitHeight + 48
            radius: 18
            color: VelmoraPalette.surface
            border.width: 1
            border.color: KitColors.withOpacity(VelmoraPalette.ink, 0.08)
            Column {
                id: removeColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12
                Text {
                    objectName: "removeRiderQuestion"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: picker.removingRider !== "" ? logic.removeQuestion(picker.removingRider) : ""
                    textFormat: Text.PlainText
                    color: VelmoraPalette.ink
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 17)
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Their rides, settings and sign-in on this computer are erased. The account itself stays."
                    textFormat: Text.PlainText
                    color: VelmoraPalette.muted
                    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 14)
                }
                Row {
                    anchors.right: parent.right
                    spacing: 10
                    VelmoraSecondaryButton {
                        objectName: "removeRiderCancel"
                        text: "Cancel"
                        foreground: VelmoraPalette.ink
                        onClicked: picker.removingRider = ""
                    }
                    VelmoraButton {
                        objectName: "removeRiderConfirm"
                        tint: VelmoraPalette.danger
                        text: "Remove"
                        onClicked: {
                            const id = picker.removingRider
                            picker.removingRider = ""
                            logic.removeRider(id)
                        }
                    }
                }
            }
        }
    }
    Shortcut {
        sequence: "Escape"
        enabled: picker.removingRider !== ""
        onActivated: picker.removingRider = ""
    }

    Component.onCompleted: publishLater.restart()
}
