import QtQuick
import Tarvik.RidePage
import Tarvik.Integrations

// A service's logo at a given side, its corners rounded to about a quarter of it.
DeskServiceLogo {
    objectName: "integrationLogo"
    radius: DeskIntegrationLogic.logoRadius(size)
    Accessible.ignored: true
}
