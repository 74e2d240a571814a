pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tarvik.Design
import Tarvik.Help
import Tarvik.Links

// The Help page: the help site, the feedback window, a mail to support and the privacy policy as
// rows, then the app's version and build.
VelmoraSettingsPage {
    id: page

    readonly property alias logic: help

    objectName: "helpPage"
    title: qsTr("Help")

    DesktopHelpLogic { id: help }

    // The window the page is in; the main window's type is the shell's, which the page does not
    // import, so its `openWindow` is looked up when called.
    readonly property var hostWindow: page.Window.window

    // Opens the feedback window, or brings the open one forward.
    function openFeedback() {
        const window = page.hostWindow
        if (window && typeof window.openWindow === "function")
            window.openWindow("feedback")
        else
            help.requestFeedback()
    }

    VelmoraSettingsSection {
        title: qsTr("Help")
        Repeater {
            model: help.rows
            delegate: Column {
                id: entry
                required property deskHelpRow modelData
                width: parent ? parent.width : 0
                VelmoraSettingsButton {
                    id: button
                    objectName: entry.modelData.kind === "feedback" ? "help.feedback" : "help.link"
                    text: entry.modelData.title
                    implicitHeight: 44
                    label: Component {
                        Item {
                            implicitHeight: Math.max(44, texts.height + 12)
                            Column {
                                id: texts
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                DeskText {
                                    objectName: "helpTitle"
                                    text: entry.modelData.title
                                    textStyle: "body"
                                    color: Desk.ink
                                }
                                DeskText {
                                    objectName: "helpDetail"
                                    visible: entry.modelData.detail !== ""
                                    text: entry.modelData.detail
                                    textStyle: "caption"
                                    color: Desk.ink3
                                }
                            }
                            Icon {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                size: 12
                                name: "arrow-right"
                                color: Desk.ink3
                            }
                        }
                    }
                    onClicked: {
                        if (entry.modelData.kind === "feedback")
                            page.openFeedback()
                        else
                            DeskLinks.open(entry.modelData.url)
                    }
                }
                VelmoraSettingsDivider {}
            }
        }
        VelmoraSettingsLabeled {
            objectName: "help.version"
            height: Math.max(44, implicitHeight)
            text: qsTr("Version")
            value: help.version
            valueColor: Desk.ink3
        }
    }
}
