pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// While the finished ride is being stored.
Item {
    objectName: "rideSavingView"
    Column {
        anchors.centerIn: parent
        spacing: 16
        DeskSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
            implicitWidth: 48
            implicitHeight: 48
            Accessible.name: "Saving ride"
        }
        VelmoraHeading {
            objectName: "savingTitle"
            textStyle: "title3"
            color: VelmoraPalette.ink
            text: "Saving ride…"
        }
    }
}
