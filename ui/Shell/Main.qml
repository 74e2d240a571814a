import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tarvik.Design
import Tarvik.Shell

// The main window ("main"): the rider root view over the process's rider accounts, at least
// 1280 × 820 of content where the screen has room for it (MainWindowFit clamps the minimum and
// the first size to the screen and centres the window), tinted with the brand colour. The feedback window ("feedback") is made
// on request and built afresh each time it opens; opening either brings an open one forward.
ApplicationWindow {
    id: window

    // The rider accounts of the process (RiderAccounts).
    required property QtObject accounts

    objectName: "mainWindow"
    title: "tarvik"
    visible: true
    color: VelmoraPalette.canvas
    palette.highlight: VelmoraPalette.brand

    property Window feedback: null

    // Opens the window of that identifier ("main" or "feedback"), or brings it forward.
    function openWindow(identifier) {
        if (identifier === "main") {
            window.show()
            window.raise()
            window.requestActivate()
            return window
        }
        if (identifier === "feedback") {
            if (!feedback)
                feedback = feedbackWindow.createObject(null, { accounts: window.accounts })
            feedback.show()
            feedback.raise()
            feedback.requestActivate()
            return feedback
        }
        return null
    }

    // Back to full screen when the window was at the last quit.
    Component.onCompleted: {
        MainWindowFit.place(window)
        DeskFullScreen.launch(window)
    }

    // A URL opened with the app.
    function openURL(url) { riderRoot.openURL(url) }

    Component {
        id: feedbackWindow
        FeedbackWindow {
            onClosing: {
                window.feedback = null
                destroy()
            }
        }
    }

    RiderRootView {
        id: riderRoot
        anchors.centerIn: parent
        width: Math.max(parent.width, 1280)
        height: Math.max(parent.height, 820)
        accounts: window.accounts
    }
}
