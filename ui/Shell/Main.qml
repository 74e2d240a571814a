import QtQuick
import QtQuick.Controls
import QtQuick.Window

// The main window. It draws from the observed state of the rider accounts only.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "tarvik"
    width: 1180
    height: 760
    minimumWidth: 960
    minimumHeight: 640
    visible: true
    color: "#0E1116"

    // The rider accounts of the process (RiderAccounts).
    required property QtObject accounts

    Column {
        anchors.centerIn: parent
        spacing: 24

        Label {
            objectName: "wordMark"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "tarvik"
            color: "#F4F6F8"
            font.pixelSize: 56
            font.weight: Font.Bold
        }

        BusyIndicator {
            objectName: "registryLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            running: window.accounts.loading
            visible: window.accounts.loading
        }
    }
}
