import QtQuick
import Tarvik.Design
import Tarvik.Updates

// The Updates pane of the settings: the last install's outcome until the rider dismisses it, the
// running version, the updater's status with the download's progress, and one action: check now,
// or restart to install a ready update (held back, with the reason, while something of the
// rider's would be lost).
VelmoraSettingsPage {
    id: page

    // The app's one updater; none: updates are off in this build.
    property QtObject updater: DeskUpdates.updater
    // The process's rider accounts, for what holds an install back.
    property QtObject accounts: null
    readonly property alias logic: updates

    objectName: "updatesPage"
    title: "Updates"
    drawsSky: true

    DesktopUpdatesLogic {
        id: updates
        updater: page.updater
        accounts: page.accounts
    }

    Item {
        objectName: "updatesNotice"
        visible: updates.notice !== ""
        width: parent ? parent.width : 0
        height: visible ? Math.max(40, noticeText.implicitHeight) : 0
        DeskText {
            id: noticeText
            objectName: "updatesNoticeText"
            anchors.left: parent.left
            anchors.right: noticeOK.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: updates.notice
            textStyle: "body"
            color: Desk.ink
            wrapMode: Text.WordWrap
        }
        DeskButton {
            id: noticeOK
            objectName: "updatesNoticeOK"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            title: "OK"
            kind: "ghost"
            size: 32
            onAction: updates.dismissNotice()
        }
    }

    VelmoraSettingsSection {
        objectName: "updatesSection"
        title: "tarvik"
        footer: updates.footer

        Item {
            objectName: "updatesVersionRow"
            width: parent.width
            height: 40
            DeskText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Version"
                textStyle: "body"
                color: Desk.ink
            }
            DeskText {
                objectName: "updatesVersion"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: updates.version
                textStyle: "secondary"
                color: Desk.ink2
                monospacedDigits: true
            }
        }
        VelmoraSettingsDivider { leading: 0 }
        Item {
            objectName: "updatesStatusRow"
            width: parent.width
            height: Math.max(40, statusColumn.implicitHeight + 20)
            Column {
                id: statusColumn
                anchors.left: parent.left
                anchors.right: actionButton.visible ? actionButton.left : parent.right
                anchors.rightMargin: actionButton.visible ? 12 : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                DeskText {
                    objectName: "updatesStatus"
                    width: parent.width
                    text: updates.status
                    textStyle: "body"
                    color: Desk.ink
                    wrapMode: Text.WordWrap
                }
                Rectangle {
                    objectName: "updatesProgress"
                    // A progress bar to assistive tools. Qt Quick offers no value interface for a
                    // progress bar, so its value is told as the percentage in its description.
                    readonly property real value: Math.max(0, Math.min(1, updates.progress))
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: qsTr("Download progress")
                    Accessible.description: updates.progressText
                    visible: updates.hasProgress
                    width: Math.min(280, parent.width)
                    height: 6
                    radius: 3
                    color: Desk.line
                    Rectangle {
                        objectName: "updatesProgressFill"
                        width: parent.width * parent.value
                        height: parent.height
                        radius: parent.radius
                        color: Desk.go
                    }
                }
            }
            DeskButton {
                id: actionButton
                objectName: "updatesAction"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: updates.action !== ""
                enabled: updates.actionEnabled
                title: updates.actionTitle
                kind: updates.action === "install" ? "primary" : "glass"
                size: 36
                help: updates.actionHelp
                // The restart held back tells why under the pointer.
                tipsWhileDisabled: true
                onAction: updates.act()
            }
        }
    }
}
