import QtQuick
import Tarvik.Design
import Tarvik.Integrations

// The error at the foot of a service page; it never offers a retry.
DeskNotice {
    objectName: "integrationError"
    width: parent ? parent.width : implicitWidth
    isError: true
    retryTitle: "Retry"
    Accessible.name: DeskIntegrationLogic.errorLabel(message)
}
