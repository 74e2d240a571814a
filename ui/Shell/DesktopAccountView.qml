import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The Account pane's page. It stands empty until the account page's cards take its place.
VelmoraSettingsPage {
    id: page

    property var appModel: null

    objectName: "accountPage"
    title: qsTr("Account")
}
