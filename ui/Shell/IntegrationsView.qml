import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The Integrations pane's page. It stands empty until the connected services' cards take its place.
VelmoraSettingsPage {
    id: page

    property var appModel: null

    objectName: "integrationsPage"
    title: qsTr("Integrations")
}
