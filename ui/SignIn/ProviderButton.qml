import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// A large provider button ("Continue with Apple"): its own fill, ink and border, a slight
// darkening on hover, 0.97 while pressed, half opacity when disabled. No busy state of its own.
DeskPressable {
    id: control
    radius: 14
    controllerTarget: true

    property color fill
    property color ink
    property color border: "transparent"
    property string title
    // Drawn before the title: "apple" for the Apple mark, "google" for the G.
    property string mark: ""

    hoverEnabled: true
    implicitHeight: 48
    opacity: enabled ? 1 : 0.5
    scale: enabled && pressed ? 0.97 : 1
    Behavior on scale { enabled: TarvikMotion.animates; NumberAnimation { duration: 80; easing.type: Easing.OutQuad } }
    Accessible.name: title

    background: Rectangle {
        radius: 14
        color: control.enabled && control.hovered ? Qt.darker(control.fill, 1.04) : control.fill
        border.width: 1
        border.color: control.border
        Behavior on color { enabled: TarvikMotion.animates; ColorAnimation { duration: 120 } }
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 10
            Item {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                // The G mark: four arcs in the brand colours.
                Canvas {
                    anchors.fill: parent
                    visible: control.mark === "google"
                    onPaint: {
                        var ctx = getContext("2d")
                        ctx.reset()
                        var colours = ["#4285F4", "#34A853", "#FBBC05", "#EA4335"]
                        var c = width / 2
                        ctx.lineWidth = 3.6
                        for (var i = 0; i < 4; ++i) {
                            ctx.beginPath()
                            ctx.strokeStyle = colours[i]
                            ctx.arc(c, c, c - 2, (i * 0.5 - 0.02) * Math.PI, ((i + 1) * 0.5 - (i === 0 ? 0.25 : 0)) * Math.PI)
                            ctx.stroke()
                        }
                        ctx.fillStyle = "#4285F4"
                        ctx.fillRect(c, c - 1.8, c - 2, 3.6)
                    }
                }
                // The apple: a round body with a leaf.
                Item {
                    anchors.fill: parent
                    visible: control.mark === "apple"
                    Rectangle { x: 3; y: 6; width: 14; height: 13; radius: 6.5; color: control.ink }
                    Rectangle { x: 10; y: 1; width: 4; height: 6; radius: 2; rotation: 30; color: control.ink }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                color: control.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 19)
            }
        }
    }
}
