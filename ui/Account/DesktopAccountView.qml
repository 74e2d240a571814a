pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen
import Tarvik.SignIn
import Tarvik.Account

// The account pane of the settings page: one column of cards about the open rider (the error
// notice when there is something to report, profile, power with the FTP history, riding, account,
// this computer's profile, privacy, beta features). The page keeps only which editor or dialog is
// open and the last failure; every value comes from the rider's models.
Rectangle {
    id: page

    required property var appModel
    // The rider accounts of the process; null where there are none.
    property var riders: null
    // The window's dialog host; the page hosts its own dialogs without one.
    property DeskModalCenter modalCenter: null
    // The riding card, given by the settings page (built with the page's report callback).
    property Component ridingCard: null

    readonly property alias logic: logic
    readonly property DeskModalCenter center: modalCenter ? modalCenter : logic.ownModal

    objectName: "accountPage"
    color: Desk.bg
    focus: true

    DesktopAccountLogic {
        id: logic
        objectName: "accountLogic"
        appModel: page.appModel
        riders: page.riders
    }
    AccountFields {
        id: accountFields
        objectName: "accountFields"
        appModel: page.appModel
        onReported: (failed, text) => logic.report(failed, text)
    }

    // The profile editor gets a new identity at every opening.
    property int editingProfile: 0

    Shortcut {
        sequence: "Escape"
        enabled: logic.editingMetric !== "" && !page.center.showing
        onActivated: logic.closeMetric()
    }

    ScrollView {
        id: scroll
        objectName: "accountScroll"
        anchors.fill: parent
        // Under the page's own dialog layer the page takes no click (a tap handler of a row
        // would also take a press meant for the dialog over it).
        enabled: page.modalCenter !== null || !logic.ownModal.showing
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        clip: true

        Column {
            id: cards
            x: 36
            y: 16
            width: Math.min(880, scroll.availableWidth - 72)
            spacing: 24
            bottomPadding: 40

            Item { width: 1; height: 16 - cards.spacing; visible: false }

            // The error notice.
            DeskNotice {
                objectName: "accountNotice"
                visible: logic.noticeText !== ""
                width: cards.width
                message: logic.noticeText
                isError: true
                retryTitle: "Retry"
                Accessible.name: "Error: " + logic.noticeText
                accessory: logic.errorAction === "signInAgain" ? signInAgain
                         : logic.errorAction === "tryAgain" ? tryAgain : null
                Component {
                    id: signInAgain
                    DeskSignInLink {
                        objectName: "noticeSignInAgain"
                        asLink: true
                        title: "Sign in again"
                        enabled: logic.accountActionsEnabled
                    }
                }
                Component {
                    id: tryAgain
                    DeskStyledButton {
                        objectName: "noticeTryAgain"
                        kind: "plain"
                        appliesState: false
                        background: null
                        Accessible.name: "Try again"
                        contentItem: DeskText { textStyle: "link"; color: Desk.sun; text: qsTr("Try again") }
                        onClicked: logic.tryAgain()
                    }
                }
            }

            // The profile card.
            DeskCard {
                objectName: "profileCard"
                width: cards.width
                height: profileRow.implicitHeight + 40
                Row {
                    id: profileRow
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 20
                    DeskAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        initials: logic.initials
                        size: 84
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: profileRow.width - 84 - editProfile.width - 40
                        spacing: 6
                        Text {
                            objectName: "profileName"
                            width: parent.width
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: logic.displayName
                            textFormat: Text.PlainText
                            color: Desk.ink
                            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 28)
                        }
                        DeskText {
                            objectName: "profileLine"
                            width: parent.width
                            textStyle: "secondary"
                            color: Desk.ink2
                            text: logic.profileLine
                        }
                        Item {
                            visible: logic.signedIn
                            width: badge.width
                            height: badge.height + 2
                            DeskBadge {
                                id: badge
                                objectName: "profileEmail"
                                y: 2
                                text: logic.email
                                tint: Desk.sun
                            }
                        }
                    }
                    DeskButton {
                        id: editProfile
                        objectName: "editProfile"
                        anchors.verticalCenter: parent.verticalCenter
                        title: qsTr("Edit profile")
                        icon: "pencil"
                        kind: "glass"
                        size: 40
                        onAction: {
                            page.editingProfile += 1
                            page.profileOpen = true
                        }
                    }
                }
            }

            // The power card.
            DeskAccountCard {
                objectName: "powerCard"
                width: cards.width
                title: qsTr("Power")
                note: qsTr("Weight turns watts into speed. Power zones use your latest FTP, heart-rate zones your max heart rate.")
                Row {
                    id: cells
                    width: parent.width
                    spacing: 10
                    DeskMetricCell {
                        objectName: "weightCell"
                        width: (cells.width - 20) / 3
                        title: "Weight"
                        value: logic.weightValue
                        unit: logic.weightUnit
                        selected: logic.editingMetric === "weight"
                        onClicked: logic.toggleMetric("weight")
                    }
                    DeskMetricCell {
                        objectName: "ftpCell"
                        width: (cells.width - 20) / 3
                        title: "FTP"
                        value: logic.ftpValue
                        unit: "W"
                        selected: logic.editingMetric === "ftp"
                        onClicked: logic.toggleMetric("ftp")
                    }
                    DeskMetricCell {
                        objectName: "maxHeartRateCell"
                        width: (cells.width - 20) / 3
                        title: "Max heart rate"
                        value: logic.maxHeartRateValue
                        unit: "bpm"
                        selected: logic.editingMetric === "maxHeartRate"
                        onClicked: logic.toggleMetric("maxHeartRate")
                    }
                }
                // The open metric's editor: each metric brings its own in, fading in moving down
                // from the top edge, and the one it replaces (or the last one, closed) fades out.
                DeskSwapPanel {
                    objectName: "metricEditors"
                    width: parent.width
                    key: logic.editingMetric
                    panel: Component {
                        Rectangle {
                            id: metricPanel
                            required property string modelData
                            // Kept as it opened, so a panel on its way out keeps its own title.
                            property string title: ""
                            Component.onCompleted: title = logic.editingMetricTitle
                            objectName: "metricEditor"
                            width: parent ? parent.width : 0
                            height: editorColumn.implicitHeight + 36
                            radius: 16
                            color: Qt.rgba(Desk.wash.r, Desk.wash.g, Desk.wash.b, Desk.wash.a * 0.6)
                            Column {
                                id: editorColumn
                                x: 18
                                y: 18
                                width: parent.width - 36
                                spacing: 14
                                Item {
                                    width: parent.width
                                    height: doneButton.height
                                    DeskText {
                                        objectName: "metricEditorTitle"
                                        anchors.verticalCenter: parent.verticalCenter
                                        textStyle: "label"
                                        color: Desk.ink
                                        text: metricPanel.title
                                    }
                                    DeskButton {
                                        id: doneButton
                                        objectName: "metricDone"
                                        anchors.right: parent.right
                                        title: qsTr("Done")
                                        kind: "hot"
                                        size: 30
                                        onAction: logic.closeMetric()
                                    }
                                }
                                DeskLoader {
                                    objectName: "metricEditorLoader"
                                    width: parent.width
                                    sourceComponent: metricPanel.modelData === "weight" ? weightEditor
                                                   : metricPanel.modelData === "ftp" ? ftpEditor
                                                   : metricPanel.modelData === "maxHeartRate" ? heartEditor : null
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 18 }
                Rectangle { width: parent.width; height: 1; color: Desk.line }
                Item { width: 1; height: 18 }
                Column {
                    objectName: "ftpHistory"
                    width: parent.width
                    spacing: 8
                    DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("FTP history") }
                    FTPSparkline {
                        objectName: "ftpSparkline"
                        width: parent.width
                        height: 80
                        appModel: page.appModel
                        accent: Desk.sun
                        label: Desk.ink2
                        axis: Desk.ink3
                        baselineColor: Desk.line2
                        dotFill: Desk.panel
                        Accessible.role: Accessible.Chart
                        Accessible.name: "FTP history"
                        Accessible.description: spokenValue
                    }
                }
            }

            // The riding card, when the settings page gives one.
            DeskLoader {
                id: ridingCardSlot
                objectName: "ridingCardSlot"
                active: page.ridingCard !== null
                visible: active
                width: cards.width
                sourceComponent: page.ridingCard
                // Each save reports through the page's notice: a failure shows, a success clears it.
                Connections {
                    target: ridingCardSlot.item
                    ignoreUnknownSignals: true
                    function onReport(failure) { logic.report(failure !== "", failure) }
                }
            }

            DesktopAccountCards {
                width: cards.width
                logic: logic
                riders: page.riders
                center: page.center
            }

            // The privacy card.
            DeskAccountCard {
                objectName: "privacyCard"
                width: cards.width
                title: qsTr("Privacy")
                DeskSwitch {
                    objectName: "settings.analytics"
                    width: parent.width
                    on: page.appModel.analyticsEnabled
                    onToggled: (value) => page.appModel.analyticsEnabled = value
                    Accessible.name: "Share usage data"
                    Column {
                        width: parent.width
                        spacing: 2
                        DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("Share usage data") }
                        DeskText {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            textStyle: "secondary"
                            color: Desk.ink2
                            text: qsTr("Usage, trainer brand and country only. Turning it off deletes anything not yet sent.")
                        }
                    }
                }
            }

            DeskBetaCard {
                width: cards.width
                appModel: page.appModel
            }
        }
    }

    Component {
        id: weightEditor
        AccountWeightRuler { width: parent ? parent.width : 400; fields: accountFields }
    }
    Component {
        id: ftpEditor
        AccountFTPWithEstimate { width: parent ? parent.width : 400; fields: accountFields }
    }
    Component {
        id: heartEditor
        AccountMaxHeartRate { width: parent ? parent.width : 400; fields: accountFields }
    }

    // The profile editor.
    DeskModalPresenter {
        center: page.center
        presented: page.profileOpen
        onCloseRequested: page.profileOpen = false
        dialog: Component {
            AccountEditDialog {
                fields: accountFields
                onClose: page.profileOpen = false
            }
        }
    }
    property bool profileOpen: false

    // The account deletion confirmation and the e-mail notice after it.
    DeskModalPresenter {
        center: page.center
        presented: logic.showingDeleteConfirmation
        onCloseRequested: logic.keepAccount()
        dialog: Component {
            DeskConfirmDialog {
                objectName: "deleteConfirmation"
                height: implicitHeight
                focus: true
                title: qsTr("Permanently delete your tarvik account?")
                message: qsTr("We’ll email you a confirmation link. Opening it permanently deletes your tarvik account and its online data. Rides saved on this device remain here, but account sync stops.")
                keepTitle: qsTr("Cancel")
                confirmTitle: qsTr("Delete account")
                destructive: true
                onKeep: logic.keepAccount()
                onConfirm: logic.confirmDeletion()
            }
        }
    }
    DeskModalPresenter {
        center: page.center
        presented: logic.showingDeleteEmailNotice
        onCloseRequested: logic.closeDeletionNotice()
        dialog: Component {
            DeskConfirmDialog {
                objectName: "deleteEmailNotice"
                height: implicitHeight
                focus: true
                title: qsTr("Check your email")
                message: qsTr("Open the confirmation link in your email to permanently delete your account.")
                confirmTitle: qsTr("OK")
                onConfirm: logic.closeDeletionNotice()
                Keys.onReturnPressed: logic.closeDeletionNotice()
            }
        }
    }

    // The page's own dialog layer, where no window hosts them.
    DeskLoader {
        anchors.fill: parent
        active: page.modalCenter === null
        z: 100
        sourceComponent: DeskModalLayer { center: logic.ownModal }
    }
}
